/* Linked into a build compiled with -finstrument-functions: records each
 * function of the program the first time it runs, in that order, and
 * writes the list (offsets from the start of the program's image, one hex
 * number a line) to the file named by QUORVEL_FIRST_CALLS when the
 * program is told to stop with SIGTERM.  Nothing here is instrumented. */
#define _GNU_SOURCE
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <fcntl.h>
#include <unistd.h>

#define NO_TRACE __attribute__((no_instrument_function))
#define CAPACITY 65536 /* a power of two, well above the program's functions */

extern char __executable_start;
static uintptr_t seen[CAPACITY];
static uintptr_t order[CAPACITY];
static size_t count;

NO_TRACE void __cyg_profile_func_enter(void* fn, void* site) {
  (void)site;
  uintptr_t key = (uintptr_t)fn;
  size_t slot = (key >> 4) & (CAPACITY - 1);
  while (seen[slot] != 0) {
    if (seen[slot] == key) return;
    slot = (slot + 1) & (CAPACITY - 1);
  }
  if (count >= CAPACITY / 2) return;
  seen[slot] = key;
  order[count++] = key;
}

NO_TRACE void __cyg_profile_func_exit(void* fn, void* site) {
  (void)fn;
  (void)site;
}

NO_TRACE static void Write(int sig) {
  (void)sig;
  const char* path = getenv("QUORVEL_FIRST_CALLS");
  int fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  if (fd >= 0) {
    for (size_t i = 0; i < count; ++i) {
      char line[24];
      int n = 0;
      uintptr_t v = order[i] - (uintptr_t)&__executable_start;
      char digits[20];
      int k = 0;
      do {
        digits[k++] = "0123456789abcdef"[v & 15];
        v >>= 4;
      } while (v != 0);
      while (k > 0) line[n++] = digits[--k];
      line[n++] = '\n';
      if (write(fd, line, (size_t)n) != n) break;
    }
    close(fd);
  }
  _exit(0);
}

NO_TRACE __attribute__((constructor)) static void Install(void) { signal(SIGTERM, Write); }
