/* The functions a run of zquad enters, and how often, for scripts/count-calls.
 *
 * Linked into a program built with -finstrument-functions, which calls
 * __cyg_profile_func_enter on entry to each of its functions. Each distinct
 * address is counted in a fixed table (no allocation, so that the tracer
 * changes nothing the program itself allocates), and at exit the table is
 * written to the file ZQUAD_CALLS_OUT names, one "OFFSET ENTRIES" line per
 * function, OFFSET in hexadecimal from the program's first byte, which nm and
 * addr2line resolve once the link address of __executable_start is added. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define TRACER __attribute__((no_instrument_function))
#define SLOTS (1u << 16) /* many times the program's functions: probes stay short */

struct slot {
  uintptr_t address;
  unsigned long long entries;
};

static struct slot slots[SLOTS];
static int overflowed;

/* The linker's name for where the program's image starts in memory. */
extern const char __executable_start[];

TRACER static size_t first_slot(uintptr_t address) { return (size_t)((address >> 2) * 2654435761u) & (SLOTS - 1); }

TRACER void __cyg_profile_func_enter(void *function, void *caller) {
  (void)caller;
  const uintptr_t address = (uintptr_t)function;
  size_t index = first_slot(address);
  for (size_t probe = 0; probe < SLOTS; ++probe) {
    struct slot *slot = &slots[index];
    if (slot->address == address || slot->address == 0) {
      slot->address = address;
      ++slot->entries;
      return;
    }
    index = (index + 1) & (SLOTS - 1);
  }
  overflowed = 1;
}

TRACER void __cyg_profile_func_exit(void *function, void *caller) {
  (void)function;
  (void)caller;
}

TRACER static void write_out(void) {
  const char *path = getenv("ZQUAD_CALLS_OUT");
  if (path == NULL) return;
  FILE *out = fopen(path, "w");
  if (out == NULL) {
    perror(path);
    return;
  }
  for (size_t index = 0; index < SLOTS; ++index) {
    if (slots[index].address == 0) continue;
    fprintf(out, "%jx %llu\n", (uintmax_t)(slots[index].address - (uintptr_t)__executable_start), slots[index].entries);
  }
  if (overflowed) fputs("overflowed\n", out);
  if (fclose(out) != 0) perror(path);
}

/* Registered before main, so that it runs after the exit handlers and static
 * destructors of everything main starts, whose calls it then counts. */
TRACER __attribute__((constructor)) static void start(void) { atexit(write_out); }
