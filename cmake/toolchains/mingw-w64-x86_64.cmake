# Cross-building for 64-bit Windows with Debian's mingw-w64, in its POSIX
# threads variant (std::thread, std::mutex and the rest on winpthreads):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
#
# Everything is linked statically, the C and C++ runtimes and winpthreads
# included, so that a program imports Windows' own DLLs alone and needs
# none beside it. The entry point (wWinMain through -municode) and the GUI
# subsystem are each program's own (cmake/WindowsProgram.cmake), not set
# here: the checks that libraries configured with this file make link
# plain main() programs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMARIN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMARIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMARIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMARIN_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${VELMARIN_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELMARIN_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${VELMARIN_MINGW_TRIPLET}-strip CACHE FILEPATH "")

# Headers and libraries of the target come from the mingw-w64 tree and the
# build's own (libjpeg-turbo), never from the Linux system; programs that
# run during the build are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${VELMARIN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
