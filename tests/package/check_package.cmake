# Makes the .deb of the build in BUILD_DIR with CPack and checks it as
# dpkg will see it: its name and version, that it holds what
# `cmake --install` installs, under /usr, with the program in /usr/games,
# that its dependencies name the package of every shared library the
# program links, Qt 6 and libjpeg among them, that lintian finds neither
# an error nor a warning in it, and that it is made the same way by every
# build of a commit: root's members, dated by the commit, and a program
# that names no folder of the build machine.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
file(GLOB debs ${WORK_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found: ${debs}")
endif()

# The control fields.
run(${DPKG_DEB} -I ${debs} control)
set(control "${output}")
function(field name)
  if(NOT control MATCHES "(^|\n)${name}: ([^\n]*)")
    message(FATAL_ERROR "the control file has no ${name}:\n${control}")
  endif()
  set(${name} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()
field(Package)
field(Version)
field(Architecture)
field(Depends)
run(${DPKG} --print-architecture)
string(STRIP "${output}" host_architecture)
if(NOT Package STREQUAL "velmarin" OR NOT Version MATCHES "^${VERSION}-[0-9]+$"
   OR NOT Architecture STREQUAL host_architecture)
  message(FATAL_ERROR "expected velmarin ${VERSION}-N for ${host_architecture}:\n${control}")
endif()

# The files: the same as a `cmake --install` into /usr installs, but for
# the program, which a game has in /usr/games, and what only a Debian
# package has: its changelog and its lintian overrides. Every member,
# folders included, is root's, whoever made the package.
run(${DPKG_DEB} -c ${debs})
string(REPLACE "\n" ";" entries "${output}")
set(packaged)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^[-ld][rwx-]+ ([^ ]+) " AND NOT CMAKE_MATCH_1 STREQUAL "root/root")
    message(FATAL_ERROR "a member of the package is not root's: ${entry}")
  endif()
  if(entry MATCHES "^([-l])([rwx-]+) [^ ]+ +[0-9]+ [^ ]+ [^ ]+ \\./([^ ]+)")
    list(APPEND packaged ${CMAKE_MATCH_3})
    set(mode_of_${CMAKE_MATCH_3} "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  endif()
endforeach()
list(SORT packaged)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/install/usr)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/install
     ${WORK_DIR}/install/*)
set(expected ${installed})
list(REMOVE_ITEM expected usr/bin/velmarin)
list(APPEND expected usr/games/velmarin usr/share/doc/velmarin/changelog.Debian.gz
                     usr/share/lintian/overrides/velmarin)
list(SORT expected)
if(NOT usr/bin/velmarin IN_LIST installed)
  message(FATAL_ERROR "cmake --install does not install bin/velmarin: ${installed}")
endif()
if(NOT packaged STREQUAL expected)
  message(FATAL_ERROR "the package holds\n  ${packaged}\nbut should hold\n  ${expected}")
endif()
foreach(file IN ITEMS usr/games/velmarin
                      usr/share/applications/org.velmarin.Velmarin.desktop
                      usr/share/metainfo/org.velmarin.Velmarin.metainfo.xml
                      usr/share/icons/hicolor/32x32/apps/velmarin.png
                      usr/share/icons/hicolor/64x64/apps/velmarin.png
                      usr/share/icons/hicolor/128x128/apps/velmarin.png
                      usr/share/man/man6/velmarin.6.gz
                      usr/share/doc/velmarin/copyright)
  if(NOT file IN_LIST packaged)
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()
if(NOT mode_of_usr/games/velmarin STREQUAL "-rwxr-xr-x")
  message(FATAL_ERROR "usr/games/velmarin has mode ${mode_of_usr/games/velmarin}")
endif()

# The dependencies: package names without their version constraints.
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${Depends}")
string(REGEX REPLACE " *[,|] *" ";" names "${names}")
foreach(library IN ITEMS "libqt6core6" "libqt6gui6" "libqt6widgets6" "libjpeg")
  if(NOT Depends MATCHES "(^|, )${library}[^ ,]* \\(>= [^)]+\\)")
    message(FATAL_ERROR "Depends has no versioned ${library}*: ${Depends}")
  endif()
endforeach()

# Every library the packaged program needs comes from a package it
# depends on.
run(${DPKG_DEB} -x ${debs} ${WORK_DIR}/root)
run(${READELF} -d ${WORK_DIR}/root/usr/games/velmarin)
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${output}")
if(NOT needed)
  message(FATAL_ERROR "usr/games/velmarin needs no shared library: is it the program?")
endif()
foreach(line IN LISTS needed)
  string(REGEX REPLACE "Shared library: \\[(.*)\\]" "\\1" soname "${line}")
  # dpkg -S answers "package[:arch][, package[:arch]...]: path" per file.
  run(${DPKG} -S "*/${soname}")
  string(REGEX MATCHALL "[^\n]+" lines "${output}")
  set(owners)
  foreach(owned IN LISTS lines)
    string(REGEX REPLACE ": /.*" "" packages "${owned}")
    string(REGEX REPLACE ":[a-z0-9]+" "" packages "${packages}")
    string(REPLACE ", " ";" packages "${packages}")
    list(APPEND owners ${packages})
  endforeach()
  set(covered FALSE)
  foreach(owner IN LISTS owners)
    if(owner IN_LIST names)
      set(covered TRUE)
    endif()
  endforeach()
  if(NOT covered)
    message(FATAL_ERROR "${soname} comes from ${owners}, none of them in Depends: ${Depends}")
  endif()
endforeach()

# Every member is dated by the commit the package was built from (or
# SOURCE_DATE_EPOCH, when it is set), not by the time it was built, so
# that a build of the same commit gives the same package.
include(${SOURCE_DIR}/cmake/SourceDateEpoch.cmake)
velmarin_source_date_epoch(commit_time ${SOURCE_DIR})
file(GLOB_RECURSE members LIST_DIRECTORIES true ${WORK_DIR}/root/*)
foreach(member IN LISTS members)
  file(TIMESTAMP ${member} member_time "%s" UTC)
  if(NOT member_time STREQUAL commit_time)
    message(FATAL_ERROR "${member} is dated ${member_time}, not by the commit (${commit_time})")
  endif()
endforeach()

# Neither the program as it is linked, with its debugging information
# (whose bytes its GNU build ID hashes), nor the packaged one names the
# folders it was built in. The sanitizers' records of a sanitized build
# name each unit by the path it was compiled from; that build ships
# nowhere.
if(NOT SANITIZED)
  foreach(folder IN ITEMS ${SOURCE_DIR} ${BUILD_DIR})
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${folder}")
    foreach(program IN ITEMS ${PROGRAM} ${WORK_DIR}/root/usr/games/velmarin)
      file(STRINGS ${program} named REGEX "${pattern}")
      if(named)
        list(GET named 0 example)
        message(FATAL_ERROR "${program} names the build's folder ${folder}: ${example}")
      endif()
    endforeach()
  endforeach()
endif()

# The menu entry starts the packaged program: by its name, which the PATH
# of a Debian session finds in /usr/games, or by its whole path.
file(STRINGS ${WORK_DIR}/root/usr/share/applications/org.velmarin.Velmarin.desktop exec
     REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" command "${exec}")
if(IS_ABSOLUTE "${command}")
  string(SUBSTRING "${command}" 1 -1 started)
else()
  set(started usr/games/${command})
endif()
if(NOT started IN_LIST packaged)
  message(FATAL_ERROR "the menu entry's ${exec} starts /${started}, which the package does not hold")
endif()

# The changelog's latest entry is this very version (lintian does not
# compare them).
run(${GZIP} -dc ${WORK_DIR}/root/usr/share/doc/velmarin/changelog.Debian.gz)
if(NOT output MATCHES "^velmarin \\(([^)]+)\\) ")
  message(FATAL_ERROR "changelog.Debian.gz does not start with an entry of velmarin:\n${output}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL Version)
  message(FATAL_ERROR "changelog.Debian.gz starts at ${CMAKE_MATCH_1}, the package is ${Version}: "
                      "packaging/changelog.Debian needs an entry")
endif()

# lintian, with Debian's policy: an error or a warning fails; the
# informational tags are shown.
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${debs}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian failed (${result}):\n${output}${errors}")
endif()
