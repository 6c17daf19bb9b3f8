// The files inside a bundle that the content catalog decodes (engine::DecodeAsset): sprite
// atlases, materials, sprite settings (".meta"), shaders and templates. The first byte picks
// the kind; the rest is the entry's text, packed into a real bundle next to a small PNG so
// that atlas pages and sprites have an image to point into.
#include <cstdlib>
#include <stdexcept>

#include "engine/content/AssetFormats.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/BundleWriter.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::vector<uint8_t>& PagePng() {
  static const std::vector<uint8_t> png = [] {
    std::string s = fuzz::SourceFile("content/Common/Textures/ic_white.png");
    return std::vector<uint8_t>(s.begin(), s.end());
  }();
  return png;
}

struct Kind {
  const char* entry;
  engine::AssetType stored;
  engine::AssetType requested;
};
// Atlas pages are named "page.png" by the atlas seeds; the sprite's settings sit beside it.
const Kind kKinds[] = {
    {"atlas.spriteatlas", engine::AssetType::SpriteAtlas, engine::AssetType::SpriteAtlas},
    {"mat.mat", engine::AssetType::Material, engine::AssetType::Material},
    {"page.png.meta", engine::AssetType::Texture, engine::AssetType::Sprite},
    {"effect.shader", engine::AssetType::Shader, engine::AssetType::Shader},
    {"panel.prefab", engine::AssetType::ObjectTemplate, engine::AssetType::ObjectTemplate},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Kind& kind = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
  std::vector<engine::BundleEntry> entries;
  entries.push_back({"page.png", PagePng(), false});
  entries.push_back({kind.entry, std::vector<uint8_t>(data + 1, data + size), true});
  const std::string path = fuzz::ScratchDir() + "/asset_bundle";
  engine::WriteBundle(path, entries);
  std::string error;
  auto bundle = engine::BundleArchive::FromFile(path, 0, error);
  if (!bundle) std::abort();  // our own writer's archive must open

  // The sprite reads "page.png" and finds its settings in "page.png.meta".
  const std::string entry = kind.stored == engine::AssetType::Texture ? "page.png" : kind.entry;
  auto asset = engine::DecodeAsset(*bundle, "Fuzz/Key", kind.stored, kind.requested, entry, error);
  if (!asset && error.empty()) std::abort();  // a refusal always says why
  return 0;
}
