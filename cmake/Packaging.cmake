# The Debian package of what `cmake --install` installs, built by `cpack -G DEB` in the build
# folder. Its dependencies are the packages of the shared libraries the program links, as
# dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvex)
set(CPACK_PACKAGE_VENDOR "Zorvex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the HUD files of vrel")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorvex opens a HUD file of vrel, a modification of the game Kelmar, draws it roughly as \
the game draws it, and lets you move, resize, switch on and off, reorder and edit its \
elements, apply presets, and save it again in the game's syntax. Its command line checks, \
formats and draws HUD files.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zorvex developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
