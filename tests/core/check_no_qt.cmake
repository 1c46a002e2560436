# cmake -DUSAGE=file -DSOURCES=dir -P check_no_qt.cmake
# Fails when the core's include directories, link libraries or compile
# definitions name Qt, or a file of the core includes a Qt header.
file(READ ${USAGE} usage)
string(TOLOWER "${usage}" lowered)
if(lowered MATCHES "qt")
  message(FATAL_ERROR "the core's build names Qt:\n${usage}")
endif()
file(GLOB_RECURSE sources ${SOURCES}/*)
set(found)
foreach(source IN LISTS sources)
  # <QString>, <QtCore/QString>, <qt6/QtCore/QString>, <qglobal.h>, but not <queue>
  file(STRINGS ${source} includes
       REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|[^>\"]*[Qq]t[0-9]*/|q[a-z_]*[.]h)")
  foreach(line IN LISTS includes)
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "the core includes Qt:\n${found}")
endif()
list(LENGTH sources count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} files found in ${SOURCES}")
endif()
message(STATUS "${count} files of the core, none of them including Qt; its build names no Qt")
