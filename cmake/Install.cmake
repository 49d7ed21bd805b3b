# What `cmake --install` puts where: the program, and what a desktop needs to
# show it (desktop entry, icons, AppStream metainfo), its manual pages and
# its licence.

include(GNUInstallDirs)

set(ZORVELA_RELEASE_DATE "2026-12-14")
set(ZORVELA_RELEASE_DATE_RFC2822 "Mon, 14 Dec 2026 12:00:00 +0000")
set(ZORVELA_MAINTAINER "${ZORVELA_COPYRIGHT_HOLDER} <info@zorvela.example>")
set(ZORVELA_ICON_SIZES 16 22 24 32 48 64 128 256)

set(_packaging "${CMAKE_SOURCE_DIR}/packaging")
set(_generated "${CMAKE_BINARY_DIR}/packaging")

install(TARGETS zorvela RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file("${_packaging}/zorvela.desktop.in" "${_generated}/${ZORVELA_APP_ID}.desktop" @ONLY)
install(FILES "${_generated}/${ZORVELA_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file("${_packaging}/zorvela.metainfo.xml.in" "${_generated}/${ZORVELA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${_generated}/${ZORVELA_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The renderings of the program's icon that tools/artwork draws.
foreach(size IN LISTS ZORVELA_ICON_SIZES)
  install(FILES "${_packaging}/icons/${size}x${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${ZORVELA_APP_ID}.png)
endforeach()
install(FILES "${_packaging}/icons/scalable.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZORVELA_APP_ID}.svg)

# The licence in the form Debian reads (a machine-readable copyright file),
# its text taken from LICENSE.
file(READ "${CMAKE_SOURCE_DIR}/LICENSE" _licence)
string(FIND "${_licence}" "Permission is hereby granted" _grant_start)
string(SUBSTRING "${_licence}" ${_grant_start} -1 _grant)
string(STRIP "${_grant}" _grant)
string(REPLACE "\n\n" "\n.\n" _grant "${_grant}")
string(REPLACE "\n" "\n " ZORVELA_LICENCE_GRANT " ${_grant}")
configure_file("${_packaging}/copyright.in" "${_generated}/copyright" @ONLY)
configure_file("${_packaging}/changelog.in" "${_generated}/changelog" @ONLY)
configure_file("${_packaging}/zorvela.1.in" "${_generated}/zorvela.1" @ONLY)
configure_file("${_packaging}/zorvela.ru.1.in" "${_generated}/ru/zorvela.1" @ONLY)

# Manual pages and the changelog are installed compressed, as Debian wants
# them; -n keeps the time stamp out, so the same sources give the same bytes.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(_compressed)
foreach(file zorvela.1 ru/zorvela.1 changelog)
  add_custom_command(OUTPUT "${_generated}/${file}.gz"
                     COMMAND "${GZIP_EXECUTABLE}" -9 -n -c "${_generated}/${file}" > "${_generated}/${file}.gz"
                     DEPENDS "${_generated}/${file}")
  list(APPEND _compressed "${_generated}/${file}.gz")
endforeach()
add_custom_target(zorvela_compressed_docs ALL DEPENDS ${_compressed})

install(FILES "${_generated}/zorvela.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${_generated}/ru/zorvela.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES "${_generated}/copyright" "${_generated}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
