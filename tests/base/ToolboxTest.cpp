/*
 * Exercises the base helpers for digests, hex text, guarded calls and file access, each test on
 * its own. The file tests work in a temporary folder named after the process id, cleared before
 * use and removed at the end. They check both sides of the contract: a success gives the whole
 * content, a failure gives no value, names the path and leaves earlier data as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/Files.h"
#include "base/Guard.h"
#include "base/Hash.h"
#include "base/Hex.h"

namespace fs = std::filesystem;

TEST(Toolbox, Md5MatchesKnownDigests) {
  // RFC 1321's test suite.
  EXPECT_EQ(base::Md5Hex(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(base::Md5Hex(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
  // A byte vector and a text with the same bytes must give the same digest.
  EXPECT_EQ(base::Md5Hex(std::vector<uint8_t>{'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
  // The raw digest is 16 bytes, which the hex form writes as 32 characters.
  EXPECT_EQ(base::Md5("abc", 3).size(), 16u);
}

TEST(Toolbox, HexKeepsLeadingZerosAndCase) {
  const std::vector<uint8_t> bytes{0x00, 0x0f, 0xa0, 0xff};
  EXPECT_EQ(base::HexEncode(bytes), "000fa0ff");
  EXPECT_EQ(base::HexEncode(bytes, base::HexCase::Upper), "000FA0FF");
  EXPECT_EQ(base::HexEncode(std::string_view("\x01\x7f", 2)), "017f");
  EXPECT_EQ(base::HexDigit(0x1c), 'c');  // only the low nibble counts
}

TEST(Toolbox, GuardedCallReportsAndGoesOn) {
  std::vector<std::pair<std::string, bool>> reports;
  // The flag is true just for exceptions derived from std::exception; a thrown string still passes
  // on its text, while an int has none to give.
  auto report = [&](const std::string& text, bool isStd) { reports.emplace_back(text, isStd); };
  EXPECT_TRUE(base::GuardedCall([] {}, report));
  EXPECT_FALSE(base::GuardedCall([] { throw std::runtime_error("broken"); }, report));
  EXPECT_FALSE(base::GuardedCall([] { throw std::string("thrown text"); }, report));
  EXPECT_FALSE(base::GuardedCall([] { throw 42; }, report));
  // Four calls but three reports: the call that returned normally adds none.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0], std::make_pair(std::string("broken"), true));
  EXPECT_EQ(reports[1], std::make_pair(std::string("thrown text"), false));
  EXPECT_EQ(reports[2], std::make_pair(std::string("unknown exception"), false));
  EXPECT_EQ(base::ExceptionText(nullptr), "");
}

TEST(Toolbox, AtomicWriteReplacesWholeOrLeavesTheOldFile) {
  const fs::path dir = fs::temp_directory_path() / ("quillet-toolbox-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "a.txt").string();
  std::string error;
  ASSERT_TRUE(base::WriteFileAtomic(file, "first", &error)) << error;
  ASSERT_TRUE(base::WriteFileAtomic(file, "second", &error)) << error;
  EXPECT_EQ(base::ReadFile(file).value_or(""), "second");
  // A folder that does not exist: a clear error naming the file, the old data untouched.
  EXPECT_FALSE(base::WriteFileAtomic((dir / "missing" / "b.txt").string(), "x", &error));
  EXPECT_NE(error.find("missing/b.txt"), std::string::npos) << error;
  EXPECT_FALSE(base::ReadFile((dir / "missing" / "b.txt").string()).has_value());
  // No temporary file is left behind.
  int files = 0;
  // Adds 1 for each regular file, so a temporary left by the two good writes or the failed one
  // would raise the count above 1.
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);

  // A file another writer made (an image encoder) replaces the old one the same way.
  const std::string temp = base::TempPathFor(file);
  ASSERT_TRUE(base::WriteFileAtomic(temp, "third", &error)) << error;
  ASSERT_TRUE(base::CommitTempFile(temp, file, &error)) << error;
  EXPECT_EQ(base::ReadFile(file).value_or(""), "third");
  EXPECT_FALSE(fs::exists(temp));
  // The first commit used up the temporary file, so this one has no source and must fail without
  // touching the target.
  EXPECT_FALSE(base::CommitTempFile(temp, file, &error)) << "no new file to commit";
  EXPECT_EQ(base::ReadFile(file).value_or(""), "third");
  fs::remove_all(dir);
}

TEST(Toolbox, ReadFileIsWholeOrNothingWithTheReason) {
  const fs::path dir = fs::temp_directory_path() / ("quillet-toolbox-read-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // 1 MiB plus 17 bytes: the odd tail would show a reader that drops the last partial block.
  const std::string big((1 << 20) + 17, '\x7f');
  std::string error;
  ASSERT_TRUE(base::WriteFileAtomic((dir / "big").string(), big, &error)) << error;
  EXPECT_EQ(base::ReadFile((dir / "big").string()).value_or(""), big);
  EXPECT_EQ(base::ReadFileBytes((dir / "big").string()).value_or(std::vector<uint8_t>()).size(), big.size());
  ASSERT_TRUE(base::WriteFileAtomic((dir / "empty").string(), "", &error)) << error;
  // Compared as an optional, because value_or("") could not tell an empty file from a failed read.
  EXPECT_EQ(base::ReadFile((dir / "empty").string()), std::optional<std::string>(""));
  // Joining "" to the folder gives the folder's own path, so the second round tries to read a
  // directory.
  for (const char* bad : {"missing", ""}) {
    SCOPED_TRACE(bad);
    // Otherwise the text from an earlier call could pass for this round's reason.
    error.clear();
    EXPECT_FALSE(base::ReadFile((dir / bad).string(), &error).has_value()) << "a folder is no file";
    EXPECT_NE(error.find((dir / bad).string()), std::string::npos) << error;
  }
  fs::remove_all(dir);
}
