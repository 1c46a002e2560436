# Run by CPack after it made a zip (CPACK_POST_BUILD_SCRIPTS, added by
# CPackReproducible.cmake): the zip is unpacked and written again with the
# same members in a fixed form (scripts/reproducible-zip), dated
# SOURCE_DATE_EPOCH, with neither the packager's user nor their time zone.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  get_filename_component(name ${package} NAME_WLE)
  set(unpacked ${CPACK_TOPLEVEL_DIRECTORY}/reproducible/${name})
  file(REMOVE_RECURSE ${unpacked})
  file(MAKE_DIRECTORY ${unpacked})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package}
                  WORKING_DIRECTORY ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CPACK_VELMARIN_CLONE_ROOT}/scripts/reproducible-zip ${unpacked} ${package}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
