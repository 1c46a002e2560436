# The set-up commands: `make run`, `make test`, `make deb` and `make windows`.
BUILD ?= build
JOBS  ?= $(shell nproc)
# Most tests spend their time waiting (on a child process, the wait
# dialog's timer), so two run side by side per core, and two more on top
# of those; those that keep a core busy (the fuzzers) or bring a whole
# desktop of their own count double (their PROCESSORS). On two cores, so
# three desktops run at once: four kept the cores idle for nearly half of
# the run.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 + 2 )))
# clang builds the program, the suite and, in the sanitized tree, the
# fuzzers (libFuzzer is clang's); it compiles this code in well under
# two thirds of g++'s time, sanitized code in about half.
COMPILER ?= clang++
CONFIGURE = cmake -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(COMPILER)
# The suite's second run, built with AddressSanitizer and UBSan.
ASAN_BUILD ?= $(BUILD)-asan
# Leaks are findings, except those of system libraries that keep their
# caches until the process ends (tests/lsan.supp); any undefined
# behaviour ends the test that meets it. The screen reader tests, whose
# suppressions need whole allocation stacks, ask for the slow unwinder
# themselves (tests/desktop/CMakeLists.txt); the rest run with the fast
# one, several times quicker where a test allocates a lot.
# intercept_tls_get_addr=0: libasan's record of the thread-local blocks of
# libraries loaded with dlopen misreads glibc 2.36's, and the leak check
# at exit then now and then dies scanning garbage (tests/lsan_repro); the
# check finds what those blocks hold without it.
SANITIZER_OPTIONS = ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The Windows build, cross-compiled with mingw-w64: its programs, and the
# zip a Windows user downloads. `make test` builds the same tree and runs
# its programs under Wine.
WINDOWS_BUILD ?= $(BUILD)-windows
WINDOWS_CONFIGURE = cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/mingw-w64-x86_64.cmake

# `make test-under-load`: the same suite on a busy machine, beside
# stress-ng's CPU workers (scripts/beside-load), by default one for each
# core the suite may run on, each keeping its core wholly busy.
LOAD_WORKERS ?= $(shell nproc)
LOAD_PERCENT ?= 100

# The web build, cross-compiled with emscripten: the page, its site and
# the zip a host serves. `make test` builds the same tree, with the test
# builds of the page, and tests it in headless Chromium.
WEB_BUILD ?= $(BUILD)-web
WEB_CONFIGURE = cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/emscripten.cmake

.PHONY: run test test-under-load build configure deb windows web reproducible-check clean

run: configure
	cmake --build $(BUILD) --target velmarin -j $(JOBS)
	$(BUILD)/src/velmarin

# Both trees, the sanitized one built while the plain one's tests run,
# then the ten slowest tests of both runs (scripts/run-suite).
test:
	scripts/install-deps test
	BUILD=$(BUILD) ASAN_BUILD=$(ASAN_BUILD) WINDOWS_BUILD=$(WINDOWS_BUILD) WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) \
	TEST_JOBS=$(TEST_JOBS) CONFIGURE="$(CONFIGURE)" WINDOWS_CONFIGURE="$(WINDOWS_CONFIGURE)" \
	WEB_CONFIGURE="$(WEB_CONFIGURE)" \
	SANITIZER_OPTIONS="$(SANITIZER_OPTIONS)" scripts/run-suite

test-under-load:
	scripts/install-deps test
	LOAD_WORKERS=$(LOAD_WORKERS) LOAD_PERCENT=$(LOAD_PERCENT) scripts/beside-load $(MAKE) test

configure:
	scripts/install-deps run
	$(CONFIGURE) -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# libjpeg-turbo from Debian's source package, built once per tree, then
# the programs, then velmarin-<version>-windows-x64.zip in $(WINDOWS_BUILD).
windows:
	scripts/install-deps windows
	$(WINDOWS_CONFIGURE)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cmake --build $(WINDOWS_BUILD) --target package

# libjpeg-turbo from Debian's source package, built once per tree, then
# the page into $(WEB_BUILD)/site/ and velmarin-<version>-web.zip.
web:
	scripts/install-deps web
	$(WEB_CONFIGURE)
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The Debian package, velmarin_<version>-1_<arch>.deb in $(BUILD)
# (packaging/README.md). CPack gives the folders it makes in the package,
# and the package's own parts, the modes the umask leaves them: with 022,
# whoever packages gets the same bytes.
deb:
	scripts/install-deps deb
	$(CONFIGURE) -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && umask 022 && cpack -G DEB

# The deliverables built twice, from two fresh clones of the last commit,
# and compared (docs/reproducible-builds.md). Slow: not part of `make test`.
reproducible-check:
	JOBS=$(JOBS) scripts/check-reproducible

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD)
