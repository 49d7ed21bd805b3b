# Writes the web app alone into OUT, from the build folder APP_DIR: the page,
# the program, its faces, the manifest and icons, and the service worker,
# nothing else, so that OUT is what a web server publishes.
#   cmake -DAPP_DIR=build-web -DOUT=build-web/publish -P web/publish.cmake
if(NOT IS_DIRECTORY "${APP_DIR}" OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DAPP_DIR=DIR -DOUT=DIR -P publish.cmake")
endif()
get_filename_component(APP_DIR "${APP_DIR}" ABSOLUTE)
set(_files index.html zorvela.js zorvela.wasm manifest.webmanifest service-worker.js)
file(GLOB _fonts RELATIVE "${APP_DIR}" "${APP_DIR}/fonts/*.woff2")
file(GLOB _icons RELATIVE "${APP_DIR}" "${APP_DIR}/icons/*.png")
list(APPEND _files ${_fonts} ${_icons})
# Whatever an earlier build left there goes.
file(REMOVE_RECURSE "${OUT}")
foreach(name IN LISTS _files)
  if(NOT EXISTS "${APP_DIR}/${name}")
    message(FATAL_ERROR "the web app has no ${APP_DIR}/${name}")
  endif()
  get_filename_component(_dir "${OUT}/${name}" DIRECTORY)
  file(COPY "${APP_DIR}/${name}" DESTINATION "${_dir}")
endforeach()
