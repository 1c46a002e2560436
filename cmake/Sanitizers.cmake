# VELMARIN_SANITIZE=ON builds everything with AddressSanitizer (leak
# detection included) and UndefinedBehaviorSanitizer; any undefined
# behaviour ends the process, so a test that meets one fails. `make test`
# runs the suite a second time built this way.
option(VELMARIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELMARIN_SANITIZE)
  set(velmarin_sanitizers -fsanitize=address,undefined)
  add_compile_options(${velmarin_sanitizers} -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(${velmarin_sanitizers})
  # Lighter code than the release build's: the sanitizers check the same
  # at -O1, which compiles in far less time, and a report's stacks need
  # only the line tables of the debug information.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-O1> $<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

# With clang the sanitized tree also builds the fuzzers (fuzz/), on the
# same toolkit, which then carries their coverage instrumentation.
set(VELMARIN_FUZZERS OFF)
if(VELMARIN_SANITIZE AND VELMARIN_TESTS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(VELMARIN_FUZZERS ON)
endif()
