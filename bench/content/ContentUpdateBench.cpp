// A full content update of the shipped content from a content store on loopback: an
// application that has only its tables installed downloads every other bundle of the
// packed content (catalog check, catalog download, missing list, size, bundle downloads).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "boot/AddressMgr.h"
#include "boot/BootMainConfig.h"
#include "boot/BundleMgr.h"
#include "boot/ContentUpdate.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/World.h"
#include "engine/net/RemoteCatalog.h"
#include "engine/net/Web.h"
// The test fixture that starts nginx; compiled in here since benchmarks do not link the
// test support code.
#include "tests/support/NginxServer.cpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Prepares both ends of the update inside the nginx server's directory: a store published from the
// shipped packed content, and an application folder packed from the table data alone. The
// constructor stops at the first step that fails, leaving ok false and the reason in error.
struct Setup {
  quillet::test::NginxServer server;
  std::string app, data, error;
  bool ok = false;

  Setup() {
    const fs::path shipped = fs::path(QUILLET_BINARY_DIR) / "content-packed";
    const fs::path tool = fs::path(QUILLET_BINARY_DIR) / "quillet-pack";
    if (!fs::exists(shipped / "catalog.json") || !fs::exists(tool)) {
      error = "needs the packed content and quillet-pack of this build";
      return;
    }
    if (!server.Start()) {
      error = server.LastError();
      return;
    }
    const fs::path dir = server.Dir();
    fs::create_directories(dir / "src");
    fs::copy(fs::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas", dir / "src" / "TableDatas",
             fs::copy_options::recursive);
    app = (dir / "app").string();
    data = (dir / "data").string();
    const std::string cmd = tool.string() + " -q " + (dir / "src").string() + " " + app;
    // The store is published only if the pack command exits with 0. A failed command leaves error
    // empty, which is why a general message is filled in below.
    if (std::system(cmd.c_str()) != 0 ||
        !engine::PublishContentStore(shipped.string(), server.Root(), "https://cdn.example/quillet",
                                     &error)) {
      if (error.empty()) error = "packing failed";
      return;
    }
    ok = true;
  }
};

void BM_FullContentUpdate(benchmark::State& state) {
  // Static, so packing and publishing happen once however often the benchmark library calls this
  // function.
  static Setup setup;
  if (!setup.ok) {
    state.SkipWithError(setup.error.c_str());
    return;
  }
  engine::Console::SetInfoEnabled(false);
  engine::AppInfo::SetContentPath(setup.app);
  engine::BuiltinResources::SetRoot(setup.app);
  BootMainConfig::OssResDownloadUrl = setup.server.BaseUrl();
  ContentUpdate::s_AutoConfirm = true;
  int64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Bundles downloaded by the previous iteration must go, and the singletons that may remember
    // them are reset, or later iterations would have less to download. The timer is paused
    // meanwhile.
    fs::remove_all(setup.data);
    engine::AppInfo::SetPersistentDataPath(setup.data);
    engine::ContentCatalog::Instance().Reset();
    engine::World::Instance().Clear();
    BundleMgr::ResetInstance();
    BundleMgr::Instance().Initialize();
    state.ResumeTiming();

    // Set by the innermost callback: the update task is started only when DoInit calls back, and
    // done turns true when that task finishes.
    bool done = false;
    auto& address = Res::AddressMgr::Instance();
    engine::Tasks::Start(
        address.DoInit([&] { engine::Tasks::Start(ContentUpdate::Run([&] { done = true; })); }));
    // Bounds the hand-driven frame loop below, so that an update which never finishes cannot hang
    // the benchmark.
    const auto until = std::chrono::steady_clock::now() + 120s;
    while (!done && std::chrono::steady_clock::now() < until) {
      engine::Web::WaitForCompletion(1ms);
      engine::Web::Pump();
      engine::ContentCatalog::Instance().Update();
      engine::Tasks::Step();
    }
    if (ContentUpdate::LastOutcome() != ContentUpdate::Outcome::Downloaded) {
      state.SkipWithError(ContentUpdate::ToString(ContentUpdate::LastOutcome()));
      break;
    }
    bytes = ContentUpdate::LastDownloadBytes();
  }
  // The size from the last iteration stands for all of them, which holds because each one starts
  // from the same emptied state.
  state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.SetBytesProcessed(state.iterations() * bytes);
}
// Wall-clock time is used because much of an update is spent waiting for the server, which this
// thread's CPU time would not show.
BENCHMARK(BM_FullContentUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
