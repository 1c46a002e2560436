# The Debian package: `cpack -G DEB` in a build directory (see README.md).
#
# It holds what the install rules install under /usr, with the program in
# /usr/games rather than /usr/bin, and the package's changelog. Its
# dependencies are not listed here: dpkg-shlibdeps derives them from the
# shared libraries the program links, so they follow whatever Qt and
# libjpeg it was built with.

# Only a build of the program itself makes packages, not a project that
# takes it in (the benchmarks do).
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

# Debian's policy puts a game's programs in /usr/games. The package's
# changelog names its version, which must be ${PROJECT_VERSION}-<release>
# (the test packaging.deb compares them).
install(TARGETS velmarin RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmarin COMPONENT debian EXCLUDE_FROM_ALL)
# The lintian tags that do not apply, each with the reason.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velmarin
        COMPONENT debian EXCLUDE_FROM_ALL)
# The copyright file in Debian's machine-readable format: every part of
# the program and its licence. A plain install has it too.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmarin COMPONENT common)

set(CPACK_VERBATIM_VARIABLES ON) # values reach CPack as written here
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmarin developers")
set(CPACK_PACKAGE_CONTACT "Velmarin developers <developers@velmarin.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mind-reading card trick")
set(CPACK_PACKAGE_DESCRIPTION
  "A presenter shows six court cards and asks you to think of one, reads\n\
your biofield for a few seconds and lays the cards out again, without the\n\
one you chose. The interface is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# One package of the two components, named as if it had none.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL common debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # velmarin_<version>-<release>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmarin.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# A source archive is the tracked tree only, never a build directory.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "/bench/out/" "\\.swp$")

include(CPack)
