/*
 * Test helpers that make content in memory and pack it into a folder the catalog can open.
 * ContentBuilder collects assets per bundle, and Write turns each bundle into an archive file,
 * measures that file and lists it with its assets in catalog.json. SolidPng and Bytes supply the
 * entry data, TempDir supplies the folder, and PixelAt reads decoded textures back.
 */
#pragma once
// Builds small packed content folders for tests: bundles written with the engine's bundle
// writer and a catalog that lists them.
#include <zlib.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/BundleWriter.h"
#include "engine/content/CatalogData.h"
#include "engine/render/Texture.h"

namespace testfx {

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// 0xRRGGBBAA of a texture pixel, counted from the top-left corner.
inline uint32_t PixelAt(const engine::Texture& t, int x, int y) {
  // Rows are stored top first with four bytes per pixel. In a texture 3 wide, pixel (2, 1) starts
  // at byte (1 * 3 + 2) * 4 = 20.
  const uint8_t* p = &t.RawPixels()[(size_t(y) * t.width() + x) * 4];
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A PNG of one colour (RGBA).
inline std::vector<uint8_t> SolidPng(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    // Each PNG row starts with a filter byte; 0 means the row's bytes are stored unfiltered.
    raw.push_back(0);
    for (int x = 0; x < w; ++x) raw.insert(raw.end(), {r, g, b, a});
  }
  uLongf zlen = compressBound(raw.size());
  std::vector<uint8_t> z(zlen);
  compress(z.data(), &zlen, raw.data(), raw.size());
  // compressBound gives only an upper limit. The buffer is cut to the length compress reports, or
  // the IDAT chunk would end in stray bytes.
  z.resize(zlen);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // PNG stores its integers with the high byte first.
  auto be32 = [&](uint32_t v) {
    png.insert(png.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
  };
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    be32(uint32_t(data.size()));
    // The chunk's CRC covers the type and the data but not the length, so the start is taken after
    // the length is written.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    be32(uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
  };
  // Width and height, then bit depth 8 and colour type 6, which is RGBA. The last three bytes
  // choose standard compression, standard filtering and no interlacing.
  std::vector<uint8_t> ihdr = {uint8_t(w >> 24),
                               uint8_t(w >> 16),
                               uint8_t(w >> 8),
                               uint8_t(w),
                               uint8_t(h >> 24),
                               uint8_t(h >> 16),
                               uint8_t(h >> 8),
                               uint8_t(h),
                               8,
                               6,
                               0,
                               0,
                               0};
  chunk("IHDR", ihdr);
  chunk("IDAT", z);
  chunk("IEND", {});
  return png;
}

struct FixtureAsset {
  std::string key;
  engine::AssetType type;
  std::vector<uint8_t> bytes;
  std::vector<std::string> labels = {};
};

// A temporary folder removed at the end of the test.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& tag) {
    // Process id and counter keep folders apart between parallel test runs and within one run.
    path = std::filesystem::temp_directory_path() /
           ("quillet-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(s_Counter++));
    // A process that had the same id earlier may have left a folder behind, so it is emptied
    // first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    // The overload with an error code does not throw for file system errors, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string str() const { return path.string(); }
  static inline int s_Counter = 0;
};

class ContentBuilder {
 public:
  // Adds an asset to bundle `bundle` (extra entries, like atlas pages, go with extraEntries).
  ContentBuilder& Add(const std::string& bundle, FixtureAsset asset) {
    m_Bundles[bundle].push_back(std::move(asset));
    return *this;
  }
  // For entries that are packed but not listed in the catalog. They are written only if the bundle
  // also has at least one asset from Add, because Write goes through the bundles of Add.
  ContentBuilder& Extra(const std::string& bundle, const std::string& entry, std::vector<uint8_t> bytes) {
    m_Extra[bundle].push_back({entry, std::move(bytes), true});
    return *this;
  }
  // Writes "<dir>/catalog.json" and "<dir>/<platform>/<bundle>_v1"; returns the catalog.
  engine::CatalogData Write(const std::string& dir, bool withCrc = true) {
    engine::CatalogData cat;
    const std::string bundleDir = dir + "/" + cat.PlatformFolder;
    std::filesystem::create_directories(bundleDir);
    // The map is sorted by bundle name, so the catalog lists bundles alphabetically, while the
    // assets of one bundle keep the order they were added in. Tests that compare lists of keys
    // depend on that.
    for (auto& [base, assets] : m_Bundles) {
      std::vector<engine::BundleEntry> entries = m_Extra[base];
      for (auto& a : assets) entries.push_back({a.key, a.bytes, true});
      const std::string name = base + "_v1";
      const std::string path = bundleDir + "/" + name;
      engine::WriteBundle(path, entries);
      std::string err;
      // Size and CRC are taken from the finished file, not from the entries, because they describe
      // the archive as it lies on disk.
      auto bytes = *base::ReadFileBytes(path, &err);
      engine::CatalogBundle b;
      b.Name = name;
      b.InternalId = std::string(engine::kRuntimePathToken) + "/" + cat.PlatformFolder + "/" + name;
      b.Options.Hash = "v1";
      b.Options.BundleName = base;
      b.Options.BundleSize = int64_t(bytes.size());
      // Without this the field keeps its default, which lets a test reach the checks behind the
      // CRC.
      if (withCrc) b.Options.Crc = engine::Crc32(bytes.data(), bytes.size());
      cat.Bundles.push_back(b);
      for (auto& a : assets) cat.Assets.push_back({a.key, a.type, a.labels, name, a.key});
    }
    std::ofstream(dir + "/catalog.json") << engine::CatalogToJson(cat).dump(1);
    return cat;
  }

 private:
  std::map<std::string, std::vector<FixtureAsset>> m_Bundles;
  std::map<std::string, std::vector<engine::BundleEntry>> m_Extra;
};

}  // namespace testfx
