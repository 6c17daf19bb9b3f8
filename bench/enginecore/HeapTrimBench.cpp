// What the application's heap check costs every few seconds, and a trim after a burst of
// allocations was let go (a screen closed), on a heap holding what a game screen holds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/HeapTrim.h"

namespace {
// About the game's live heap: blocks of many sizes, 9 MB in all.
struct LiveHeap {
  std::vector<std::unique_ptr<char[]>> blocks;
  LiveHeap() {
    size_t held = 0;
    for (size_t i = 0; held < (size_t(9) << 20); ++i) {
      const size_t n = 32 + (i * 7919) % 60000;
      blocks.emplace_back(new char[n]);
      blocks.back()[0] = 1;
      held += n;
    }
  }
};

// 4 MB in blocks, every other one freed: the free space is scattered between live blocks.
std::vector<std::unique_ptr<char[]>> Burst() {
  std::vector<std::unique_ptr<char[]>> kept;
  std::vector<std::unique_ptr<char[]>> all;
  for (size_t held = 0; held < (size_t(4) << 20); held += 16384) {
    all.emplace_back(new char[16384]);
    all.back()[0] = 1;
  }
  for (size_t i = 0; i < all.size(); i += 2) kept.push_back(std::move(all[i]));
  return kept;
}

void BM_HeapCheck(benchmark::State& state) {
  static LiveHeap live;
  engine::heap::Trim();
  for (auto _ : state) benchmark::DoNotOptimize(engine::heap::TrimIfOver(engine::heap::kTrimThresholdBytes));
}
BENCHMARK(BM_HeapCheck)->Unit(benchmark::kMicrosecond);

void BM_HeapTrimAfterBurst(benchmark::State& state) {
  static LiveHeap live;
  for (auto _ : state) {
    state.PauseTiming();
    auto kept = Burst();
    state.ResumeTiming();
    benchmark::DoNotOptimize(engine::heap::TrimIfOver(engine::heap::kTrimThresholdBytes));
    state.PauseTiming();
    kept.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeapTrimAfterBurst)->Unit(benchmark::kMicrosecond);
}  // namespace
