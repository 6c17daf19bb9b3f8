// quillet-pack publish PACKED STORE_DIR BASE_URL: the content store a static server serves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/content/BundleArchive.h"
#include "engine/content/CatalogData.h"
#include "engine/net/RemoteCatalog.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so sizes and checksums are those of the stored bytes. A file that cannot
// be opened gives an empty string, which then fails the comparisons.
std::string PublishedText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the tool's exit status, or -1 when the command did not end by a normal exit. The
// arguments go through a shell unquoted, so paths with spaces would be split.
int RunPackTool(const std::string& args) {
  const std::string cmd =
      (fs::path(QUILLET_BINARY_DIR) / "quillet-pack").string() + " " + args + " > /dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Publish, WritesAStoreOfEveryBundleItsCatalogAndItsHash) {
  const fs::path packed = fs::path(QUILLET_BINARY_DIR) / "content-packed";
  if (!fs::exists(fs::path(QUILLET_BINARY_DIR) / "quillet-pack") || !fs::exists(packed / "catalog.json"))
    GTEST_SKIP() << "needs quillet-pack and the packed content";
  // The process id keeps runs at the same time apart, and the removal clears what an earlier run
  // with the same id left.
  const fs::path store = fs::temp_directory_path() / ("quillet-publish-" + std::to_string(::getpid()));
  fs::remove_all(store);
  ASSERT_EQ(RunPackTool("publish " + packed.string() + " " + store.string() + " https://cdn.example/q/"), 0);

  const std::string json = PublishedText(store / "catalog_168.json");
  // The .hash file holds the bare MD5 text of the catalog; even a trailing newline would fail
  // here.
  EXPECT_EQ(PublishedText(store / "catalog_168.hash"), engine::Md5HexOf(json));
  const auto catalog = engine::ParseCatalog(json);
  ASSERT_FALSE(catalog.Bundles.empty());
  for (const auto& b : catalog.Bundles) {
    // The base address was given with its closing slash, and the bundle name must follow it
    // without a second one.
    EXPECT_EQ(b.InternalId, "https://cdn.example/q/" + b.Name);
    const std::string bytes = PublishedText(store / b.Name);
    EXPECT_EQ(static_cast<int64_t>(bytes.size()), b.Options.BundleSize) << b.Name;
    EXPECT_EQ(engine::Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), b.Options.Crc);
    // Sensible limits for every download, never "no time-out, no retry".
    EXPECT_GE(b.Options.Timeout, 1) << b.Name;
    EXPECT_GE(b.Options.RetryCount, 1) << b.Name;
  }
  for (const auto& f : fs::directory_iterator(store))
    EXPECT_EQ(f.path().filename().string().find(".tmp-"), std::string::npos)
        << "a temporary file was left: " << f.path();

  // Bad use: the usage and a non-zero status, nothing half-written.
  EXPECT_EQ(RunPackTool("publish " + packed.string() + " " + store.string()), 2);
  // A missing argument gives status 2; an address of the wrong kind, or a packed folder that does
  // not exist, gives 1.
  EXPECT_EQ(RunPackTool("publish " + packed.string() + " " + (store / "b").string() + " ftp://x"), 1);
  EXPECT_EQ(RunPackTool("publish " + (store / "none").string() + " " + (store / "c").string() + " https://x"),
            1);
  EXPECT_FALSE(fs::exists(store / "c" / "catalog_168.hash"));
  fs::remove_all(store);
}

}  // namespace
