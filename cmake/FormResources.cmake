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
    velmarin_expand_form(FORM ${form} OUT ${out_dir}/${name} ASSETS ${arg_ASSETS})
    list(APPEND expanded ${out_dir}/${name})
  endforeach()
  qt_add_resources(${target} "${target}_forms"
    PREFIX /forms BASE ${out_dir} FILES ${expanded})
  if(arg_ICON)
    set_source_files_properties(${arg_ICON} PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    qt_add_resources(${target} "${target}_icon" PREFIX / FILES ${arg_ICON})
  endif()
endfunction()

# velmarin_expand_form(FORM file OUT file ASSETS dir [DEPENDS file...])
#
# The build step that expands one form resource's @ directives from the
# assets in dir. It runs again when the form, any asset or the expansion
# itself changes; an assets folder that the build makes itself names the
# step that makes it in DEPENDS instead of its files.
function(velmarin_expand_form)
  cmake_parse_arguments(arg "" "FORM;OUT;ASSETS" "DEPENDS" ${ARGN})
  set(assets ${arg_DEPENDS})
  if(NOT assets)
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${arg_ASSETS}/*)
  endif()
  set(scripts ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ExpandForm.cmake
              ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/HexCount.cmake)
  get_filename_component(name ${arg_FORM} NAME)
  add_custom_command(
    OUTPUT ${arg_OUT}
    COMMAND ${CMAKE_COMMAND} -DIN=${arg_FORM} -DOUT=${arg_OUT} -DASSETS=${arg_ASSETS}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ExpandForm.cmake
    DEPENDS ${arg_FORM} ${assets} ${scripts}
    COMMENT "Expanding form resource ${name}")
endfunction()
