// A library with a thread-local variable of its own. Loaded with dlopen,
// its thread-local block is not in the static TLS area: glibc allocates
// it with malloc when a thread first touches the variable.
thread_local void* held[2];

extern "C" void* Hold(void* block)
{
    held[0] = block;
    return &held;
}
