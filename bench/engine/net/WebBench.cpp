// Web request throughput against nginx on loopback: 200 small GETs in flight together,
// completed through the main-thread pump.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/net/Web.h"
// The test fixture that starts nginx; compiled in here since benchmarks do not link the
// test support code.
#include "tests/support/NginxServer.cpp"

namespace {

using namespace std::chrono_literals;

quillet::test::NginxServer& Server() {
  static quillet::test::NginxServer* server = [] {
    auto* s = new quillet::test::NginxServer();
    if (s->Start()) s->WriteFile("small.json", R"({"ok":true,"n":12345})");
    return s;
  }();
  return *server;
}

void BM_200SmallGets(benchmark::State& state) {
  auto& server = Server();
  if (!server.Running()) {
    state.SkipWithError("nginx did not start");
    return;
  }
  const std::string url = server.Url("/small.json");
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<engine::WebOperation> ops;
    ops.reserve(count);
    for (int i = 0; i < count; ++i) {
      engine::WebRequest r;
      r.m_Url = url;
      ops.push_back(engine::Web::Send(std::move(r)));
    }
    for (auto& op : ops)
      if (!engine::Web::RunUntilDone(op, 30s) || !op.Response()->IsSuccess())
        state.SkipWithError("a request failed");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_200SmallGets)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SequentialSmallGet(benchmark::State& state) {
  auto& server = Server();
  if (!server.Running()) {
    state.SkipWithError("nginx did not start");
    return;
  }
  const std::string url = server.Url("/small.json");
  for (auto _ : state) {
    engine::WebRequest r;
    r.m_Url = url;
    auto op = engine::Web::Send(std::move(r));
    engine::Web::RunUntilDone(op, 10s);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequentialSmallGet)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
