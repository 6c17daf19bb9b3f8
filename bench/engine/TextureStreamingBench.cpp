// What a texture's first upload costs at each detail level, on the game's own art: the
// decode plus the conversion (level 0) or box filter (levels 1 and 2) into the GPU copy.
// This is the work a first draw or a level change puts on one frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Presentation.h"

using namespace engine;

namespace {
const char* const kImages[] = {"content/Windows/Game/Textures/SettlementBg.png",  // 1120 x 1320, flat shapes
                               "content/Windows/Start/Textures/StartBg.png"};     // 768 x 1366, soft detail

std::vector<uint8_t> ReadImage(int index) {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/" + kImages[index], std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_FirstUploadAtLevel(benchmark::State& state) {
  std::string error;
  if (!InitHeadlessPresentation(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  SDL_Renderer* renderer = Application::Instance().renderer();
  const auto png = ReadImage(static_cast<int>(state.range(0)));
  const int level = static_cast<int>(state.range(1));
  const float density = level == 0 ? 1.f : level == 1 ? 0.5f : 0.25f;
  for (auto _ : state) {
    auto tex = Texture::DecodeLater(png.data(), png.size());
    if (!tex) {
      state.SkipWithError("cannot read the image");
      return;
    }
    tex->NoteDrawDensity(density);
    benchmark::DoNotOptimize(tex->GetSDLTexture(renderer));
    if (tex->gpuLevel() != level) state.SkipWithError("unexpected level");
  }
}
BENCHMARK(BM_FirstUploadAtLevel)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"image", "level"})
    ->Unit(benchmark::kMillisecond);

// The decode into CPU pixels alone, for comparison.
void BM_DecodeOnly(benchmark::State& state) {
  const auto png = ReadImage(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Texture::Decode(png.data(), png.size()));
}
BENCHMARK(BM_DecodeOnly)->Arg(0)->Arg(1)->ArgName("image")->Unit(benchmark::kMillisecond);
}  // namespace
