#pragma once
// Heap allocations of the whole process so far (every benchmark binary links the counting
// operator new), for benchmarks that report allocations per iteration.
#include <cstdint>

namespace quillet::bench {
uint64_t AllocationCount();
}  // namespace quillet::bench
