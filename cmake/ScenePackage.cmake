# The Debian package: `cpack -G DEB` in a build folder makes marrowlight_VERSION_ARCH.deb from the
# install rules. Its Depends line comes from the shared libraries the programs link
# (dpkg-shlibdeps, from dpkg-dev), and its programs are stripped as Debian's are.
set(SCENE_PACKAGE_MAINTAINER "Marrowlight maintainers <maintainers@marrowlight.invalid>"
    CACHE STRING "The Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_PACKAGE_NAME marrowlight)
set(CPACK_PACKAGE_VENDOR Marrowlight)
set(CPACK_PACKAGE_CONTACT "${SCENE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "application generator and VGA intro of an early-1990s PC art group")
# Debian shows the long description as written: one line of the field per line here, each
# shorter than 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Two programs from the early-1990s PC art scene, rebuilt for Linux with the"
       "look, feel and timing of the originals."
       ""
       "marrowlight-generator runs in the terminal: an 80 x 25 colour text screen"
       "where an applicant to the Marrowlight group picks a role, fills in two forms"
       "and saves the application."
       ""
       "marrowlight-intro plays the group's 320 x 200 VGA intro, with palette fades,"
       "a starfield and a big-font scroller, in a window or in the terminal.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's games section is for programs in /usr/games, which is not on root's PATH; these are
# in /usr/bin like any other command (their manual pages are still in section 6).
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The source package would otherwise take the build folders and the repository along.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-[^/]*/")
include(CPack)
