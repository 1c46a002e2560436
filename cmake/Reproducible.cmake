# The same commit builds the same bytes, in whatever folder, at whatever
# time and by whatever user it is built (docs/reproducible-builds.md).
# Every tree includes this right after its project(): the program's own
# trees (Linux, Windows) and, through CMAKE_PROJECT_INCLUDE, the projects
# they build inside themselves (libjpeg-turbo, the host tools), so that
# the same settings reach every object a deliverable is made of.
include_guard(GLOBAL)

# The clone this file belongs to, whichever project includes it.
get_filename_component(VELMARIN_CLONE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The clone's folder enters no output: file names in the debugging
# information and __FILE__ are written relative to the clone (./src/...,
# and ./build/... for what a build tree inside it makes), and so is the
# folder each unit was compiled in (./build/src/...). A debugger run from
# the clone finds the sources there. clang, which would name them relative
# to that folder (./build/src/./src/...), writes the folder as the clone
# itself instead.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${VELMARIN_CLONE_ROOT}=.>"
                    "$<$<COMPILE_LANG_AND_ID:C,Clang>:-fdebug-compilation-dir=.>"
                    "$<$<COMPILE_LANG_AND_ID:CXX,Clang>:-fdebug-compilation-dir=.>")

# A PE header has a field for the link's time, which ld fills in, and a
# checksum that covers it; left at zero, both stay the same.
if(CMAKE_SYSTEM_NAME STREQUAL Windows)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# Folders that `cmake --install` creates get rwxr-xr-x whatever the
# user's umask. (CPack makes the Debian package's folders itself, with the
# umask's modes: `make deb` packages with umask 022.)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# What a project built inside this tree is configured with, to include
# this file in its turn.
set(VELMARIN_REPRODUCIBLE_ARGS -DCMAKE_PROJECT_INCLUDE=${CMAKE_CURRENT_LIST_FILE})

# Every package CPack makes is dated by the commit (CPackReproducible.cmake,
# read by CPack as it packages).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackReproducible.cmake)
set(CPACK_VELMARIN_CLONE_ROOT ${VELMARIN_CLONE_ROOT})
