# Writes APP_DIR/service-worker.js from TEMPLATE: the list of the app's files
# in APP_DIR and a version made from their names and content, so that any
# change to any of them is a new version, and a rebuild of the same files is
# not.
#   cmake -DAPP_DIR=build-web -DTEMPLATE=web/service-worker.js -P web/service-worker.cmake
if(NOT IS_DIRECTORY "${APP_DIR}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "usage: cmake -DAPP_DIR=DIR -DTEMPLATE=service-worker.js -P service-worker.cmake")
endif()
# Globs below name files relative to it, which needs it whole.
get_filename_component(APP_DIR "${APP_DIR}" ABSOLUTE)

# Everything a visit can ask for: the page, the program, its faces, the
# manifest and its icons.
set(_files index.html zorvela.js zorvela.wasm manifest.webmanifest)
file(GLOB _fonts RELATIVE "${APP_DIR}" "${APP_DIR}/fonts/*.woff2")
file(GLOB _icons RELATIVE "${APP_DIR}" "${APP_DIR}/icons/*.png")
if(NOT _fonts OR NOT _icons)
  message(FATAL_ERROR "the web app in ${APP_DIR} has no faces or no icons")
endif()
list(SORT _fonts)
list(SORT _icons)
list(APPEND _files ${_fonts} ${_icons})

set(_digests "")
set(_names "")
foreach(name IN LISTS _files)
  if(NOT EXISTS "${APP_DIR}/${name}")
    message(FATAL_ERROR "the web app has no ${APP_DIR}/${name}")
  endif()
  file(SHA256 "${APP_DIR}/${name}" digest)
  string(APPEND _digests "${name} ${digest}\n")
  list(APPEND _names "\"${name}\"")
endforeach()
string(SHA256 _version "${_digests}")
string(SUBSTRING "${_version}" 0 16 ZORVELA_APP_VERSION)
list(JOIN _names ", " _joined)
set(ZORVELA_APP_FILES "[${_joined}]")
configure_file("${TEMPLATE}" "${APP_DIR}/service-worker.js" @ONLY)
