# cmake -DSOURCE=fuzz/project -DBINARY=dir -DCOMPILER=clang++ -DFUZZERS=a,b
#       -P BuildFuzzers.cmake
# Configures and builds the fuzzers' clang tree, then gives each fuzzer an
# empty folder for what its smoke run finds.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 2)
  set(cores 2)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY}
          -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j ${cores}
  COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "," ";" FUZZERS "${FUZZERS}")
foreach(fuzzer IN LISTS FUZZERS)
  string(REGEX REPLACE "_fuzzer$" "" name ${fuzzer})
  file(REMOVE_RECURSE ${BINARY}/smoke/${name})
  file(MAKE_DIRECTORY ${BINARY}/smoke/${name} ${BINARY}/artifacts)
  if(NOT IS_DIRECTORY ${BINARY}/seeds/${name})
    file(MAKE_DIRECTORY ${BINARY}/seeds/${name})
  endif()
endforeach()
