# Cross-builds the Windows program on Debian with mingw-w64. The posix-threads
# compilers carry std::thread; the default (win32-threads) ones do not.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZORVELA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVELA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVELA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORVELA_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZORVELA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One executable with no DLLs of its own: the C and C++ runtimes and
# winpthreads are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The release executable carries no debugging symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
