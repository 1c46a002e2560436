#!/bin/sh
# Builds the program with AddressSanitizer and runs it three ways.
# Not part of the suite: it shows a fault of the sanitizer runtime.
#   run.sh [dir]                  with clang++, as the suite is built
#   CXX=g++ run.sh [dir]          with GCC's runtime, which has it too
set -u
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-/tmp/lsan_tls_repro}
mkdir -p "$out"
cxx=${CXX:-clang++}
"$cxx" -std=c++17 -O1 -g -fPIC -shared "$here/tls_module.cpp" -o "$out/libtls_module.so" &&
"$cxx" -std=c++17 -O1 -g -fsanitize=address -fno-omit-frame-pointer -DMODULE_PATH="\"$out/libtls_module.so\"" \
    "$here/main.cpp" -o "$out/lsan_tls_repro" -ldl || exit 2

try() {
    echo "== ASAN_OPTIONS=$1 $2"
    ASAN_OPTIONS=$1 "$out/lsan_tls_repro" $2 2>&1 |
        grep -E 'thread-local block|Tracer caught|fatal error|SUMMARY|Direct leak'
    echo "exit code $(ASAN_OPTIONS=$1 "$out/lsan_tls_repro" $2 >/dev/null 2>&1; echo $?)"
}
try detect_leaks=1 ""
try detect_leaks=1:intercept_tls_get_addr=0 ""
try detect_leaks=1:intercept_tls_get_addr=0 leak
