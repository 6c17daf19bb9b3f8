// The game itself updates its content at start: the quillet executable, headless, pointed
// at a content store (nginx on loopback) that serves a newer edition of the shipped content.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/net/RemoteCatalog.h"
#include "support/NginxServer.h"

using quillet::test::NginxServer;
namespace fs = std::filesystem;

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buf;
  for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0;) out.append(buf.data(), n);
  return out;
}

bool HasOption(const std::string& option) {
  return Shell(std::string(QUILLET_EXE) + " --help").find(option) != std::string::npos;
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
    std::ifstream in(lang, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::string from = R"("English": "Bonus")";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("English": "Reward")");
    std::ofstream(lang, std::ios::trunc) << text;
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

  // Frames cost almost nothing while the boot waits on the store, so give the requests many
  // of them (a minute of simulated time) rather than a count that a fast loop runs through.
  const std::string base = std::string(QUILLET_EXE) +
                           " --headless --verbose --fixed-dt 0.02 --frames 3000 --data-dir " +
                           (dir / "data").string();
  const std::string first = Shell(base + " --content-url " + server.BaseUrl() + " --content-confirm");
  // At least the table bundle and the start screen's bundle (more when the installed
  // content was packed from an older source).
  EXPECT_NE(first.find("content update: downloaded "), std::string::npos) << first;
  EXPECT_NE(first.find("content version 2"), std::string::npos) << first;
  int bundles = 0;
  for (const auto& r : server.Requests()) bundles += r.m_Uri.find("catalog_168") == std::string::npos;
  EXPECT_GE(bundles, 2);

  // The next start without the store runs edition 2 from the cache.
  const std::string second = Shell(base);
  EXPECT_NE(second.find("using the content downloaded earlier (version 2)"), std::string::npos) << second;
  EXPECT_NE(second.find("no content store is set"), std::string::npos) << second;
  int after = 0;
  for (const auto& r : server.Requests()) after += r.m_Uri.find("catalog_168") == std::string::npos;
  EXPECT_EQ(after, bundles);
}

TEST(ContentUpdateExe, AnUnreachableStoreIsOneLineAndTheGameRuns) {
  if (!fs::exists(QUILLET_EXE) || !HasOption("--content-url"))
    GTEST_SKIP() << "the host does not offer --content-url yet";
  NginxServer scratch;
  const std::string url = "http://127.0.0.1:" + std::to_string(quillet::test::UnusedPort());
  const std::string out =
      Shell(std::string(QUILLET_EXE) + " --headless --verbose --fixed-dt 0.02 --frames 3000 --data-dir " +
            scratch.Dir() + "/data --content-url " + url);
  EXPECT_NE(out.find("content update: the content store at " + url + " cannot be reached"), std::string::npos)
      << out;
  const std::string bad =
      Shell(std::string(QUILLET_EXE) + " --headless --frames 1 --content-url file:///etc/passwd");
  EXPECT_NE(bad.find("--content-url: must be an http or https address"), std::string::npos) << bad;
}

}  // namespace
