/* Counts a program's heap allocations, for scripts/bench:
 *
 *   cc -shared -fPIC -O2 -o count_allocations.so count_allocations.c
 *   COUNT_ALLOCATIONS_TO=FILE LD_PRELOAD=./count_allocations.so PROGRAM ...
 *
 * At exit FILE receives "<allocations> <bytes>": every malloc, calloc,
 * realloc, memalign, aligned_alloc and posix_memalign call of the process
 * (operator new goes through malloc), on all threads.  glibc only: the
 * allocator's own entry points do the work. */
#define _GNU_SOURCE
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

static atomic_ullong calls, bytes;

static void Count(size_t n) {
  atomic_fetch_add_explicit(&calls, 1, memory_order_relaxed);
  atomic_fetch_add_explicit(&bytes, n, memory_order_relaxed);
}

void* malloc(size_t n) {
  Count(n);
  return __libc_malloc(n);
}

void* calloc(size_t k, size_t n) {
  Count(k * n);
  return __libc_calloc(k, n);
}

void* realloc(void* p, size_t n) {
  Count(n);
  return __libc_realloc(p, n);
}

void* memalign(size_t a, size_t n) {
  Count(n);
  return __libc_memalign(a, n);
}

void* aligned_alloc(size_t a, size_t n) {
  Count(n);
  return __libc_memalign(a, n);
}

int posix_memalign(void** p, size_t a, size_t n) {
  Count(n);
  *p = __libc_memalign(a, n);
  return *p == NULL ? 12 /* ENOMEM */ : 0;
}

__attribute__((destructor)) static void Report(void) {
  const char* path = getenv("COUNT_ALLOCATIONS_TO");
  if (path == NULL) return;
  FILE* f = fopen(path, "w");
  if (f == NULL) return;
  fprintf(f, "%llu %llu\n", (unsigned long long)atomic_load(&calls),
          (unsigned long long)atomic_load(&bytes));
  fclose(f);
}
