# Makes the Windows zip of the tree in WINDOWS_TREE with CPack and checks
# it as a Windows user meets it: one folder with the program, README.txt
# and LICENSE.txt and nothing else; both texts with Windows' line endings,
# the read-me in UTF-8 with a byte order mark, in Russian, naming the
# program, its removal and SmartScreen; the program one file of at most a
# megabyte that imports Windows' own DLLs alone, and neither
# SetSystemTime nor SetProcessAffinityMask.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

set(name velmarin-${VERSION}-windows-x64)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
run(${CPACK} -G ZIP --config ${WINDOWS_TREE}/CPackConfig.cmake -B ${WORK_DIR}
    -D CPACK_OUTPUT_FILE_PREFIX=${WORK_DIR})
set(zip ${WORK_DIR}/${name}.zip)
if(NOT EXISTS ${zip})
  file(GLOB made ${WORK_DIR}/*.zip)
  message(FATAL_ERROR "no ${name}.zip; CPack made: ${made}")
endif()

# The members, folders aside.
run(${CMAKE_COMMAND} -E tar tf ${zip})
string(REGEX MATCHALL "[^\n]+" members "${output}")
list(FILTER members EXCLUDE REGEX "/$")
list(SORT members)
set(expected ${name}/LICENSE.txt ${name}/README.txt ${name}/velmarin.exe)
if(NOT members STREQUAL expected)
  message(FATAL_ERROR "the zip holds\n  ${members}\nbut should hold\n  ${expected}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK_DIR}/unpacked
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${zip} does not unpack")
endif()
set(folder ${WORK_DIR}/unpacked/${name})

# A text's bytes: every line ends in CR LF, and no CR or LF stands alone.
function(check_crlf file)
  # As bytes: CMake reads a text with its CRs dropped.
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REGEX MATCHALL "0d 0a " endings "${bytes}")
  list(LENGTH endings lines)
  string(REPLACE "0d 0a " "" rest "${bytes}")
  if(rest MATCHES "(^| )(0a|0d) ")
    message(FATAL_ERROR "${file} has line endings other than CR LF")
  endif()
  if(NOT bytes MATCHES "0d 0a $")
    message(FATAL_ERROR "${file} does not end with a line ending")
  endif()
  if(lines LESS 10)
    message(FATAL_ERROR "${file} has ${lines} lines only")
  endif()
endfunction()

set(readme ${folder}/README.txt)
check_crlf(${readme})
file(READ ${readme} head LIMIT 3 HEX)
if(NOT head STREQUAL "efbbbf")
  message(FATAL_ERROR "README.txt does not begin with UTF-8's byte order mark: ${head}")
endif()
file(READ ${readme} text)
foreach(words IN ITEMS "velmarin.exe" "Velmarin ${VERSION}" "ничего не устанавливает" "ничего не записывает"
                       "Удалите папку" "не подписана" "SmartScreen" "LICENSE.txt")
  string(FIND "${text}" "${words}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.txt does not say \"${words}\":\n${text}")
  endif()
endforeach()
string(FIND "${text}" "make test" developer)
if(NOT developer EQUAL -1)
  message(FATAL_ERROR "README.txt is the developer's README")
endif()

set(licence ${folder}/LICENSE.txt)
check_crlf(${licence})
file(READ ${licence} text)
if(NOT text MATCHES "^ *GNU GENERAL PUBLIC LICENSE\n +Version 3,")
  message(FATAL_ERROR "LICENSE.txt is not the GPL 3")
endif()

# The program: one file, at most a megabyte, importing only DLLs every
# Windows 10 has in its system folder, and neither of the two calls.
set(program ${folder}/velmarin.exe)
file(SIZE ${program} size)
if(size GREATER 1048576)
  message(FATAL_ERROR "velmarin.exe is ${size} bytes, over a megabyte")
endif()
run(${OBJDUMP} -p ${program})
string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${output}")
string(REPLACE "DLL Name: " "" dlls "${dlls}")
if(NOT dlls)
  message(FATAL_ERROR "velmarin.exe imports nothing: is it the program?\n${output}")
endif()
foreach(dll IN LISTS dlls)
  string(TOLOWER "${dll}" dll)
  if(NOT dll MATCHES "^(kernel32|user32|gdi32|comctl32|imm32|msvcrt)\\.dll$")
    message(FATAL_ERROR "velmarin.exe imports ${dll}, which is not one of Windows' own: ${dlls}")
  endif()
endforeach()
foreach(call IN ITEMS SetSystemTime SetProcessAffinityMask)
  if(output MATCHES "[ \t]${call}\n")
    message(FATAL_ERROR "velmarin.exe imports ${call}")
  endif()
endforeach()
message("velmarin.exe: ${size} bytes, imports ${dlls}")
