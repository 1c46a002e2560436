// LeakSanitizer's tracer crashing at exit in a single-threaded program.
//
// When a thread first touches a thread-local variable of a library loaded
// with dlopen, glibc mallocs the block for it and the sanitizer runtime
// (its __tls_get_addr interceptor) records where that block is, so that
// the leak check scans it. To find the block's size it guesses the
// layout of an old glibc: a block that starts 16 bytes past a page
// boundary is taken to be preceded by a {size, start} header. Since
// glibc 2.25 there is no such header; the 16 bytes before a malloc'd
// block are AddressSanitizer's own chunk header, so the recorded range is
// garbage, and the leak check at exit reads it: "Tracer caught signal
// 11", "LeakSanitizer has encountered a fatal error", exit code 1.
// Whether a block starts there depends only on how many blocks of its
// size were allocated before, which is why the crash comes and goes.
//
// This program puts the block there on purpose. Usage: lsan_tls_repro [leak]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iterator>

namespace {
void* volatile padding[512]; // reachable from here, so never reported
}

int main(int argc, char** argv)
{
    void* module = dlopen(MODULE_PATH, RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto hold = reinterpret_cast<void* (*)(void*)>(dlsym(module, "Hold"));

    // The module's block is 16 bytes, as are these: each goes into the
    // next 32-byte chunk (16 of header, 16 of block) in address order.
    // Stop when the next chunk starts on a page boundary.
    for (std::size_t i = 0; i < std::size(padding); ++i) {
        padding[i] = std::malloc(16);
        if (reinterpret_cast<std::uintptr_t>(padding[i]) % 4096 == 4096 - 16)
            break;
    }

    // A block that only the module's thread-local variable points to: not
    // a leak, and it must not be reported as one.
    void* kept = std::malloc(100);
    const auto tls = reinterpret_cast<std::uintptr_t>(hold(kept));
    std::printf("thread-local block at %#lx, %lu bytes past a page boundary\n",
                static_cast<unsigned long>(tls), static_cast<unsigned long>(tls % 4096));
    std::fflush(stdout); // the crash ends the process without flushing

    if (argc > 1 && std::strcmp(argv[1], "leak") == 0) {
        void* lost = std::malloc(200); // a real leak: must be reported
        std::printf("leaked %p\n", lost);
    }
    return 0;
}
