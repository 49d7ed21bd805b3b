# The Debian package, built by CPack from what cmake/Install.cmake installs.
# `make package` builds it the way a distribution would (hardening flags from
# dpkg-buildflags, no tests).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZORVELA_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "${ZORVELA_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quit-smoking trainer with timed full-screen visual lessons")
set(CPACK_PACKAGE_DESCRIPTION [=[PHOTOSENSITIVITY WARNING: the lessons flash, some in saturated red, at
rates that can trigger seizures in people with photosensitive epilepsy;
zorvela(1) gives the figures measured from them. Do not run them if you
or anyone watching may be affected. A lesson is left at once with the
“X” button at the top right of the screen or the Escape key.

Зорвела is a small desktop program, in Russian, that trains a smoker out
of the habit: five timed full-screen lessons of pulsing colour, flashing
words and moving bands, a launcher, and reading pages that explain the
method and its 24-day schedule. It keeps no settings, history or files
and uses no network.]=])
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
# Stripped as Debian's own packages are, notes and comments included.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/StripForPackage.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zorvela.example/")
# The libraries come from the executable; the fonts are the faces that stand
# in for the layouts' Windows faces (Liberation Sans keeps the launcher's
# lines from wrapping).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
# Native windows on Wayland; without it Qt falls back to X11 through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
