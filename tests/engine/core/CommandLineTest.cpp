/*
 * Registers one flag and one option that takes a value, then checks which argument lists parse and
 * the exact error text for those that do not.
 */
#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"

using engine::CommandLine;

TEST(CommandLine, ParsesFlagsValuesAndNamesBadArguments) {
  CommandLine::Reset();
  CommandLine::AddOption({"--headless", "", "no window"});
  CommandLine::AddOption({"--frames", "N", "stop after N"});
  std::string error;
  const char* ok[] = {"quillet", "--headless", "--frames", "30"};
  ASSERT_TRUE(CommandLine::Parse(4, ok, error)) << error;
  EXPECT_TRUE(CommandLine::Has("--headless"));
  EXPECT_EQ(CommandLine::Get("--frames"), "30");

  struct Case {
    std::vector<const char*> argv;
    std::string message;
  };
  const Case bad[] = {
      {{"quillet", "--bogus"}, "unknown option: --bogus"},
      {{"quillet", "--frames"}, "--frames needs a value (N)"},
      {{"quillet", "--headless=1"}, "--headless takes no value"},
  };
  for (auto& c : bad) {
    // Options added at the top stay registered across a reset; otherwise the second case would
    // report an unknown option and not a missing value.
    CommandLine::Reset();
    EXPECT_FALSE(CommandLine::Parse(static_cast<int>(c.argv.size()), c.argv.data(), error));
    EXPECT_EQ(error, c.message);
  }
  CommandLine::Reset();
  // The value may also be joined with an equals sign, which makes two arguments where the separate
  // form needs three.
  const char* eq[] = {"quillet", "--frames=12"};
  ASSERT_TRUE(CommandLine::Parse(2, eq, error));
  EXPECT_EQ(CommandLine::Get("--frames"), "12");
}
