# Read by CTest once the discovered tests are defined: the tests that use
# the Wine prefix's own server, or change its registry, take both locks of
# the Windows runs and so run with none of them beside. (A list as a
# property's value does not survive gtest_discover_tests' PROPERTIES.)
foreach(list IN ITEMS wine_tests_list windows_density_tests)
  if(${list})
    set_tests_properties(${${list}} PROPERTIES RESOURCE_LOCK "wine_runs;wine_exits")
  endif()
endforeach()
