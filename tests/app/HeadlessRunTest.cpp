// The whole game, as shipped: the quillet executable run headless with the bot, twice on
// the same data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
struct RunResult {
  int status = -1;
  std::string output;
  nlohmann::json report;
};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// `args` and `env` ("NAME=value NAME2= ") are split at spaces. The run plays simulated time
// and ends by itself; the deadline only stops a run that hangs.
RunResult RunQuillet(const std::string& args, const fs::path& report, const std::string& env = "") {
  RunResult r;
  fs::remove(report);
  auto argv = Words(args);
  argv.insert(argv.end(), {"--report", report.string()});
  const auto run = quillet::test::RunGame(argv, std::chrono::minutes(4), Words(env));
  r.status = run.m_Status;
  r.output = run.m_TimedOut ? run.m_Out + "\n[the game did not end within 4 minutes]" : run.m_Out;
  std::ifstream in(report);
  if (in) r.report = nlohmann::json::parse(in, nullptr, false);
  return r;
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("quillet_app_" + std::to_string(::getpid()));
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }
  // The shipped content packed again with a short clock (20 s, one second a board), so that
  // the bot's run ends within the test; a bot plays runs of minutes on the shipped tables.
  fs::path ShortRunContent() const {
    const fs::path source = m_Dir / "content", packed = m_Dir / "content-packed";
    fs::copy(fs::path(QUILLET_SOURCE_DIR) / "content", source, fs::copy_options::recursive);
    fs::remove(source / "CMakeLists.txt");
    auto edit = [&](const char* file, const std::function<void(nlohmann::json&)>& change) {
      nlohmann::ordered_json j;
      std::ifstream(source / "TableDatas" / file) >> j;
      nlohmann::json plain = j;
      change(plain);
      std::ofstream(source / "TableDatas" / file) << plain.dump(1);
    };
    edit("TplSundry.json", [](nlohmann::json& j) { j[0]["GameTime"] = 20; });
    edit("TplMap.json", [](nlohmann::json& j) {
      for (auto& row : j) row["RewardTime"] = 1;
    });
    std::string version = "0.1.0";
    std::ifstream cmake(fs::path(QUILLET_SOURCE_DIR) / "CMakeLists.txt");
    for (std::string line; std::getline(cmake, line);)
      if (auto at = line.find("project(Quillet VERSION "); at != std::string::npos)
        version = line.substr(at + 24, line.find(' ', at + 24) - at - 24);
    const std::string pack = std::string(QUILLET_BINARY_DIR) + "/quillet-pack --quiet --app-version " +
                             version + " " + source.string() + " " + packed.string();
    if (std::system(pack.c_str()) != 0) return {};
    fs::create_directories(packed / "Settings");
    fs::copy_file(fs::path(QUILLET_BINARY_DIR) / "content-packed" / "Settings" / "BootCrypto.json",
                  packed / "Settings" / "BootCrypto.json");
    return packed;
  }
  std::string Common() const {
    return "--headless --autoplay --fixed-dt 0.0166667 --seed 7 --data-dir " + (m_Dir / "data").string();
  }
  fs::path m_Dir;
};
}  // namespace

TEST_F(HeadlessRunTest, BotSignsInPlaysAndTheBestCountSurvivesARestart) {
  // 45 s: sign in, one full run of 20 s (plus the bonus seconds), the settlement screen.
  const fs::path content = ShortRunContent();
  ASSERT_FALSE(content.empty()) << "the short-run content could not be packed";
  RunResult first =
      RunQuillet(Common() + " --seconds 45 --content-dir " + content.string(), m_Dir / "r1.json");
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_TRUE(first.report.is_object()) << first.output;
  EXPECT_GE(first.report["boards_completed"].get<int>(), 1) << first.report.dump();
  EXPECT_GE(first.report["settlements"].get<int>(), 1) << "the run ends on the settlement screen";
  EXPECT_EQ(first.report["errors"].get<int>(), 0) << first.output;
  const int best = first.report["best"].get<int>();
  EXPECT_GE(best, 1);
  EXPECT_TRUE(fs::exists(m_Dir / "data" / "store" / "account.json")) << "the local store keeps the account";

  std::ifstream prefs(m_Dir / "data" / "prefs.json");
  ASSERT_TRUE(prefs) << "the best count is stored at once";
  auto stored = nlohmann::json::parse(prefs, nullptr, false);
  ASSERT_TRUE(stored.contains("HightCompleteMapNumKey")) << stored.dump();

  // A second start: the stored account signs in without a press and the best count is
  // read back before anything is played.
  RunResult second = RunQuillet(Common() + " --seconds 4", m_Dir / "r2.json");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(second.report["best"].get<int>(), best) << second.report.dump();
  EXPECT_EQ(second.report["errors"].get<int>(), 0) << second.output;
}

// A fresh install whose data folder cannot take the account (full or read-only; here a file
// stands where the store's folder goes): the sign-in holds for the run, the player is told,
// and play goes on.
TEST_F(HeadlessRunTest, ASignInThatCannotBeKeptStillLetsThePlayerPlay) {
  fs::create_directories(m_Dir / "data");
  std::ofstream(m_Dir / "data" / "store") << "not a folder";
  RunResult r = RunQuillet(Common() + " --seconds 20", m_Dir / "r.json");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("signed in until the game is closed"), std::string::npos) << r.output;
  EXPECT_GE(r.report["boards_completed"].get<int>(), 1) << r.report.dump();
  EXPECT_EQ(r.report["errors"].get<int>(), 0) << r.output;
}

