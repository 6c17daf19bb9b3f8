// Costs of the engine core's per-frame work: the component update sweep, the frame-task
// step and the world-matrix cache of a deep UI tree.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Ticker : Component {
  int m_Count = 0;
  void Update() override { ++m_Count; }
};
struct Passive : Component {
  bool WantsUpdate() const override { return false; }
};

// A board-like tree: a root, 8 rows of 8 cells, each cell with a ticking and a passive part.
GameObjectPtr BuildBoard() {
  auto root = GameObject::Create("Board");
  for (int r = 0; r < 8; ++r) {
    auto row = GameObject::Create("row", root->transform());
    for (int c = 0; c < 8; ++c) {
      auto cell = GameObject::Create("cell", row->transform());
      cell->AddComponent<Ticker>();
      cell->AddComponent<Passive>();
    }
  }
  return root;
}
}  // namespace

static void BM_UpdateSweep64Cells(benchmark::State& state) {
  auto board = BuildBoard();
  World::Instance().UpdateComponents();  // the walk's buffers grow once
  const uint64_t before = quillet::bench::AllocationCount();
  for (auto _ : state) World::Instance().UpdateComponents();
  state.counters["allocs/sweep"] =
      double(quillet::bench::AllocationCount() - before) / double(state.iterations());
  World::Instance().Clear();
}
BENCHMARK(BM_UpdateSweep64Cells);

static void BM_TaskStep100Waiting(benchmark::State& state) {
  bool never = false;
  auto wait = [&]() -> Task { co_await WaitUntil([&] { return never; }); };
  for (int i = 0; i < 100; ++i) Tasks::Start(wait());
  for (auto _ : state) Tasks::Step();
  Tasks::Clear();
}
BENCHMARK(BM_TaskStep100Waiting);

static void BM_WorldPositionAfterRootMove(benchmark::State& state) {
  auto board = BuildBoard();
  Transform* leaf = board->transform()->GetChild(7)->GetChild(7);
  float x = 0;
  for (auto _ : state) {
    board->transform()->SetLocalPosition({x += 1, 0, 0});
    benchmark::DoNotOptimize(leaf->position());
  }
  World::Instance().Clear();
}
BENCHMARK(BM_WorldPositionAfterRootMove);
