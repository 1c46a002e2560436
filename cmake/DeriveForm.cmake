# derive_form(OUT name FROM form REGEX pattern REPLACE text): a test build's
# form resource, the program's own src/forms/<form> with the one place that
# matches the pattern replaced, written to ${derived}/<name>/<form> (the
# caller sets `derived`). It is derived when CMake runs, so that it never
# drifts from the real one; a pattern that no longer matches exactly once
# stops the configuration.
function(derive_form)
  cmake_parse_arguments(arg "" "OUT;FROM;REGEX;REPLACE" "" ${ARGN})
  set(real ${PROJECT_SOURCE_DIR}/src/forms/${arg_FROM})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${real})
  file(READ ${real} text)
  string(REGEX MATCHALL "${arg_REGEX}" found "${text}")
  list(LENGTH found matches)
  if(NOT matches EQUAL 1)
    message(FATAL_ERROR "${arg_FROM}: '${arg_REGEX}' found ${matches} times, not once")
  endif()
  string(REGEX REPLACE "${arg_REGEX}" "${arg_REPLACE}" text "${text}")
  file(WRITE ${derived}/${arg_OUT}/${arg_FROM} "${text}")
endfunction()
