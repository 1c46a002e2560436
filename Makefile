# The two set-up commands: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
# Most tests spend their time waiting (on a child process, the wait
# dialog's timer), so two run side by side per core; those that keep a
# core busy (the fuzzers) or bring a whole desktop of their own count
# double (their PROCESSORS).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
# clang builds the program, the suite and, in the sanitized tree, the
# fuzzers (libFuzzer is clang's); it compiles this code in well under
# two thirds of g++'s time, sanitized code in about half.
COMPILER ?= clang++
CONFIGURE = cmake -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(COMPILER)
# The suite's second run, built with AddressSanitizer and UBSan.
ASAN_BUILD ?= $(BUILD)-asan
# Leaks are findings, except those of system libraries that keep their
# caches until the process ends (tests/lsan.supp), which needs the full
# allocation stacks; any undefined behaviour ends the test that meets it.
# intercept_tls_get_addr=0: libasan's record of the thread-local blocks of
# libraries loaded with dlopen misreads glibc 2.36's, and the leak check
# at exit then now and then dies scanning garbage (tests/lsan_repro); the
# check finds what those blocks hold without it.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test build configure clean

run: configure
	cmake --build $(BUILD) --target velmarin -j $(JOBS)
	$(BUILD)/src/velmarin

# Each run's test times, for the table of the slowest at the end.
RESULTS = Testing/results.xml

test:
	scripts/install-deps test
	$(CONFIGURE) -B $(BUILD) -DVELMARIN_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) \
	      --output-junit $(abspath $(BUILD))/$(RESULTS)
	$(CONFIGURE) -B $(ASAN_BUILD) -DVELMARIN_TESTS=ON -DVELMARIN_SANITIZE=ON
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(TEST_JOBS) \
	      --output-junit $(abspath $(ASAN_BUILD))/$(RESULTS)
	@cmake -DRUNS="plain=$(abspath $(BUILD))/$(RESULTS) sanitized=$(abspath $(ASAN_BUILD))/$(RESULTS)" \
	       -P cmake/SlowestTests.cmake

configure:
	scripts/install-deps run
	$(CONFIGURE) -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
