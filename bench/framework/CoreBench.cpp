// Event dispatch, timer tick, entity and pool costs of the framework core.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Entity.h"
#include "framework/core/Orv_Mod_Timer.h"
#include "framework/core/Orv_PoolItem.h"

using namespace Orv_Runtime;

namespace {
// The benchmark library may call a function several times and several benchmarks share the one Orv
// instance, so it is initialised on the first call only.
void BringUp() {
  static bool up = false;
  if (up) return;
  up = true;
  Orv::Instance()->Initialize(nullptr);
}

// A listener that only counts, keeping the handler's own cost small beside the dispatch. The name
// in the handler table must equal the id passed to Call, or nothing is counted.
struct Counter : IOrv_EventHandler {
  ORV_EVENT_HANDLERS(Counter, ORV_EVENT_HANDLE("EventCheckJigsawUnitInMap", OnEventCheckJigsawUnitInMap))
  void OnEventCheckJigsawUnitInMap(const Orv_ObjectPtr&) { ++m_Count; }
  uint64_t m_Count = 0;
};

// Call it after the timing loop, with a count read just before that loop; setup allocations then
// stay out of the average.
void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(quillet::bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

void BM_EventCall(benchmark::State& state) {
  BringUp();
  // Sized once and never grown: the event module is given the addresses of the elements, which a
  // reallocation would change.
  std::vector<Counter> listeners(static_cast<size_t>(state.range(0)));
  for (auto& l : listeners) Orv::Event->Add(&l);
  // Built outside the loop, so the allocation for its 25 characters is not charged to the calls.
  const std::string id = "EventCheckJigsawUnitInMap";  // longer than the small-string buffer
  const uint64_t before = quillet::bench::AllocationCount();
  for (auto _ : state) Orv::Event->Call(id);
  ReportAllocations(state, before);
  // Must happen before the vector is destroyed, since the listeners were registered by address.
  for (auto& l : listeners) Orv::Event->Remove(&l);
  benchmark::DoNotOptimize(listeners.front().m_Count);
}
BENCHMARK(BM_EventCall)->Arg(1)->Arg(10)->Arg(100);

// The same calls through a plain vector of std::function, for comparison.
void BM_PlainFunctionLoop(benchmark::State& state) {
  std::vector<Counter> listeners(static_cast<size_t>(state.range(0)));
  std::vector<std::function<void(const Orv_ObjectPtr&)>> calls;
  for (auto& l : listeners)
    calls.emplace_back([&l](const Orv_ObjectPtr& d) { l.OnEventCheckJigsawUnitInMap(d); });
  const Orv_ObjectPtr data;
  for (auto _ : state) {
    for (auto& c : calls) c(data);
    // Makes the compiler treat the counters as observed, so the increments cannot be merged or
    // dropped across iterations.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front().m_Count);
}
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

void BM_TimerTick10k(benchmark::State& state) {
  BringUp();
  std::vector<std::shared_ptr<Orv_Timer>> timers;
  uint64_t fired = 0;
  // Intervals run from 0.5 to 1.499 seconds in steps of a millisecond, with ten timers sharing
  // each.
  for (int i = 0; i < 10000; ++i) {
    // Intervals spread so that some fire on most ticks (repeating: no allocation when they do).
    auto t = Orv::Timer->GetTimer(
        0.5f + 0.001f * static_cast<float>(i % 1000), false, [&fired] { ++fired; }, false);
    t->Start();
    timers.push_back(t);
  }
  Orv::Timer->Running(0.016f, 0.016f);  // they join the running set
  const uint64_t before = quillet::bench::AllocationCount();
  for (auto _ : state) Orv::Timer->Running(0.016f, 0.016f);
  ReportAllocations(state, before);
  // The callbacks hold a reference to the local fired, so every timer has to be stopped before
  // this function returns.
  for (auto& t : timers) t->Stop();
  Orv::Timer->Running(0.016f, 0.016f);
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_TimerTick10k)->Unit(benchmark::kMicrosecond);

void BM_EntityCreateDispose(benchmark::State& state) {
  BringUp();
  for (auto _ : state) {
    auto e = Orv_Entity::Create(nullptr);
    e->Dispose();
    benchmark::DoNotOptimize(e.get());
  }
}
BENCHMARK(BM_EntityCreateDispose);

// Clear undoes the one change the benchmark makes to an item.
struct Item : Orv_PoolItem {
  int value = 0;
  void Clear() override { value = 0; }
};

void BM_PoolGetBack(benchmark::State& state) {
  BringUp();
  for (auto _ : state) {
    auto item = Orv::Pool->Get<Item>();
    item->value = 1;
    item->BackPool();
    // The local pointer still holds the item after BackPool, so its address can be read here.
    benchmark::DoNotOptimize(item.get());
  }
}
BENCHMARK(BM_PoolGetBack);
}  // namespace
