# Builds for the web with Debian's emscripten: its own toolchain file, with
# what Debian's packaging needs around it. Its prebuilt library cache is used
# where it lies (/usr/share/emscripten/cache); moving EM_CACHE breaks it.
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
if(NOT DEFINED ZORVELA_EMSCRIPTEN_ROOT)
  set(ZORVELA_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()

# Node loads a program's .wasm from a file only without its fetch(), which
# takes a path for a URL; try-runs, the tests and libjpeg's checks run here.
find_program(ZORVELA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZORVELA_NODE};--no-experimental-fetch" CACHE STRING
    "Runs a program built for the web")

include("${ZORVELA_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# An optimising link runs emscripten's JavaScript optimiser under node, which
# finds its parser (acorn) only among Debian's node modules.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# C++ exceptions are thrown and caught (the class library reports a failing
# handler and goes on), so both compiling and linking keep them.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# -O2, as at -O3 the code grows and the link takes longer for little gain
# (CMake's own -O3 would come after anything given as _INIT).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2" CACHE STRING "")

# The layers are linked whole (every control class and peer registers itself
# from its own unit); CMake knows no way to say so for this platform.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
