/* The same fault in the desktop harness itself, on demand: preloaded, this
   puts the main thread's block for libjpeg's thread-local data 16 bytes
   past a page boundary, where the harness otherwise puts it about once in
   sixty runs. Build and run (see README.md):
     gcc -O1 -fPIC -shared force_harness.c -o force_harness.so -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stdint.h>
#include <stdlib.h>
#include <stdio.h>
typedef struct { unsigned long module, offset; } tls_index;
extern void* __tls_get_addr(tls_index*);
static void* volatile kept[512];
__attribute__((constructor)) static void Force(void)
{
    unsetenv("LD_PRELOAD"); /* not into the programs the harness starts */
    void* jpeg = dlopen("libjpeg.so.62", RTLD_NOW);
    size_t id = 0;
    if (!jpeg || dlinfo(jpeg, RTLD_DI_TLS_MODID, &id) != 0 || !id) { fprintf(stderr, "force: no module\n"); return; }
    for (int i = 0; i < 512; ++i) {
        kept[i] = malloc(8);
        if ((uintptr_t)kept[i] % 4096 == 4096 - 16) break;
    }
    tls_index index = {id, 0};
    void* block = __tls_get_addr(&index);
    fprintf(stderr, "force: libjpeg's block at %p\n", block);
}
