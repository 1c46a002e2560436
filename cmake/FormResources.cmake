# velmarin_add_form_resources(target FORMS file... ASSETS dir [ICON file])
#
# A form resource is a text file describing one window. It may pull in an
# asset: inside a binary property ({ ... })
#   @count NAME   the file's size as a 32-bit little-endian byte count
#   @bytes NAME   the file's bytes
# and as a property's value
#   @text NAME    the file's text as a string, on one line
# The expanded forms are embedded in the target under :/forms/, and the
# icon, if given, as :/MAINICON, the application's icon.
function(velmarin_add_form_resources target)
  cmake_parse_arguments(arg "" "ASSETS;ICON" "FORMS" ${ARGN})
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
              ${PROJECT_SOURCE_DIR}/cmake/HexCount.cmake
      COMMENT "Expanding form resource ${name}")
    list(APPEND expanded ${out_dir}/${name})
  endforeach()
  qt_add_resources(${target} "${target}_forms"
    PREFIX /forms BASE ${out_dir} FILES ${expanded})
  if(arg_ICON)
    set_source_files_properties(${arg_ICON} PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    qt_add_resources(${target} "${target}_icon" PREFIX / FILES ${arg_ICON})
  endif()
endfunction()
