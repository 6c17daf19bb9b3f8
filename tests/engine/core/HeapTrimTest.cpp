// Memory a burst of allocations held goes back to the system once it is freed and trimmed,
// though live blocks sit between the freed ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/HeapTrim.h"

namespace {
[[maybe_unused]] size_t ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  const bool ok = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
  std::fclose(f);
  return ok ? static_cast<size_t>(resident) * 4096 : 0;
}
}  // namespace

TEST(HeapTrim, FreedMemoryBetweenLiveBlocksGoesBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
  GTEST_SKIP() << "needs the C library's own allocator";
#else
  engine::heap::Trim();
  EXPECT_FALSE(engine::heap::TrimIfOver(size_t(64) << 20)) << "trimmed with far less free";

  // 24 MB in 16 KB blocks (below the size the allocator maps on its own), every other one
  // freed: 12 MB free in holes between live blocks, none of it at the heap's top.
  std::vector<std::unique_ptr<char[]> > live, freed;
  for (int i = 0; i < 1536; ++i) {
    auto block = std::make_unique<char[]>(16384);
    for (int k = 0; k < 16384; k += 4096) block[k] = 1;  // resident
    (i % 2 ? freed : live).push_back(std::move(block));
  }
  auto last = std::make_unique<char[]>(16384);  // pins the top of the heap
  last[0] = 1;
  freed.clear();
  const size_t before = ResidentBytes();
  EXPECT_GE(engine::heap::FreeBytes(), size_t(10) << 20);
  EXPECT_TRUE(engine::heap::TrimIfOver(engine::heap::kTrimThresholdBytes));
  const size_t after = ResidentBytes();
  EXPECT_GE(before, after + (size_t(8) << 20)) << "resident " << before << " -> " << after;
#endif
}
