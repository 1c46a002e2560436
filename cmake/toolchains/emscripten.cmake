# Cross-building for the web with Debian's emscripten (WebAssembly and
# the JavaScript that loads it), offline, with its ready-built system
# libraries:
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake
#
# The compilers are emscripten's own, called through cmake/toolchains/
# emscripten/, which runs them with Debian's Python and node modules.
# Programs that configure checks run (try_run) go to Debian's node, with
# its own fetch turned off: emscripten 3.1.6's loader takes a file path
# for a URL under a node that has one ("Failed to parse URL"), and
# libjpeg-turbo's configuration then cannot tell the word size.
set(velmarin_emscripten_tools ${CMAKE_CURRENT_LIST_DIR}/emscripten)
set(CMAKE_C_COMPILER ${velmarin_emscripten_tools}/emcc)
set(CMAKE_CXX_COMPILER ${velmarin_emscripten_tools}/em++)
set(CMAKE_AR ${velmarin_emscripten_tools}/emar CACHE FILEPATH "")
set(CMAKE_RANLIB ${velmarin_emscripten_tools}/emranlib CACHE FILEPATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch CACHE STRING "")
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
