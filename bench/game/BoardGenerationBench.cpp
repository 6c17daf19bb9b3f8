// Board generation for every shipped map row and for the hardest feasible row, piece growth
// and the preview on the largest board. Each benchmark times single calls and reports their
// median, 99th percentile and worst case (counters median_us / p99_us / worst_us) besides the mean per
// iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/model/LightingRules.h"
#include "game/model/ObstacleRules.h"
#include "game/model/PieceGrowth.h"
#include "game/model/UT_CommonTool.h"
#include "tables/cfg/Tpl/Map.h"
#include "tools/tables/ObstacleCapacity.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the duration of each call, because the library itself reports only a mean per iteration.
// Call Report once, after the last Time, as it sorts the samples in place.
class Samples {
 public:
  template <class F>
  void Time(F&& f) {
    auto start = Clock::now();
    f();
    // The clock is read before the sample is stored, so growth of the vector does not enter the
    // sample, though it does count in the library's mean.
    m_Us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  void Report(benchmark::State& state) {
    // Without samples there is no element to index below.
    if (m_Us.empty()) return;
    std::sort(m_Us.begin(), m_Us.end());
    // With 200 samples the sorted indices are 100 for the median, 198 for the 99th percentile and
    // 199 for the worst; with a single sample all three are index 0.
    state.counters["median_us"] = m_Us[m_Us.size() / 2];
    // The 99th percentile is the figure to hold: the single worst call is mostly machine noise.
    state.counters["p99_us"] = m_Us[std::min(m_Us.size() - 1, m_Us.size() * 99 / 100)];
    state.counters["worst_us"] = m_Us.back();
  }

 private:
  std::vector<double> m_Us;
};

// Parsed on first use and kept for the process. That first use comes while the benchmarks are
// being registered, because ShippedRows needs the number of rows.
const cfg::Tpl::Map& ShippedMaps() {
  static const cfg::Tpl::Map maps = [] {
    std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/content/TableDatas/TplMap.json");
    std::stringstream text;
    text << in.rdbuf();
    return cfg::Tpl::Map(cfg::Json::parse(text.str()));
  }();
  return maps;
}

void BM_GeneratorMap_Shipped(benchmark::State& state) {
  const auto& row = *ShippedMaps().DataList().at(static_cast<size_t>(state.range(0)));
  Samples samples;
  int failed = 0;
  for (auto _ : state) {
    samples.Time([&] {
      auto result = ObstacleRules::Place(row.Row, row.Col, row.Obstacle);
      failed += !result.Complete;
      benchmark::DoNotOptimize(result);
    });
  }
  samples.Report(state);
  state.counters["failed"] = failed;
  state.SetLabel("Type " + std::to_string(row.Type) + ": " + std::to_string(row.Row) + "x" +
                 std::to_string(row.Col) + ", " + std::to_string(row.Obstacle) + " obstacles");
}

// Adds one argument per table row, so each row is timed and reported as a benchmark of its own.
void ShippedRows(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < ShippedMaps().DataList().size(); ++i) b->Arg(static_cast<int64_t>(i));
}
BENCHMARK(BM_GeneratorMap_Shipped)->Apply(ShippedRows);

// The largest shipped board at the most obstacles the rules admit, and a step below it.
void BM_GeneratorMap_WorstFeasible(benchmark::State& state) {
  // Compares by area. The comparison is strict, so among boards of equal area the first in the
  // table is kept.
  int rows = 0, cols = 0;
  for (const auto& row : ShippedMaps().DataList())
    if (row->Row * row->Col > rows * cols) rows = row->Row, cols = row->Col;
  const int most = *ObstacleCapacity::MaxObstacles(rows, cols);
  // The argument is the distance below the maximum: 0, 4 or 8 obstacles fewer.
  const int obstacles = most - static_cast<int>(state.range(0));
  Samples samples;
  int failed = 0, attempts = 0, runs = 0;
  for (auto _ : state) {
    samples.Time([&] {
      auto result = ObstacleRules::Place(rows, cols, obstacles);
      failed += !result.Complete;
      attempts += result.Attempts;
      ++runs;
    });
  }
  samples.Report(state);
  state.counters["failed"] = failed;
  // An average over the calls: 500 attempts in 200 calls would give 2.5.
  state.counters["boards_per_call"] = runs ? static_cast<double>(attempts) / runs : 0;
  state.SetLabel(std::to_string(rows) + "x" + std::to_string(cols) + ", " + std::to_string(obstacles) +
                 " of at most " + std::to_string(most));
}
// A fixed count makes the 99th percentile the second-slowest of 200 calls.
BENCHMARK(BM_GeneratorMap_WorstFeasible)->Arg(0)->Arg(4)->Arg(8)->Iterations(200);

void BM_GenJigsawUnitData(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Samples samples;
  for (auto _ : state) {
    samples.Time([&] {
      // Creating the generator is part of the timed call, so each sample includes it.
      UT_Random random = UT_CommonTool::NewRandom();
      benchmark::DoNotOptimize(PieceGrowth::Grow(n, random));
    });
  }
  samples.Report(state);
}
BENCHMARK(BM_GenJigsawUnitData)->Arg(1)->Arg(4)->Arg(10)->Arg(20);

void BM_CheckLightMap_LargestBoard(benchmark::State& state) {
  MapGrid board(8, std::vector<int32_t>(8, 0));
  board[2][5] = -1;
  board[6][1] = -1;
  MapGrid piece{{1, 1, 1}, {0, 1, 0}, {0, 1, 1}};
  std::vector<int32_t> lit;
  // Room for all 64 cells of the 8 x 8 board up front, to keep vector growth out of the samples.
  lit.reserve(64);
  int start = 0;
  Samples samples;
  for (auto _ : state) {
    samples.Time([&] { benchmark::DoNotOptimize(LightingRules::Compute(board, start, piece, 7, lit)); });
    // Nine cells on is one row down and one column right. As 9 and 64 share no factor, all 64
    // starts are visited before one repeats: 0, 9, 18, up to 63, then 8.
    start = (start + 9) % 64;
  }
  samples.Report(state);
}
BENCHMARK(BM_CheckLightMap_LargestBoard);

}  // namespace
