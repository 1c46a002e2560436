// The sanitized build's defaults for the harness, whatever ASAN_OPTIONS
// says besides. The sanitizer runtime (clang 14's, like GCC 12's libasan)
// misreads where glibc 2.36 keeps the thread-local data of a library
// loaded with dlopen (Qt's JPEG plugin loads libjpeg, which has some)
// and, now and then, the leak check at exit dies scanning garbage after
// every test has passed; without its __tls_get_addr interceptor it still
// reaches that data through glibc's own table. tests/lsan_repro shows
// the fault.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
