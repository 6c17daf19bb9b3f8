#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <thread>

#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("quillet-prefs-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    AppInfo::SetPersistentDataPath(m_Dir.string());
    Prefs::Reload();
  }
  void TearDown() override {
    Prefs::Reload();
    fs::remove_all(m_Dir);
  }
  fs::path m_Dir;
  std::mt19937 m_Random{std::random_device{}()};
};

// Runs f in a child process and waits for it; the child's own exit code is returned.
template <class F>
int InChild(F f) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    Prefs::Reload();
    _exit(f());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST_F(PrefsStore, ValuesSurviveIntoAnotherProcess) {
  ASSERT_EQ(InChild([] {
              Prefs::SetInt("HightCompleteMapNumKey", 12);
              Prefs::SetFloat("SoundVolumeKey", 0.25f);
              Prefs::SetString("Language", "English");
              Prefs::SetString("gone", "x");
              Prefs::DeleteKey("gone");
              return Prefs::Save() ? 0 : 1;
            }),
            0);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("HightCompleteMapNumKey"), 12);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundVolumeKey"), 0.25f);
  EXPECT_EQ(Prefs::GetString("Language"), "English");
  EXPECT_FALSE(Prefs::HasKey("gone"));
  EXPECT_EQ(Prefs::GetInt("SoundVolumeKey", -1), -1) << "a value of another type reads as the default";
}

TEST_F(PrefsStore, CorruptFileIsReportedKeptAsideAndTreatedAsEmpty) {
  { std::ofstream(m_Dir / "prefs.json") << "{\"HightCompleteMapNumKey\": {\"int\": 3}, truncated"; }
  std::vector<std::string> errors;
  auto old = Console::SetSink([&](LogLevel l, const std::string& s) {
    if (l == LogLevel::Error) errors.push_back(s);
  });
  EXPECT_EQ(Prefs::GetInt("HightCompleteMapNumKey", -1), -1);
  EXPECT_FALSE(Prefs::HasKey("HightCompleteMapNumKey"));
  Console::SetSink(old);
  ASSERT_EQ(errors.size(), 1u) << "reported once";
  EXPECT_NE(errors[0].find("prefs.json"), std::string::npos);
  EXPECT_TRUE(fs::exists(m_Dir / "prefs.json.corrupt")) << "the damaged file is kept, not overwritten";
  Prefs::SetInt("a", 1);
  EXPECT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a"), 1);
}

// One entry the store cannot use costs only itself: the best count beside it survives, the
// file is copied aside once, and an integer out of range is refused rather than wrapped.
TEST_F(PrefsStore, ABadEntryIsSetAsideAloneWithACopy) {
  const std::string best = "\"HightCompleteMapNumKey\": {\"int\": 7}";
  const struct {
    const char* entry;
    const char* badKey;
  } cases[] = {
      {"\"LanguageKey\": 5", "LanguageKey"},
      {"\"SoundSwitchKey\": \"1\"", "SoundSwitchKey"},
      {"\"AudioVolumeKey\": {\"int\": 1, \"float\": 2}", "AudioVolumeKey"},
      {"\"Other\": {\"int\": 99999999999}", "Other"},
      {"\"Other\": {\"int\": -99999999999}", "Other"},
      {"\"Other\": {\"int\": 18446744073709551615}", "Other"},
      {"\"Other\": {\"bool\": true}", "Other"},
  };
  for (const auto& c : cases) {
    for (const auto& entry : fs::directory_iterator(m_Dir)) fs::remove(entry.path());
    const std::string text = "{" + best + ", " + c.entry + "}";
    { std::ofstream(m_Dir / "prefs.json") << text; }
    std::vector<std::string> errors;
    auto old = Console::SetSink([&](LogLevel l, const std::string& s) {
      if (l == LogLevel::Error) errors.push_back(s);
    });
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("HightCompleteMapNumKey"), 7) << c.entry;
    EXPECT_FALSE(Prefs::HasKey(c.badKey)) << c.entry;
    Console::SetSink(old);
    ASSERT_EQ(errors.size(), 1u) << c.entry;
    EXPECT_NE(errors[0].find(c.badKey), std::string::npos) << errors[0];
    std::ifstream copy(m_Dir / "prefs.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), text)
        << "the copy holds the store as it was";
    Prefs::SetInt("HightCompleteMapNumKey", 8);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("HightCompleteMapNumKey"), 8) << c.entry;
  }
  EXPECT_EQ(Prefs::GetInt("HightCompleteMapNumKey"), 8);
  {
    std::ofstream(m_Dir / "prefs.json")
        << "{\"Big\": {\"int\": 2147483647}, \"Small\": {\"int\": -2147483648}}";
  }
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("Big"), std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetInt("Small"), std::numeric_limits<int>::min());
}

