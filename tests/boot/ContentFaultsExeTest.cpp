// The content update of the real game against stores that fail: the quillet executable,
// headless, a hostile store on loopback, and what every later start makes of it. Each start
// must reach the start screen: on the new content once the update is whole, else on the
// content it ran before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/net/RemoteCatalog.h"
#include "support/GameProcess.h"
#include "support/HostileStore.h"
#include "support/TestFiles.h"

using namespace std::chrono_literals;
using quillet::test::GameProcess;
using quillet::test::HostileStore;
using Fault = HostileStore::Fault;
namespace fs = std::filesystem;

namespace {

using quillet::test::kStartScreen;

using quillet::test::Read;
using quillet::test::Write;

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = Read(file);
  ASSERT_NE(text.find(from), std::string::npos) << file;
  text.replace(text.find(from), from.size(), to);
  Write(file, text);
}

bool Run(const std::string& command) { return std::system((command + " > /dev/null").c_str()) == 0; }

// Editions 2 and 3 of the shipped content, each published into a store folder of its own.
// Edition 2 changes a language text and the start screen's title (the table bundle and the
// start screen's bundle); edition 3 changes both again.
struct Editions {
  fs::path m_Dir;
  fs::path Store(int edition) const { return m_Dir / ("store" + std::to_string(edition)); }
  std::string BundleOf(int edition, const std::string& base) const {
    const auto catalog = engine::ParseCatalog(Read(Store(edition) / "catalog_168.json"));
    for (const auto& b : catalog.Bundles)
      if (b.Options.BundleName == base) return b.Name;
    return "";
  }
  // Rewrites a published catalog (and its hash) with `edit`.
  static void Rewrite(const fs::path& store, const std::function<void(nlohmann::json&)>& edit) {
    auto json = nlohmann::json::parse(Read(store / "catalog_168.json"));
    edit(json);
    const std::string text = json.dump(1);
    Write(store / "catalog_168.json", text);
    Write(store / "catalog_168.hash", engine::Md5HexOf(text));
  }

  static const Editions& Get() {
    static Editions* e = [] {
      auto* made = new Editions;
      made->m_Dir = fs::temp_directory_path() / ("quillet-editions-" + std::to_string(::getpid()));
      fs::remove_all(made->m_Dir);
      fs::create_directories(made->m_Dir);
      static fs::path cleanup = made->m_Dir;
      std::atexit([] {
        std::error_code ec;
        fs::remove_all(cleanup, ec);
      });
      const fs::path tool = fs::path(QUILLET_BINARY_DIR) / "quillet-pack";
      for (int edition : {2, 3}) {
        const fs::path src = made->m_Dir / ("src" + std::to_string(edition));
        fs::copy(fs::path(QUILLET_SOURCE_DIR) / "content", src, fs::copy_options::recursive);
        Replace(src / "TableDatas" / "TplLanguage.json", R"("English": "Bonus")",
                edition == 2 ? R"("English": "Reward")" : R"("English": "Prize")");
        fs::copy_file(
            src / "Windows" / (edition == 2 ? "Game/Textures/GameBg.png" : "Game/Textures/SettlementBg.png"),
            src / "Windows" / "Start" / "Textures" / "Title_zh.png", fs::copy_options::overwrite_existing);
        const fs::path packed = made->m_Dir / ("packed" + std::to_string(edition));
        if (!Run(tool.string() + " -q --res-version " + std::to_string(edition) + " " + src.string() + " " +
                 packed.string()) ||
            !Run(tool.string() + " publish " + packed.string() + " " + made->Store(edition).string() +
                 " https://cdn.example/quillet"))
          ADD_FAILURE() << "cannot pack or publish edition " << edition;
      }
      return made;
    }();
    return *e;
  }
};

struct Start {
  bool m_Reached = false;
  std::string m_Out;
  double m_Seconds = 0;
};

