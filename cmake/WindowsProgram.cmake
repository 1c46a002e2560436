# A Windows program of the project: the wide-character Win32 API, entered
# through wWinMain (or wmain for a console program) by -municode, for
# Windows 10 and later, in the GUI subsystem unless CONSOLE is given, and
# stripped in a release build. The static linking of its runtimes is the
# toolchain's (cmake/toolchains/mingw-w64-x86_64.cmake). MAIN: the program
# is entered through a plain main(), as it is on every platform (the
# program itself then reads no command line of the system's own).
#   velmarin_windows_program(target [CONSOLE] [MAIN])
function(velmarin_windows_program target)
  cmake_parse_arguments(arg "CONSOLE;MAIN" "" "" ${ARGN})
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE _WIN32_WINNT=0x0A00 WINVER=0x0A00
                                               WIN32_LEAN_AND_MEAN NOMINMAX)
  if(NOT arg_MAIN)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:-municode>)
    target_link_options(${target} PRIVATE -municode)
  endif()
  target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
  if(NOT arg_CONSOLE)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON) # -mwindows
  endif()
endfunction()
