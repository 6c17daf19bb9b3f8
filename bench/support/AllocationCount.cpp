/*
 * Routes the program's global new and delete through malloc and free, counting successful and
 * failed requests alike.
 */
#include "bench/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_Allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  // A zero-size new must return a usable pointer, while malloc(0) may return null.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

uint64_t quillet::bench::AllocationCount() { return g_Allocations.load(std::memory_order_relaxed); }
