/*
 * Asks glibc how much freed memory it holds and makes it give pages back; other C libraries are
 * left alone.
 */
#include "engine/core/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::heap {

size_t FreeBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return info.fordblks;
#else
  return 0;
#endif
}

bool Trim() {
#if defined(__GLIBC__)
  malloc_trim(0);
  return true;
#else
  return false;
#endif
}

// Where FreeBytes can only return 0, this never trims, since 0 exceeds no threshold.
bool TrimIfOver(size_t threshold) { return FreeBytes() > threshold && Trim(); }

}  // namespace engine::heap
