# Installs the build in BUILD_DIR into a fresh PREFIX and checks what a
# desktop gets: the program, its menu entry, its icons, its metadata and
# its manual page.
cmake_minimum_required(VERSION 3.25)
set(app_id org.velmarin.Velmarin)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(desktop ${PREFIX}/share/applications/${app_id}.desktop)
set(metainfo ${PREFIX}/share/metainfo/${app_id}.metainfo.xml)
foreach(file IN ITEMS ${PREFIX}/bin/velmarin ${desktop} ${metainfo}
                      ${PREFIX}/share/man/man6/velmarin.6.gz)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# Each theme size holds the drawn icon or its whole-factor enlargement; the
# PNG header tells the size (width and height at bytes 16 and 20).
foreach(size IN ITEMS 32 64 128)
  set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/velmarin.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "not installed: ${png}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${png} ${ASSETS}/icon/velmarin-${size}.png
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${png} is not assets/icon/velmarin-${size}.png")
  endif()
  file(READ ${png} header LIMIT 24 HEX)
  string(SUBSTRING ${header} 32 16 dimensions)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex_size ${hex_size})
  string(LENGTH ${hex_size} digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT 0 ${pad} zeros)
  if(NOT dimensions STREQUAL "${zeros}${hex_size}${zeros}${hex_size}")
    message(FATAL_ERROR "${png} is not ${size} x ${size} (IHDR ${dimensions})")
  endif()
endforeach()

# The menu entry starts the installed program under the themed icon.
file(STRINGS ${desktop} entry ENCODING UTF-8)
foreach(line IN ITEMS "Exec=velmarin" "Icon=velmarin" "Name=Velmarin" "Name[ru]=Велмарин")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "${desktop} lacks ${line}")
  endif()
endforeach()
file(READ ${metainfo} metadata)
if(NOT metadata MATCHES "<project_license>GPL-3.0-or-later</project_license>")
  message(FATAL_ERROR "${metainfo} does not give the licence GPL-3.0-or-later")
endif()

foreach(check IN ITEMS "${DESKTOP_FILE_VALIDATE};${desktop}"
                       "${APPSTREAMCLI};validate;--no-net;${metainfo}")
  execute_process(COMMAND ${check} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "validation failed: ${check}")
  endif()
endforeach()
