// The game itself updates its content at start: the quillet executable, headless, pointed
// at a content store (nginx on loopback) that serves a newer edition of the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/net/RemoteCatalog.h"
#include "support/GameProcess.h"
#include "support/NginxServer.h"

using namespace std::chrono_literals;
using quillet::test::GameProcess;
using quillet::test::kFramesUntilKilled;
using quillet::test::NginxServer;
namespace fs = std::filesystem;

namespace {

using quillet::test::kStartScreen;

// Runs the game with --help and searches what it printed, so a build without the option leads to a
// skipped test instead of a failed one. Each call starts a whole process, with 60 seconds to
// finish.
bool HasOption(const std::string& option) {
  return quillet::test::RunGame({"--help"}, 60s).m_Out.find(option) != std::string::npos;
}

TEST(ContentUpdateExe, TheGameDownloadsANewerEditionAndKeepsIt) {
  if (!NginxServer::Available()) GTEST_SKIP() << "nginx not installed";
  const fs::path tool = fs::path(QUILLET_BINARY_DIR) / "quillet-pack";
  if (!fs::exists(QUILLET_EXE) || !fs::exists(tool)) GTEST_SKIP() << "needs quillet and quillet-pack";
  if (!HasOption("--content-url")) GTEST_SKIP() << "the host does not offer --content-url yet";

  NginxServer server;
  ASSERT_TRUE(server.Start()) << server.LastError();
  const fs::path dir = server.Dir();
  fs::copy(fs::path(QUILLET_SOURCE_DIR) / "content", dir / "src2", fs::copy_options::recursive);
  {
    // Edition 2: another language text and another title picture.
    const fs::path lang = dir / "src2" / "TableDatas" / "TplLanguage.json";
    // Read in binary and in full, because the file is written back whole with one entry changed.
    // It is closed before the same path is truncated for writing.
    std::ifstream in(lang, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::string from = R"("English": "Bonus")";
    // The match is exact, spaces included. If the shipped table is laid out differently this stops
    // the test here, before replace is handed npos as a position and throws.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("English": "Reward")");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before quillet-pack reads it.
    std::ofstream(lang, std::ios::trunc) << text;
    // Another shipped picture is copied over the title, so the content changes while the file name
    // stays the same.
    fs::copy_file(dir / "src2" / "Windows" / "Game" / "Textures" / "GameBg.png",
                  dir / "src2" / "Windows" / "Start" / "Textures" / "Title_zh.png",
                  fs::copy_options::overwrite_existing);
  }
  const std::string pack =
      tool.string() + " -q --res-version 2 " + (dir / "src2").string() + " " + (dir / "v2").string();
  ASSERT_EQ(std::system(pack.c_str()), 0);
  std::string error;
  ASSERT_TRUE(engine::PublishContentStore((dir / "v2").string(), server.Root(), "https://cdn.example/quillet",
                                          &error))
      << error;

  // Each start runs until its start screen is shown, however many frames that takes while
  // the store answers.
  const std::vector<std::string> base{
      "--headless", "--verbose",        "--fixed-dt", "0.02",
      "--frames",   kFramesUntilKilled, "--data-dir", (dir / "data").string()};
  // Puts the common arguments in front of the given ones, waits for the start screen, then kills
  // and reaps the process and returns its output. Both starts share the same --data-dir, which is
  // how the second one finds what the first downloaded.
  auto start = [&](std::vector<std::string> args) {
    args.insert(args.begin(), base.begin(), base.end());
    GameProcess game(args);
    EXPECT_TRUE(game.WaitFor(kStartScreen, 120s)) << game.Output();
    game.Kill();
    game.Reap();
    return game.Output();
  };
  const std::string first = start({"--content-url", server.BaseUrl(), "--content-confirm"});
  // At least the table bundle and the start screen's bundle (more when the installed
  // content was packed from an older source).
  EXPECT_NE(first.find("content update: downloaded "), std::string::npos) << first;
  EXPECT_NE(first.find("content version 2"), std::string::npos) << first;
  int bundles = 0;
  // Each comparison adds 1 for a request outside the catalog files: a .hash, a .json and two
  // bundle requests give 2.
  for (const auto& r : server.Requests()) bundles += r.m_Uri.find("catalog_168") == std::string::npos;
  EXPECT_GE(bundles, 2);

  // The next start without the store runs edition 2 from the cache.
  const std::string second = start({});
  EXPECT_NE(second.find("using the content downloaded earlier (version 2)"), std::string::npos) << second;
  EXPECT_NE(second.find("no content store is set"), std::string::npos) << second;
  int after = 0;
  for (const auto& r : server.Requests()) after += r.m_Uri.find("catalog_168") == std::string::npos;
  // The server is still running and its request list covers both starts, so an equal count shows
  // that the second start fetched no bundle.
  EXPECT_EQ(after, bundles);
}

TEST(ContentUpdateExe, AnUnreachableStoreIsOneLineAndTheGameRuns) {
  if (!fs::exists(QUILLET_EXE) || !HasOption("--content-url"))
    GTEST_SKIP() << "the host does not offer --content-url yet";
  // Never started here; it only lends its directory for the game's data.
  NginxServer scratch;
  const std::string url = "http://127.0.0.1:" + std::to_string(quillet::test::UnusedPort());
  const std::string unreachable = "content update: the content store at " + url + " cannot be reached";
  GameProcess game({"--headless", "--verbose", "--fixed-dt", "0.02", "--frames", kFramesUntilKilled,
                    "--data-dir", scratch.Dir() + "/data", "--content-url", url});
  // The message is awaited before the start screen, so the test sees both that the failure is
  // reported and that the game still goes on.
  EXPECT_TRUE(game.WaitFor(unreachable, 120s)) << game.Output();
  EXPECT_TRUE(game.WaitFor(kStartScreen, 120s)) << game.Output();
  // A file: address is refused as a bad argument with status 2. The limit of one frame keeps the
  // run short even if the address were accepted.
  const auto bad =
      quillet::test::RunGame({"--headless", "--frames", "1", "--content-url", "file:///etc/passwd"}, 60s);
  EXPECT_EQ(bad.m_Status, 2) << bad.m_Out;
  EXPECT_NE(bad.m_Out.find("--content-url: must be an http or https address"), std::string::npos)
      << bad.m_Out;
}

}  // namespace
