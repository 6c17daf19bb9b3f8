#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentFixture.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/BundleWriter.h"

using namespace engine;
using testfx::Bytes;
using testfx::TempDir;

namespace {
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// An archive opened from a file reads its entries from the handle that was checked, not
// from whatever the path names later, and a damaged entry is reported when read.
TEST(BundleArchiveFile, ReadsTheCheckedFileAndNamesDamage) {
  TempDir dir("archive");
  const std::string path = dir.str() + "/bundle";
  const std::vector<uint8_t> text = Bytes(std::string(5000, 'a') + "end");
  WriteBundle(path, {{"a.txt", text, false}, {"b.txt", Bytes("bee"), true}});
  const std::vector<uint8_t> original = FileBytes(path);
  const uint32_t crc = Crc32(original.data(), original.size());

  std::string error;
  auto archive = BundleArchive::FromFile(path, crc, error);
  ASSERT_TRUE(archive) << error;
  EXPECT_EQ(archive->SizeInBytes(), original.size());
  // The path now names another archive (as a content update writes one beside and renames).
  WriteBundle(path + ".new", {{"a.txt", Bytes("other"), false}});
  std::filesystem::rename(path + ".new", path);
  auto a = archive->Read("a.txt", error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(*a, text);
  EXPECT_EQ(archive->Read("b.txt", error), Bytes("bee"));
  EXPECT_FALSE(archive->Read("c.txt", error));
  EXPECT_NE(error.find("c.txt"), std::string::npos) << error;

  // A wrong CRC opens nothing and says so.
  std::vector<uint8_t> damaged = original;
  damaged[100] ^= 0xFF;  // inside a.txt's stored bytes
  const std::string damagedPath = dir.str() + "/damaged";
  std::ofstream(damagedPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(damaged.data()), damaged.size());
  EXPECT_FALSE(BundleArchive::FromFile(damagedPath, crc, error));
  EXPECT_NE(error.find("CRC"), std::string::npos) << error;
  // Opened without a bundle CRC, the entry's own CRC catches it.
  auto unchecked = BundleArchive::FromFile(damagedPath, 0, error);
  ASSERT_TRUE(unchecked) << error;
  error.clear();
  EXPECT_FALSE(unchecked->Read("a.txt", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(BundleArchive::FromFile(dir.str() + "/missing", 0, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}