std::vector<std::string> GameArgs(const fs::path& data, const std::string& store,
                                  std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--headless", "--verbose",  "--fixed-dt",
                                "0.0166667",  "--data-dir", data.string()};
  if (std::find(extra.begin(), extra.end(), "--frames") == extra.end())
    args.insert(args.end(), {"--frames", quillet::test::kFramesUntilKilled});
  if (!store.empty()) {
    args.push_back("--content-url");
    args.push_back(store);
  }
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Starts the game and waits for its start screen (then stops it).
Start StartGame(const fs::path& data, const std::string& store, std::vector<std::string> extra = {},
                std::chrono::milliseconds deadline = 60s) {
  const auto t0 = std::chrono::steady_clock::now();
  GameProcess game(GameArgs(data, store, std::move(extra)));
  Start s;
  s.m_Reached = game.WaitFor(kStartScreen, deadline);
  s.m_Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  game.Kill();
  game.Reap();
  s.m_Out = game.Output();
  return s;
}

bool Has(const Start& s, const std::string& text) { return s.m_Out.find(text) != std::string::npos; }

// The edition a start ran on, from its log.
int EditionOf(const Start& s) {
  for (int e : {3, 2})
    if (Has(s, "content version " + std::to_string(e)) ||
        Has(s, "up to date (version " + std::to_string(e) + ")") ||
        Has(s, "using the content downloaded earlier (version " + std::to_string(e) + ")"))
      return e;
  return 1;
}

class ContentFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path tool = fs::path(QUILLET_BINARY_DIR) / "quillet-pack";
    if (!fs::exists(QUILLET_EXE) || !fs::exists(tool)) GTEST_SKIP() << "needs quillet and quillet-pack";
    m_Editions = &Editions::Get();
    m_Dir = m_Editions->m_Dir / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  // A store serving a copy of an edition's folder (so that faults may edit it).
  std::unique_ptr<HostileStore> Serve(int edition, const std::string& name) {
    const fs::path root = m_Dir / name;
    fs::copy(m_Editions->Store(edition), root, fs::copy_options::recursive);
    auto store = std::make_unique<HostileStore>(root.string());
    EXPECT_TRUE(store->Start());
    return store;
  }
  const Editions* m_Editions = nullptr;
  fs::path m_Dir;
};

TEST_F(ContentFaults, AKillAtAnyMomentOfAnUpdateLeavesAGameThatStarts) {
  auto store = Serve(2, "store");
  store->TrickleBytesPerSecond = 400 * 1024;  // the update takes about a second and a half
  store->Set("", Fault::Trickle);

  // An update that is not interrupted: how long it takes.
  const Start whole = StartGame(m_Dir / "whole", store->BaseUrl());
  ASSERT_TRUE(whole.m_Reached) << whole.m_Out;
  ASSERT_EQ(EditionOf(whole), 2) << whole.m_Out;

  int runs = 6;
  if (const char* env = std::getenv("QUILLET_KILL_RUNS")) runs = std::max(1, std::atoi(env));
  std::mt19937 random(std::random_device{}());
  // Every other kill falls into the last part, where the last bundle ends, the switch runs
  // and the start screen opens.
  std::uniform_real_distribution<double> anywhere(0.0, whole.m_Seconds),
      late(0.85 * whole.m_Seconds, 1.1 * whole.m_Seconds);
  int before = 0, after = 0;
  for (int i = 0; i < runs; ++i) {
    const fs::path data = m_Dir / ("kill" + std::to_string(i));
    const auto at = std::chrono::milliseconds(static_cast<int>((i % 2 ? late : anywhere)(random)*1000));
    {
      GameProcess game(GameArgs(data, store->BaseUrl()));
      // Every third kill comes the moment the last bundle is in: inside the switch.
      if (i % 3 == 2)
        game.WaitFor("content update: downloaded ", 30s);
      else
        game.WaitFor("\x01 a line no run prints", at);  // reads the output up to the kill moment
      game.Kill();
      game.Reap();
    }
    SCOPED_TRACE(i % 3 == 2 ? "killed in the switch, run " + std::to_string(i)
                            : "killed after " + std::to_string(at.count()) + " ms, run " + std::to_string(i));
    // Without the store: the start screen, on edition 1 or 2, never on half of one.
    const Start offline = StartGame(data, "");
    ASSERT_TRUE(offline.m_Reached) << offline.m_Out;
    EXPECT_FALSE(Has(offline, "cannot load")) << offline.m_Out;
    (EditionOf(offline) == 2 ? after : before)++;
    if (std::getenv("QUILLET_KILL_RUNS"))
      std::cout << "[ kill test ] killed "
                << (i % 3 == 2 ? std::string("in the switch") : "at " + std::to_string(at.count()) + " ms")
                << ": the next start ran edition " << EditionOf(offline) << "\n";
    // With the store: the update completes (or was complete) and the game runs edition 2.
    const Start online = StartGame(data, store->BaseUrl());
    ASSERT_TRUE(online.m_Reached) << online.m_Out;
    EXPECT_EQ(EditionOf(online), 2) << online.m_Out;
    const Start later = StartGame(data, "");
    ASSERT_TRUE(later.m_Reached) << later.m_Out;
    EXPECT_EQ(EditionOf(later), 2) << later.m_Out;
  }
  std::cout << "[ kill test ] " << runs << " kills in an update of " << whole.m_Seconds << " s: " << before
            << " left edition 1, " << after << " edition 2; every start reached the start screen\n";
}

