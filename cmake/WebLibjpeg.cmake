# libjpeg for the web build: libjpeg-turbo from Debian's source (unpacked by
# `scripts/install-deps --web`), built with the same toolchain into this build
# tree, as the imported target JPEG::JPEG that the Linux build finds installed.
# Its own build, so that its warnings and settings stay its own.
set(ZORVELA_LIBJPEG_SOURCE "/usr/local/src/zorvela-web/libjpeg-turbo" CACHE PATH
    "libjpeg-turbo's source, as scripts/install-deps --web unpacks it")
if(NOT EXISTS "${ZORVELA_LIBJPEG_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "libjpeg-turbo's source is not at ${ZORVELA_LIBJPEG_SOURCE}: "
                      "scripts/install-deps --web fetches it (or set ZORVELA_LIBJPEG_SOURCE)")
endif()

include(ExternalProject)
set(_libjpeg_build "${CMAKE_BINARY_DIR}/libjpeg-turbo")
set(_libjpeg_library "${_libjpeg_build}/libjpeg.a")
# No SIMD (its code is x86 or Arm assembly), only the static libjpeg. The
# type sizes are given: a check that reads them out of a compiled program
# finds nonsense in a .wasm.
# Under make, its make shares the build's jobs.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(_libjpeg_build_command "$(MAKE)" jpeg-static)
else()
  set(_libjpeg_build_command "${CMAKE_COMMAND}" --build "${_libjpeg_build}" --target jpeg-static)
endif()
ExternalProject_Add(libjpeg_turbo_web
  SOURCE_DIR "${ZORVELA_LIBJPEG_SOURCE}"
  BINARY_DIR "${_libjpeg_build}"
  CMAKE_ARGS "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/emscripten.cmake"
             -DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF
             -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
  BUILD_COMMAND ${_libjpeg_build_command}
  INSTALL_COMMAND ""
  TEST_COMMAND ""
  BUILD_BYPRODUCTS "${_libjpeg_library}")

add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
# jpeglib.h and the rest lie in the source, jconfig.h is made by the build.
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION "${_libjpeg_library}"
  INTERFACE_INCLUDE_DIRECTORIES "${ZORVELA_LIBJPEG_SOURCE};${_libjpeg_build}")
file(MAKE_DIRECTORY "${_libjpeg_build}")
add_dependencies(JPEG::JPEG libjpeg_turbo_web)
