// The shipped content through the content catalog: the catalog's initialisation, and the
// load of every sprite of the game (every atlas with each of its sprites, every stand-alone
// image as a sprite) in a fresh catalog, as a process start does it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/content/AtlasKey.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Console.h"

namespace {

namespace fs = std::filesystem;

std::string Packed() { return (fs::path(QUILLET_BINARY_DIR) / "content-packed").string(); }

bool Ready(benchmark::State& state) {
  if (fs::exists(fs::path(Packed()) / "catalog.json")) return true;
  state.SkipWithError("needs the packed content of this build (target content)");
  return false;
}

void BM_CatalogInitialize(benchmark::State& state) {
  if (!Ready(state)) return;
  size_t assets = 0;
  for (auto _ : state) {
    engine::ContentCatalog catalog;
    auto init = catalog.InitializeAsync(Packed());
    catalog.Update();
    if (init.Status() != engine::OpStatus::Succeeded) state.SkipWithError(init.Error().c_str());
    assets = catalog.Data().Assets.size();
  }
  state.counters["assets"] = double(assets);
}
BENCHMARK(BM_CatalogInitialize)->Unit(benchmark::kMillisecond);

void BM_CatalogReadyAndEverySpriteLoaded(benchmark::State& state) {
  if (!Ready(state)) return;
  size_t sprites = 0;
  for (auto _ : state) {
    engine::ContentCatalog catalog;
    catalog.InitializeAsync(Packed());
    catalog.Update();
    std::vector<engine::ContentHandle> loads;
    for (const auto& a : catalog.Data().Assets) {
      if (a.Type == engine::AssetType::SpriteAtlas) loads.push_back(catalog.LoadAssetAsync(a.Key));
      if (a.Type == engine::AssetType::Texture)
        loads.push_back(catalog.LoadAssetAsync(a.Key, engine::AssetType::Sprite));
    }
    while (catalog.PendingOperationCount() > 0) catalog.Update();
    sprites = 0;
    for (auto& h : loads) {
      if (auto atlas = h.ResultAs<engine::SpriteAtlasAsset>()) {
        for (const auto& name : atlas->SpriteNames()) sprites += atlas->GetSprite(name) != nullptr;
      } else if (h.ResultAs<engine::SpriteAsset>()) {
        sprites++;
      } else {
        state.SkipWithError(h.Error().c_str());
      }
      catalog.Release(h);
    }
  }
  state.counters["sprites"] = double(sprites);
}
BENCHMARK(BM_CatalogReadyAndEverySpriteLoaded)->Unit(benchmark::kMillisecond);

// A warm catalog: every key handed out again from memory (reference counting only).
void BM_LoadCachedAsset(benchmark::State& state) {
  if (!Ready(state)) return;
  engine::ContentCatalog catalog;
  catalog.InitializeAsync(Packed());
  catalog.Update();
  std::string key;
  for (const auto& a : catalog.Data().Assets)
    if (a.Type == engine::AssetType::SpriteAtlas) key = a.Key;
  auto hold = catalog.LoadAssetAsync(key);
  catalog.Update();
  for (auto _ : state) {
    auto h = catalog.LoadAssetAsync(key);
    catalog.Update();
    catalog.Release(h);
  }
  catalog.Release(hold);
}
BENCHMARK(BM_LoadCachedAsset)->Unit(benchmark::kMicrosecond);

}  // namespace