TEST_F(ContentFaults, APartlyFailedUpdateKeepsTheEditionItRunsOn) {
  auto two = Serve(2, "two");
  const fs::path data = m_Dir / "data";
  ASSERT_EQ(EditionOf(StartGame(data, two->BaseUrl())), 2);

  // Edition 3 arrives but for its table bundle: edition 2 stays whole, with the store and
  // without it, on every later start.
  auto three = Serve(3, "three");
  three->Set(m_Editions->BundleOf(3, "tabledatas"), Fault::NotFound);
  const Start failed = StartGame(data, three->BaseUrl());
  ASSERT_TRUE(failed.m_Reached) << failed.m_Out;
  EXPECT_TRUE(Has(failed, "the download failed")) << failed.m_Out;
  EXPECT_TRUE(Has(failed, "downloaded earlier (version 2)")) << failed.m_Out;
  EXPECT_GE(three->Count("/" + m_Editions->BundleOf(3, "windows_start")), 1);
  for (int i = 0; i < 2; ++i) {
    const Start offline = StartGame(data, "");
    ASSERT_TRUE(offline.m_Reached) << offline.m_Out;
    EXPECT_EQ(EditionOf(offline), 2) << offline.m_Out;
    EXPECT_FALSE(Has(offline, "cannot load")) << offline.m_Out;
  }
  // Once the store serves it whole, edition 3 follows; what edition 3 already brought is not
  // fetched again.
  three->Clear();
  const Start resumed = StartGame(data, three->BaseUrl());
  EXPECT_EQ(EditionOf(resumed), 3) << resumed.m_Out;
  EXPECT_EQ(three->Count("/" + m_Editions->BundleOf(3, "windows_start")), 1);
  EXPECT_EQ(EditionOf(StartGame(data, "")), 3);
  // Edition 2's own bundles went with the switch.
  EXPECT_FALSE(fs::exists(data / "ab" / m_Editions->BundleOf(2, "windows_start")));
}

