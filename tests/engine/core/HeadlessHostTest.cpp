/*
 * Runs the game as a child process and judges it from outside, by its exit status, its output and
 * the files it leaves. RunArgs turns one string into an argument list and starts the process with
 * a time limit; RunQuillet keeps just the status for tests that need nothing else.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// Words are split at whitespace with no quoting, so a path containing a space would arrive as two
// arguments.
quillet::test::GameRun RunArgs(const std::string& args, const std::vector<std::string>& env = {}) {
  std::vector<std::string> argv;
  std::istringstream in(args);
  for (std::string w; in >> w;) argv.push_back(w);
  return quillet::test::RunGame(argv, 60s, env);
}
int RunQuillet(const std::string& args) { return RunArgs(args).m_Status; }
}  // namespace

TEST(HeadlessHost, RunsFramesAndWritesAScreenshot) {
  const fs::path dir = fs::temp_directory_path() / "quillet-headless-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path png = dir / "out.png";
  ASSERT_EQ(RunQuillet("--headless --fixed-dt 0.016 --frames 30 --data-dir " + (dir / "data").string() +
                       " --screenshot " + png.string()),
            0);
  ASSERT_TRUE(fs::exists(png));
  std::ifstream in(png, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // Bytes 1 to 3 of a PNG signature are the letters themselves. The buffer starts zeroed, so a
  // file too short to fill them fails the comparison.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_GT(fs::file_size(png), 100u);
  fs::remove_all(dir);
}

TEST(HeadlessHost, RejectsBadArgumentsWithUsageExit) {
  // Status 2 means the command line was refused; asking for help or the version counts as success.
  EXPECT_EQ(RunQuillet("--headless --frames lots"), 2);
  EXPECT_EQ(RunQuillet("--no-such-flag"), 2);
  EXPECT_EQ(RunQuillet("--help"), 0);
  EXPECT_EQ(RunQuillet("--version"), 0);
}

// Headless, no input can reach the game: a start that nothing would end is refused at once
// with a line that says what to give, whether headless was asked for or there is no display.
TEST(HeadlessHost, RefusesAHeadlessRunThatNothingEnds) {
  // Blanking both variables makes the argument-free case run without a display; the other cases
  // ask for headless themselves.
  const std::vector<std::string> noDisplay{"DISPLAY=", "WAYLAND_DISPLAY="};
  const struct {
    const char* args;
    std::vector<std::string> env;
  } cases[] = {{"", noDisplay},
               {"--headless", {}},
               {"--headless --fixed-dt 0.016 --data-dir /nonexistent/quillet", {}},
               {"--window --headless", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto run = RunArgs(c.args, c.env);
    // A run accepted by mistake would go on until the 60 s limit, so the timeout is checked apart
    // from the status.
    EXPECT_FALSE(run.m_TimedOut) << run.m_Out;
    EXPECT_EQ(run.m_Status, 2) << run.m_Out;
    EXPECT_NE(run.m_Out.find("nothing can end the run: give --frames N, --seconds S or --autoplay"),
              std::string::npos)
        << run.m_Out;
  }
}
