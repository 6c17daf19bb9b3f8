#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
int RunQuillet(const std::string& args) {
  const std::string cmd = std::string(QUILLET_EXE) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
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
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_GT(fs::file_size(png), 100u);
  fs::remove_all(dir);
}

TEST(HeadlessHost, RejectsBadArgumentsWithUsageExit) {
  EXPECT_EQ(RunQuillet("--headless --frames lots"), 2);
  EXPECT_EQ(RunQuillet("--no-such-flag"), 2);
  EXPECT_EQ(RunQuillet("--help"), 0);
  EXPECT_EQ(RunQuillet("--version"), 0);
}
