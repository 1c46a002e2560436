# Makes the Windows zip of the tree in WINDOWS_TREE with CPack and checks
# what makes every build of a commit give the same bytes: the members in
# the order of their paths, rw-r--r-- or (the program) rwxr-xr-x, all
# dated by the commit in UTC, with no field beyond the zip's own (an
# owner, a time of the packager's zone), and the program as it was
# built, whose PE header carries no link time.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(${CPACK} -G ZIP --config ${WINDOWS_TREE}/CPackConfig.cmake -B ${WORK_DIR}
    -D CPACK_OUTPUT_FILE_PREFIX=${WORK_DIR})
file(GLOB zips ${WORK_DIR}/*.zip)
list(LENGTH zips count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one zip in ${WORK_DIR}, found: ${zips}")
endif()

# A zip's times are to the even second, rounded up, in no zone: the
# commit's, in UTC.
include(${SOURCE_DIR}/cmake/SourceDateEpoch.cmake)
velmarin_source_date_epoch(commit_time ${SOURCE_DIR})
math(EXPR zip_time "(${commit_time} + 1) / 2 * 2")
set(ENV{SOURCE_DATE_EPOCH} ${zip_time})
string(TIMESTAMP expected_time "%Y%m%d.%H%M%S" UTC)

# zipinfo -l -T: mode, version, system, size, text or binary and extra
# fields ("-" for none), compressed size, method, time, name.
run(${ZIPINFO} -l -T ${zips})
string(REGEX MATCHALL "[^\n]+" lines "${output}")
set(names)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([-d][rwx-]+) +[^ ]+ +[^ ]+ +[0-9]+ (..) +[0-9]+ +[^ ]+ +([0-9.]+) (.+)$")
    continue()
  endif()
  set(mode ${CMAKE_MATCH_1})
  set(fields ${CMAKE_MATCH_2})
  set(time ${CMAKE_MATCH_3})
  set(name ${CMAKE_MATCH_4})
  list(APPEND names ${name})
  set(expected_mode -rw-r--r--)
  if(name MATCHES "\\.exe$")
    set(expected_mode -rwxr-xr-x)
  endif()
  if(NOT mode STREQUAL expected_mode OR NOT fields MATCHES "^.-$" OR NOT time STREQUAL expected_time)
    message(FATAL_ERROR "${name}: ${mode}, extra fields '${fields}', dated ${time}; expected "
                        "${expected_mode}, none, ${expected_time}:\n${output}")
  endif()
endforeach()
set(sorted ${names})
list(SORT sorted)
if(NOT names OR NOT names STREQUAL sorted)
  message(FATAL_ERROR "the members are not in the order of their paths: ${names}")
endif()

# The program's PE header: at 0x3c the offset of the "PE\0\0" signature,
# after which come the machine (2 bytes), the section count (2) and the
# link's time stamp (4).
list(FILTER names INCLUDE REGEX "/velmarin\\.exe$")
if(NOT names)
  message(FATAL_ERROR "the zip holds no velmarin.exe:\n${output}")
endif()
file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/unpacked ${CMAKE_COMMAND} -E tar xf ${zips})
set(program ${WORK_DIR}/unpacked/${names})
file(READ ${program} offset OFFSET 60 LIMIT 4 HEX)
string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1" offset "${offset}")
math(EXPR offset "${offset}")
file(READ ${program} header OFFSET ${offset} LIMIT 12 HEX)
if(NOT header MATCHES "^50450000....(....)(........)$")
  message(FATAL_ERROR "${program} has no PE header at ${offset}: ${header}")
endif()
if(NOT CMAKE_MATCH_2 STREQUAL "00000000")
  message(FATAL_ERROR "the PE header of ${program} carries a link time stamp: ${CMAKE_MATCH_2}")
endif()
# ... and is the very program the tree built, which is offered on its own.
file(SHA256 ${program} packaged)
file(SHA256 ${WINDOWS_TREE}/src/velmarin.exe built)
if(NOT packaged STREQUAL built)
  message(FATAL_ERROR "the zip's velmarin.exe is not ${WINDOWS_TREE}/src/velmarin.exe")
endif()
