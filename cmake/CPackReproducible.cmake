# Read by CPack before it makes each package (CPACK_PROJECT_CONFIG_FILE,
# set in Reproducible.cmake): the package is dated by the commit, never by
# the clock. The Debian package takes its times from SOURCE_DATE_EPOCH
# itself; a zip is written again from its members in a fixed form
# (ReproducibleZip.cmake), since CPack's own zip carries the packager's
# user and its time zone's clock times.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
velmarin_source_date_epoch(velmarin_epoch ${CPACK_VELMARIN_CLONE_ROOT})
set(ENV{SOURCE_DATE_EPOCH} ${velmarin_epoch})
if(CPACK_GENERATOR STREQUAL "ZIP")
  list(APPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleZip.cmake)
endif()
