# The build's own tools for a cross build: the compact-form tool
# (velmarin_form_compact, see FormResources.cmake) runs during the build,
# so it is made by the build machine's compiler in a project of its own
# (tools/form_compact) and stands here as an imported program of that
# name. It is made again whenever the build runs, which costs nothing when
# its sources have not changed.
include(ExternalProject)
set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/form_compact
  BINARY_DIR ${host_tools}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release ${VELMARIN_REPRODUCIBLE_ARGS}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target velmarin_form_compact
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_tools}/velmarin_form_compact
  LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)

add_executable(velmarin_form_compact IMPORTED GLOBAL)
set_target_properties(velmarin_form_compact PROPERTIES IMPORTED_LOCATION ${host_tools}/velmarin_form_compact)
add_dependencies(velmarin_form_compact host_tools)
