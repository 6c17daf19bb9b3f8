// Preloaded into the game to time its first presented frame: prints the wall clock (ms)
// of the first SDL_RenderPresent on stderr. Used by first-present.sh only.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  static int presented;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (!presented++) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    fprintf(stderr, "first-present %lld\n", t.tv_sec * 1000LL + t.tv_nsec / 1000000);
  }
}
