# The Windows resources every program of the project carries, one layout
# for all (program.rc.in): the icon MAINICON (assets/icon/mainicon.ico),
# the manifest (velmarin.manifest.in: common controls 6, per-monitor DPI
# awareness, Windows 10 and later, no elevation) and a version resource,
# in Russian (1049): the name, version and copyright that Explorer's file
# properties show.
#   velmarin_windows_resources(target DESCRIPTION text [INCLUDE file.rc])
# DESCRIPTION is the file description Explorer shows; INCLUDE adds the
# program's own resources to the same resource script.
set(VELMARIN_WINDOWS_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
set(VELMARIN_COPYRIGHT_YEAR 2026)

function(velmarin_windows_resources target)
  cmake_parse_arguments(arg "" "DESCRIPTION;INCLUDE" "" ${ARGN})
  get_target_property(VELMARIN_RC_NAME ${target} OUTPUT_NAME)
  if(NOT VELMARIN_RC_NAME)
    set(VELMARIN_RC_NAME ${target})
  endif()
  set(VELMARIN_RC_DESCRIPTION ${arg_DESCRIPTION})
  set(VELMARIN_RC_ICON ${PROJECT_SOURCE_DIR}/assets/icon/mainicon.ico)
  set(VELMARIN_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${VELMARIN_WINDOWS_PACKAGING}/velmarin.manifest.in ${VELMARIN_RC_MANIFEST} @ONLY)
  set(VELMARIN_RC_INCLUDE "")
  set(depends ${VELMARIN_RC_ICON} ${VELMARIN_RC_MANIFEST})
  if(arg_INCLUDE)
    get_filename_component(included ${arg_INCLUDE} ABSOLUTE)
    set(VELMARIN_RC_INCLUDE "#include \"${included}\"")
    list(APPEND depends ${included})
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${VELMARIN_WINDOWS_PACKAGING}/program.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
  # windres reads the icon, the manifest and the included script itself.
  set_source_files_properties(${script} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${depends}")
endfunction()
