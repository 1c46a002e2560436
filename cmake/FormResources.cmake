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
# forms/NAME.cform, where the program reads it in place; the icon, if
# given, is embedded as MAINICON, the application's icon.
function(velmarin_add_form_resources target)
  cmake_parse_arguments(arg "" "ASSETS;ICON" "FORMS" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms)
  set(names)
  set(files)
  foreach(form IN LISTS arg_FORMS)
    get_filename_component(name ${form} NAME)
    get_filename_component(stem ${form} NAME_WE)
    velmarin_expand_form(FORM ${form} OUT ${out_dir}/${name} ASSETS ${arg_ASSETS})
    velmarin_compact_form(TEXT ${out_dir}/${name} OUT ${out_dir}/${stem}.cform)
    list(APPEND names forms/${stem}.cform)
    list(APPEND files ${out_dir}/${stem}.cform)
  endforeach()
  if(arg_ICON)
    list(APPEND names MAINICON)
    list(APPEND files ${arg_ICON})
  endif()
  velmarin_embed(${target} NAMES ${names} FILES ${files})
endfunction()

# velmarin_embed(target NAMES name... FILES file...)
#
# Embeds each file in the target, found by its name through the core's
# EmbeddedResource(). The assembler takes the bytes in as they are
# (.incbin), among the program's read-only data, whatever the platform's
# object format; the compiler never sees them.
function(velmarin_embed target)
  cmake_parse_arguments(arg "" "" "NAMES;FILES" ${ARGN})
  string(MAKE_C_IDENTIFIER ${target} id)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # PE's assembler keeps no stack of sections: the data goes to the
    # read-only section, and the unit goes on in the code section, where
    # the compiler had it at the top of the unit.
    set(section ".section .rdata,\\\"dr\\\"")
    set(section_end ".text")
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    # WebAssembly's data segments are named sections of their own, one a
    # unit here, of the linear memory's read-only data.
    set(section ".section .rodata.velmarin_${id},\\\"\\\",@")
    set(section_end "")
  else()
    set(section ".pushsection .rodata")
    set(section_end ".popsection")
  endif()
  set(asm "")
  set(declarations "")
  set(entries "")
  list(LENGTH arg_NAMES count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET arg_NAMES ${i} name)
    list(GET arg_FILES ${i} file)
    set(symbol velmarin_${id}_${i})
    string(APPEND asm "    \".globl ${symbol}_begin, ${symbol}_end\\n\"\n"
                      "    \".balign 16\\n${symbol}_begin:\\n\"\n"
                      "    \".incbin \\\"${file}\\\"\\n${symbol}_end:\\n\"\n")
    string(APPEND declarations "extern \"C\" const std::uint8_t ${symbol}_begin[], ${symbol}_end[];\n")
    string(APPEND entries "    {\"${name}\", ${symbol}_begin, ${symbol}_end},\n")
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp)
  file(GENERATE OUTPUT ${source} CONTENT
"// Made by the build (cmake/FormResources.cmake): the resources embedded in ${target}.
#include \"core/EmbeddedResource.h\"

#include <cstdint>

asm(\"${section}\\n\"
${asm}    \"${section_end}\\n\");

${declarations}
namespace {
const EmbeddedResourceEntry kEntries[] = {
${entries}};
const EmbeddedResourceTable kTable(kEntries);
} // namespace
")
  target_sources(${target} PRIVATE ${source})
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${arg_FILES}" SKIP_PRECOMPILE_HEADERS ON
                                                   SKIP_UNITY_BUILD_INCLUSION ON)
  target_link_libraries(${target} PRIVATE velmarin_core)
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
# needed from the toolkit's own form readers (velmarin_form_tree).
function(velmarin_compact_form)
  cmake_parse_arguments(arg "" "TEXT;OUT" "" ${ARGN})
  if(NOT TARGET velmarin_form_compact)
    add_executable(velmarin_form_compact
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/form_compact/form_compact.cpp)
    target_link_libraries(velmarin_form_compact PRIVATE velmarin_form_tree)
    target_include_directories(velmarin_form_compact PRIVATE ${PROJECT_SOURCE_DIR}/src)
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