// One preference the game cannot use beside the best count: the best survives the start.
TEST_F(HeadlessRunTest, ABadPreferenceDoesNotCostTheBestCount) {
  fs::create_directories(m_Dir / "data");
  std::ofstream(m_Dir / "data" / "prefs.json")
      << R"({"HightCompleteMapNumKey": {"int": 7}, "LanguageKey": 5, "Other": {"int": 99999999999}})";
  RunResult r = RunQuillet(Common() + " --seconds 3", m_Dir / "r.json");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.report["best"].get<int>(), 7) << r.report.dump();
  EXPECT_TRUE(fs::exists(m_Dir / "data" / "prefs.json.corrupt")) << "a copy of the store as it was";
}

// Every wrong command line ends at once with exit 2 and names its option: values that
// would wrap, never end a run, or mean something else than written included.
TEST_F(HeadlessRunTest, BadOptionsAreRefusedWithTheirName) {
  std::ofstream(m_Dir / "a-file") << "x";
  const std::string notAFolder = (m_Dir / "a-file" / "data").string();
  const struct {
    std::string args, option;
  } cases[] = {
      {"--seed 3", "--seed"},  // only with --autoplay
      {"--store-code x", "--store-code"},
      {"--store-code 99999999999999999999", "--store-code"},
      {"--autoplay --seed 99999999999999999999", "--seed"},
      {"--autoplay --seed 4294967296", "--seed"},
      {"--seconds nan", "--seconds"},
      {"--seconds inf", "--seconds"},
      {"--seconds 1e300", "--seconds"},
      {"--seconds -1", "--seconds"},
      {"--fixed-dt nan", "--fixed-dt"},
      {"--fixed-dt 1e-300", "--fixed-dt"},
      {"--fixed-dt -inf", "--fixed-dt"},
      {"--fixed-dt 2", "--fixed-dt"},
      {"--frames 99999999999999999999", "--frames"},
      {"--frames -2", "--frames"},
      {"--data-dir " + notAFolder, "--data-dir"},
  };
  for (const auto& c : cases) {
    RunResult r = RunQuillet("--headless --frames 1 " + c.args, m_Dir / "bad.json");
    ASSERT_TRUE(WIFEXITED(r.status)) << c.args;
    EXPECT_EQ(WEXITSTATUS(r.status), 2) << c.args << ": " << r.output;
    EXPECT_NE(r.output.find(c.option), std::string::npos) << c.args << ": " << r.output;
  }
  for (const char* bad : {"1,2,3", "1,2,3,4,5", "a,0,0,0", "-1,0,0,0", "0,500,0,400"}) {
    RunResult area = RunQuillet(std::string("--headless --frames 1 --size 450x800 --safe-area ") + bad,
                                m_Dir / "bad3.json");
    EXPECT_NE(area.status, 0) << bad;
    EXPECT_NE(area.output.find("--safe-area"), std::string::npos) << bad << ": " << area.output;
  }
}

// A machine without a sound card: the game plays on silently, with one warning, instead of
// logging an error for every sound it plays.
TEST_F(HeadlessRunTest, WithoutAnAudioOutputTheGamePlaysSilentlyWithoutErrors) {
  RunResult r = RunQuillet(Common() + " --seconds 8", m_Dir / "silent.json", "SDL_AUDIODRIVER=nosuchdriver ");
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_TRUE(r.report.is_object()) << r.output;
  EXPECT_GE(r.report["boards_completed"].get<int>(), 1) << "the bot played (and its sounds were played)";
  EXPECT_EQ(r.report["errors"].get<int>(), 0) << r.output;
  EXPECT_EQ(r.report["warnings"].get<int>(), 1) << r.output;
  EXPECT_NE(r.output.find("sounds are silent"), std::string::npos) << r.output;
}

// A first start speaks the system's language when the game has it, else the boot default;
// once chosen, the language holds whatever the system says later.
TEST_F(HeadlessRunTest, AFirstStartFollowsTheSystemLanguageAndTheChoiceHolds) {
  auto languageAfter = [&](const std::string& lang, const std::string& dir) {
    RunQuillet("--headless --fixed-dt 0.0166667 --frames 30 --data-dir " + (m_Dir / dir).string(),
               m_Dir / "lang.json", "LANG=" + lang + " LANGUAGE= ");
    std::ifstream in(m_Dir / dir / "prefs.json");
    auto prefs = nlohmann::json::parse(in, nullptr, false);
    return prefs.is_object() && prefs.contains("LanguageKey") ? prefs["LanguageKey"].begin().value().dump()
                                                              : std::string("<none>");
  };
  EXPECT_EQ(languageAfter("en_GB.UTF-8", "en"), "\"English\"");
  EXPECT_EQ(languageAfter("zh_CN.UTF-8", "en"), "\"English\"") << "the saved choice holds";
  EXPECT_EQ(languageAfter("zh_TW.UTF-8", "zh"), "\"Chinese\"");
  EXPECT_EQ(languageAfter("fr_FR.UTF-8", "fr"), "\"Chinese\"") << "no texts in French: the boot default";
}