TEST_F(ContentFaults, ADamagedCachedBundleIsRepairedWithTheStoreAndFallsBackWithout) {
  auto store = Serve(2, "store");
  const std::string start = m_Editions->BundleOf(2, "windows_start");
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> damages = {
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }},
      {"one byte flipped",
       [](const fs::path& p) {
         std::string bytes = Read(p);
         bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 1);
         Write(p, bytes);
       }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    const fs::path data = m_Dir / ("data-" + std::to_string(&damage - &damages[0].second));
    ASSERT_EQ(EditionOf(StartGame(data, store->BaseUrl())), 2);
    damage(data / "ab" / start);
    // Without the store: the shipped content, not a broken start.
    const Start offline = StartGame(data, "");
    ASSERT_TRUE(offline.m_Reached) << offline.m_Out;
    EXPECT_EQ(EditionOf(offline), 1) << offline.m_Out;
    EXPECT_TRUE(Has(offline, "lacks 1 sound bundles")) << offline.m_Out;
    // With it: fetched again, and edition 2 is back for good.
    const int before = store->Count("/" + start);
    const Start online = StartGame(data, store->BaseUrl());
    ASSERT_TRUE(online.m_Reached) << online.m_Out;
    EXPECT_EQ(EditionOf(online), 2) << online.m_Out;
    EXPECT_EQ(store->Count("/" + start), before + 1);
    EXPECT_EQ(EditionOf(StartGame(data, "")), 2);
  }
}

TEST_F(ContentFaults, AHostileStoreNeverHoldsTheBootScreen) {
  const std::string tables = m_Editions->BundleOf(2, "tabledatas");
  const std::string start = m_Editions->BundleOf(2, "windows_start");
  struct Case {
    const char* m_What;
    std::string m_File;
    Fault m_Fault;
    std::function<void(const fs::path&)> m_Edit;  // of the store's folder
  };
  const std::vector<Case> cases = {
      {"a stalled bundle", start, Fault::Stall, nullptr},
      {"a trickled bundle", start, Fault::Trickle,
       [](const fs::path& root) {
         Editions::Rewrite(root, [](nlohmann::json& j) {
           for (auto& b : j["bundles"]) b["options"]["Timeout"] = 2;
         });
       }},
      {"a truncated bundle", start, Fault::Truncate, nullptr},
      {"a corrupted bundle", tables, Fault::Corrupt, nullptr},
      {"a bundle answering 404", tables, Fault::NotFound, nullptr},
      {"a bundle answering 500", start, Fault::ServerError, nullptr},
      {"a bundle announcing 2 GiB", start, Fault::Huge, nullptr},
      {"a catalog announcing 2 GiB", "catalog_168.json", Fault::Huge, nullptr},
      {"a catalog claiming a 1 GiB bundle", "", Fault::None,
       [start](const fs::path& root) {
         Editions::Rewrite(root, [start](nlohmann::json& j) {
           for (auto& b : j["bundles"])
             if (b["name"] == start) b["options"]["BundleSize"] = int64_t(1) << 30;
         });
       }},
  };
  struct Running {
    std::unique_ptr<HostileStore> m_Store;
    std::unique_ptr<GameProcess> m_Game;
    fs::path m_Data;
  };
  // All at once: each against a store of its own.
  std::vector<Running> runs;
  for (size_t i = 0; i < cases.size(); ++i) {
    Running r;
    r.m_Store = Serve(2, "store" + std::to_string(i));
    if (cases[i].m_Edit) cases[i].m_Edit(r.m_Store->Root());
    r.m_Store->TrickleBytesPerSecond = 2048;
    if (!cases[i].m_File.empty()) r.m_Store->Set(cases[i].m_File, cases[i].m_Fault);
    r.m_Data = m_Dir / ("data" + std::to_string(i));
    r.m_Game =
        std::make_unique<GameProcess>(GameArgs(r.m_Data, r.m_Store->BaseUrl(), {"--content-stall", "1"}));
    runs.push_back(std::move(r));
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].m_What);
    auto& game = *runs[i].m_Game;
    ASSERT_TRUE(game.WaitFor(kStartScreen, 60s)) << game.Output();
    game.Kill();
    game.Reap();
    EXPECT_TRUE(game.Output().find("starting with the installed content") != std::string::npos)
        << game.Output();
    EXPECT_EQ(game.Output().find("cannot load"), std::string::npos) << game.Output();
    // Nothing of the failed edition became current.
    EXPECT_FALSE(fs::exists(runs[i].m_Data / "com.quillet.content" / "catalog_168.hash"));
    const Start offline = StartGame(runs[i].m_Data, "");
    EXPECT_TRUE(offline.m_Reached) << offline.m_Out;
    EXPECT_EQ(EditionOf(offline), 1);
  }
}