// Only a file that was read and could not be parsed is damaged; every damaged copy is kept,
// up to five of them.
TEST_F(PrefsStore, DamagedStoresAreAllKeptAndAnUnreadableOneIsLeftAlone) {
  auto old = Console::SetSink([](LogLevel, const std::string&) {});
  for (int n = 1; n <= 7; ++n) {
    { std::ofstream(m_Dir / "prefs.json") << "damaged " << n; }
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("x"));
  }
  std::set<std::string> kept;
  for (const auto& entry : fs::directory_iterator(m_Dir)) {
    std::ifstream in(entry.path());
    kept.insert(entry.path().filename().string() + ": " +
                std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_EQ(kept, (std::set<std::string>{"prefs.json.corrupt: damaged 7", "prefs.json.corrupt.1: damaged 6",
                                         "prefs.json.corrupt.2: damaged 5", "prefs.json.corrupt.3: damaged 4",
                                         "prefs.json.corrupt.4: damaged 3"}))
      << "the newest first; the two oldest made room";

  // A store that cannot be read (here a folder in its place; as another user, no permission):
  // not moved, not replaced by a save, read again once it can be.
  for (const auto& entry : fs::directory_iterator(m_Dir)) fs::remove(entry.path());
  fs::create_directories(m_Dir / "prefs.json");
  std::vector<std::string> errors;
  Console::SetSink([&](LogLevel l, const std::string& line) {
    if (l == LogLevel::Error) errors.push_back(line);
  });
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("HightCompleteMapNumKey", -1), -1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
  Prefs::SetInt("HightCompleteMapNumKey", 1);
  EXPECT_FALSE(Prefs::Save()) << "the best count on disk is not overwritten";
  EXPECT_TRUE(fs::is_directory(m_Dir / "prefs.json"));
  EXPECT_FALSE(fs::exists(m_Dir / "prefs.json.corrupt"));
  Console::SetSink(old);
}

TEST_F(PrefsStore, SaveIntoAnUnwritableFolderFailsLoudlyAndKeepsValues) {
  AppInfo::SetPersistentDataPath("/proc/quillet-no-such-dir");
  Prefs::Reload();
  auto old = Console::SetSink([](LogLevel, const std::string&) {});
  Prefs::SetInt("k", 5);
  EXPECT_FALSE(Prefs::Save());
  Console::SetSink(old);
  EXPECT_EQ(Prefs::GetInt("k"), 5);
}

// A writer killed at any moment leaves a readable store holding the last completed save
// (or the one in flight, if its rename had already happened).
TEST_F(PrefsStore, KilledWriterNeverLeavesATornStore) {
  for (int round = 0; round < 5; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      Prefs::Reload();
      std::string filler(4096, 'x');  // a store big enough that writes take a while
      for (int i = 1;; ++i) {
        Prefs::SetInt("counter", i);
        Prefs::SetString("filler", filler + std::to_string(i));
        if (!Prefs::Save()) _exit(3);
        if (::write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    ::close(fds[1]);
    // Wait (with a generous deadline) for the first completed save, then kill at a random
    // moment of the saves that follow.
    pollfd ready{fds[0], POLLIN, 0};
    const bool saved = ::poll(&ready, 1, 30000) == 1;
    int last = 0, v = 0;
    if (saved && ::read(fds[0], &v, sizeof v) == sizeof v) last = v;
    const int delay = std::uniform_int_distribution<int>(0, 20000)(m_Random);
    SCOPED_TRACE("killed " + std::to_string(delay) + " us after the first save");
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;
    ::close(fds[0]);
    ASSERT_GT(last, 0) << "the child completed no save within 30 s";

    Prefs::Reload();
    const int stored = Prefs::GetInt("counter", -1);
    EXPECT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", last completed " << last;
    EXPECT_EQ(Prefs::GetString("filler").substr(4096), std::to_string(stored));
    EXPECT_FALSE(fs::exists(m_Dir / "prefs.json.corrupt"));
  }
}

// JSON has no infinities: a float out of float's range in the file, or an infinity or NaN
// set by code, must not make a save write a store that the next start throws away.
TEST_F(PrefsStore, NonFiniteFloatsSurviveASaveAndTheStoreStaysReadable) {
  {
    std::ofstream(m_Dir / "prefs.json")
        << R"({"HightCompleteMapNumKey": {"int": 42}, "Big": {"float": 1e39}, "Small": {"float": -1e39},)"
        << R"( "SoundVolumeKey": {"float": 0.5}})";
  }
  EXPECT_TRUE(std::isinf(Prefs::GetFloat("Big")) && Prefs::GetFloat("Big") > 0);
  EXPECT_TRUE(std::isinf(Prefs::GetFloat("Small")) && Prefs::GetFloat("Small") < 0);
  Prefs::SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetInt("HightCompleteMapNumKey", 43);
  ASSERT_TRUE(Prefs::Save());

  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("HightCompleteMapNumKey"), 43);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundVolumeKey"), 0.5f);
  EXPECT_TRUE(std::isinf(Prefs::GetFloat("Big")) && Prefs::GetFloat("Big") > 0);
  EXPECT_TRUE(std::isinf(Prefs::GetFloat("Small")) && Prefs::GetFloat("Small") < 0);
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("NotANumber", 1.f)));
  EXPECT_FALSE(fs::exists(m_Dir / "prefs.json.corrupt")) << "our own save was taken for a damaged store";
}
