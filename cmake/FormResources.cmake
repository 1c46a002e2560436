# velmarin_add_form_resources(target FORMS file... ASSETS dir)
#
# A form resource is a text file describing one window. Inside a binary
# property ({ ... }) it may pull in an asset:
#   @bytes NAME   the file's bytes
#   @sized NAME   a 32-bit little-endian byte count, then the file's bytes
# The expanded forms are embedded in the target under :/forms/.
function(velmarin_add_form_resources target)
  cmake_parse_arguments(arg "" "ASSETS" "FORMS" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms)
  set(expanded)
  foreach(form IN LISTS arg_FORMS)
    get_filename_component(name ${form} NAME)
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${arg_ASSETS}/*)
    add_custom_command(
      OUTPUT ${out_dir}/${name}
      COMMAND ${CMAKE_COMMAND} -DIN=${form} -DOUT=${out_dir}/${name}
              -DASSETS=${arg_ASSETS}
              -P ${PROJECT_SOURCE_DIR}/cmake/ExpandForm.cmake
      DEPENDS ${form} ${assets} ${PROJECT_SOURCE_DIR}/cmake/ExpandForm.cmake
      COMMENT "Expanding form resource ${name}")
    list(APPEND expanded ${out_dir}/${name})
  endforeach()
  qt_add_resources(${target} "${target}_forms"
    PREFIX /forms BASE ${out_dir} FILES ${expanded})
endfunction()