// A store that trickles or falls silent costs the player one deadline (twice the stall
// limit), not time-outs and retries one after the other. QUILLET_STALL_FIGURES=1 runs them
// with the default stall limit, for the figures.
TEST_F(ContentFaults, ASlowOrSilentStoreCostsOneDeadline) {
  const bool defaults = std::getenv("QUILLET_STALL_FIGURES") != nullptr;
  const int stall = defaults ? 10 : 2, deadline = 2 * stall;
  struct Case {
    const char* m_What;
    std::vector<std::pair<std::string, Fault>> m_Faults;
  };
  const std::vector<Case> cases = {
      {"a store trickling a byte every 0.5 s",
       {{"", Fault::Trickle}, {"catalog_168.hash", Fault::Trickle}, {"catalog_168.json", Fault::Trickle}}},
      {"a store trickling its bundles", {{"", Fault::Trickle}}},
      {"a store that stops answering", {{"catalog_168.hash", Fault::Stall}}},
      {"a store that stops answering in the bundles", {{"", Fault::Stall}}},
  };
  std::vector<std::unique_ptr<HostileStore>> stores;
  std::vector<std::unique_ptr<GameProcess>> games;
  const auto t0 = std::chrono::steady_clock::now();
  for (size_t i = 0; i < cases.size(); ++i) {
    stores.push_back(Serve(2, "store" + std::to_string(i)));
    stores.back()->TrickleBytesPerSecond = 2;
    for (const auto& [file, fault] : cases[i].m_Faults) stores.back()->Set(file, fault);
    std::vector<std::string> extra;
    if (!defaults) extra = {"--content-stall", std::to_string(stall)};
    games.push_back(std::make_unique<GameProcess>(
        GameArgs(m_Dir / ("data" + std::to_string(i)), stores.back()->BaseUrl(), extra)));
  }
  // Each start's own time: all are watched together.
  std::vector<double> reached(cases.size(), -1);
  const auto until = t0 + std::chrono::seconds(deadline + 30);
  for (size_t left = cases.size(); left > 0 && std::chrono::steady_clock::now() < until;)
    for (size_t i = 0; i < cases.size(); ++i)
      if (reached[i] < 0 && games[i]->WaitFor(kStartScreen, 5ms)) {
        reached[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        --left;
      }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].m_What);
    auto& game = *games[i];
    game.Kill();
    game.Reap();
    const double seconds = reached[i];
    ASSERT_GE(seconds, 0) << game.Output();
    EXPECT_LT(seconds, deadline + 5) << game.Output();
    EXPECT_NE(game.Output().find("stalled"), std::string::npos) << game.Output();
    EXPECT_NE(game.Output().find("starting with the installed content"), std::string::npos) << game.Output();
    std::cout << "[ slow store ] " << cases[i].m_What << ": the start screen after " << seconds
              << " s (stall limit " << stall << " s, deadline " << deadline << " s)\n";
  }
}

