# velmarin_add_form_resources(target FORMS file... ASSETS dir [ICON file])
#
# A form resource is a text file describing one window. It may pull in an
# asset: inside a binary property ({ ... })
#   @count NAME   the file's size as a 32-bit little-endian byte count
#   @bytes NAME   the file's bytes
# and as a property's value
#   @text NAME    the file's text as a string, on one line
# The expanded text of each form is made into its compact form (see
# src/core/CompactForm.h), which is embedded in the target as
# :/forms/NAME.cform, uncompressed so that the program reads it in place;
# the icon, if given, is embedded as :/MAINICON, the application's icon,
# uncompressed too.
function(velmarin_add_form_resources target)
  cmake_parse_arguments(arg "" "ASSETS;ICON" "FORMS" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms)
  set(compact)
  foreach(form IN LISTS arg_FORMS)
    get_filename_component(name ${form} NAME)
    get_filename_component(stem ${form} NAME_WE)
    velmarin_expand_form(FORM ${form} OUT ${out_dir}/${name} ASSETS ${arg_ASSETS})
    velmarin_compact_form(TEXT ${out_dir}/${name} OUT ${out_dir}/${stem}.cform)
    list(APPEND compact ${out_dir}/${stem}.cform)
  endforeach()
  qt_add_resources(${target} "${target}_forms"
    PREFIX /forms BASE ${out_dir} FILES ${compact} OPTIONS --no-compress)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/.rcc/qrc_${target}_forms.cpp)
  if(arg_ICON)
    set_source_files_properties(${arg_ICON} PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    qt_add_resources(${target} "${target}_icon" PREFIX / FILES ${arg_ICON} OPTIONS --no-compress)
    list(APPEND generated ${CMAKE_CURRENT_BINARY_DIR}/.rcc/qrc_${target}_icon.cpp)
  endif()
  # The embedded data needs none of the target's precompiled headers.
  set_source_files_properties(${generated} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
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

# velmarin_compact_form(TEXT file OUT file)
#
# The build step that makes the compact form of an expanded form resource,
# with the tool velmarin_form_compact, made here the first time it is
# needed from the toolkit's core (velmarin_core).
function(velmarin_compact_form)
  cmake_parse_arguments(arg "" "TEXT;OUT" "" ${ARGN})
  if(NOT TARGET velmarin_form_compact)
    add_executable(velmarin_form_compact
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/form_compact/form_compact.cpp)
    target_link_libraries(velmarin_form_compact PRIVATE velmarin_core)
  endif()
  get_filename_component(name ${arg_OUT} NAME)
  get_filename_component(dir ${arg_OUT} DIRECTORY)
  add_custom_command(
    OUTPUT ${arg_OUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND velmarin_form_compact ${arg_TEXT} ${arg_OUT}
    DEPENDS ${arg_TEXT} velmarin_form_compact
    COMMENT "Making the compact form ${name}")
endfunction()