// A catalog that gives its bundles no CRC and no size: a bundle damaged on the way is
// found by reading it before the switch, not at its first load.
TEST_F(ContentFaults, ABundleWithoutACrcIsReadBeforeTheSwitch) {
  auto store = Serve(2, "store");
  Editions::Rewrite(store->Root(), [](nlohmann::json& j) {
    for (auto& b : j["bundles"]) {
      b["options"]["Crc"] = 0;
      b["options"]["BundleSize"] = 0;
    }
  });
  store->Set(m_Editions->BundleOf(2, "tabledatas"), Fault::Corrupt);
  const fs::path data = m_Dir / "data";
  const Start damaged = StartGame(data, store->BaseUrl());
  ASSERT_TRUE(damaged.m_Reached) << damaged.m_Out;
  EXPECT_TRUE(Has(damaged, "is not a readable archive")) << damaged.m_Out;
  EXPECT_TRUE(Has(damaged, "starting with the installed content")) << damaged.m_Out;
  EXPECT_FALSE(Has(damaged, "cannot load")) << damaged.m_Out;
  EXPECT_FALSE(fs::exists(data / "com.quillet.content" / "catalog_168.hash")) << "nothing was switched to";
  // Served whole, the same catalog is taken.
  store->Clear();
  const Start whole = StartGame(data, store->BaseUrl());
  ASSERT_TRUE(whole.m_Reached) << whole.m_Out;
  EXPECT_EQ(EditionOf(whole), 2) << whole.m_Out;
  EXPECT_EQ(EditionOf(StartGame(data, "")), 2);
}

TEST_F(ContentFaults, AGameThatCannotReachItsStartScreenSaysSoAndExitsTwo) {
  const fs::path shipped = fs::path(QUILLET_BINARY_DIR) / "content-packed";
  const fs::path damaged = m_Dir / "damaged";
  fs::copy(shipped, damaged, fs::copy_options::recursive);
  for (const auto& f : fs::directory_iterator(damaged / "StandaloneLinux64"))
    if (f.path().filename().string().rfind("windows_start_", 0) == 0) fs::resize_file(f.path(), 100);
  // One bit flipped in the game screen's bundle, its size unchanged: found at the start, not
  // at Play.
  const fs::path flipped = m_Dir / "flipped";
  fs::copy(shipped, flipped, fs::copy_options::recursive);
  for (const auto& f : fs::directory_iterator(flipped / "StandaloneLinux64"))
    if (f.path().filename().string().rfind("windows_game_", 0) == 0) {
      std::string bytes = Read(f.path());
      bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
      Write(f.path(), bytes);
    }
  fs::create_directories(m_Dir / "empty");
  for (const fs::path& content : {m_Dir / "empty", damaged, flipped}) {
    SCOPED_TRACE(content.string());
    GameProcess game(GameArgs(m_Dir / ("data-" + content.filename().string()), "",
                              {"--frames", "600", "--content-dir", content.string()}));
    EXPECT_EQ(game.Wait(30s), 2) << game.Output();
    EXPECT_NE(game.Output().find("quillet: the game cannot start: "), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find(kStartScreen), std::string::npos);
    if (content == flipped) {
      EXPECT_NE(game.Output().find("windows_game_"), std::string::npos)
          << "names the bundle: " << game.Output();
    }
  }
  GameProcess fine(GameArgs(m_Dir / "data-fine", "", {"--frames", "120"}));
  EXPECT_EQ(fine.Wait(30s), 0) << fine.Output();
}

}  // namespace

TEST_F(ContentFaults, ContentDownloadedForAnOlderApplicationGivesWayToANewerShippedOne) {
  auto store = Serve(2, "store");
  const fs::path data = m_Dir / "data";
  ASSERT_EQ(EditionOf(StartGame(data, store->BaseUrl())), 2);
  // The application is updated and ships edition 3: the kept edition 2 is dropped.
  const Start newer = StartGame(data, "", {"--content-dir", (m_Editions->m_Dir / "packed3").string()});
  ASSERT_TRUE(newer.m_Reached) << newer.m_Out;
  EXPECT_TRUE(Has(newer, "(version 2) is older than the application's (3); it is dropped")) << newer.m_Out;
  EXPECT_FALSE(fs::exists(data / "com.quillet.content" / "catalog_168.hash"));
}
