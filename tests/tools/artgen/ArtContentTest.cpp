// Checks the committed art and sound: every key the game and framework load is
// there and decodes, effects start without a gap, the music loops at its
// length, and the generator still reproduces the committed files byte for byte
// (the MP3s, on a CPU other than the one they were made on, by their sound).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(QUILLET_SOURCE_DIR) / "content";

std::vector<char> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed files were made on x86-64. The generator's own arithmetic gives the same
// bytes on every CPU, but the MP3 encoder library's does not: on another CPU an MP3 passes
// when it decodes to as many samples as the committed one and differs from it by less than
// 3% of the signal (RMS; the encoders' choices differ by about 1.6% at most).
#if defined(__x86_64__)
constexpr bool kCommittedCpu = true;
#else
constexpr bool kCommittedCpu = false;
#endif

// "" when the two MP3s sound the same (as above), else what differs. Needs the mixer open.
std::string Mp3Difference(const fs::path& made, const fs::path& committed) {
  Mix_Chunk* a = Mix_LoadWAV(made.string().c_str());
  Mix_Chunk* b = Mix_LoadWAV(committed.string().c_str());
  std::string result;
  if (!a || !b) {
    result = std::string("does not decode: ") + Mix_GetError();
  } else if (a->alen != b->alen) {
    result =
        "decodes to " + std::to_string(a->alen) + " bytes, the committed file to " + std::to_string(b->alen);
  } else {
    const auto* pa = reinterpret_cast<const Sint16*>(a->abuf);
    const auto* pb = reinterpret_cast<const Sint16*>(b->abuf);
    double diff = 0, signal = 0;
    for (size_t i = 0; i < a->alen / sizeof(Sint16); ++i) {
      const double d = double(pa[i]) - pb[i];
      diff += d * d;
      signal += double(pb[i]) * pb[i];
    }
    if (diff > 0.03 * 0.03 * signal)
      result = "sounds different: RMS difference " + std::to_string(std::sqrt(diff / signal) * 100) +
               "% of the signal";
  }
  if (a) Mix_FreeChunk(a);
  if (b) Mix_FreeChunk(b);
  return result;
}

struct ImageCase {
  const char* key;
  int width;
  int height;
};

// Keys loaded by name by the screens, views and the loading transition, with
// the sizes their layout assumes (twice the design size; the ramps at half of
// it).
const ImageCase kImages[] = {
    {"Common/Pack/Atlas/Grid01.png", 180, 180},           {"Common/Pack/Atlas/Grid02.png", 180, 180},
    {"Common/Pack/Atlas/Grid03.png", 180, 180},           {"Common/Pack/Atlas/Grid04.png", 180, 180},
    {"Common/Pack/Atlas/Grid05.png", 180, 180},           {"Common/Pack/Atlas/Stone.png", 180, 180},
    {"Common/Pack/Atlas/ic_map_empty.png", 180, 180},     {"Common/Pack/Atlas/ic_jigsawEnable.png", 440, 440},
    {"Common/Pack/Atlas/ic_jigsawDisable.png", 440, 440}, {"Effect/TransLoading/gfewo.jpg", 384, 683},
    {"Effect/TransLoading/gfewo2.jpg", 384, 683},
};

const char* const kEffects[] = {"Common/Audio/click.mp3",   "Common/Audio/startDrag.mp3",
                                "Common/Audio/endDrag.mp3", "Common/Audio/win.mp3",
                                "Common/Audio/timeup.mp3",  "Common/Audio/tick.mp3"};

class ArtSound : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_Quit();
  }
};

}  // namespace

TEST(ArtContent, NamedImagesExistAndDecodeAtTheirSize) {
  for (const ImageCase& c : kImages) {
    SCOPED_TRACE(c.key);
    SDL_Surface* s = IMG_Load((kContent / c.key).string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    SDL_FreeSurface(s);
  }
}

// The last glyph of the Chinese title, 图, is a box around strokes: drawn heavy, the white
// between its box and its strokes closed up and, at the size a 450x800 screen shows the
// title, it read as a solid blue block. Seen 3x3 pixels at a time (that size), a good part
// of the inside of its box stays light.
TEST(ArtContent, TheChineseTitlesBoxedGlyphKeepsItsInsideOpen) {
  SDL_Surface* raw = IMG_Load((kContent / "Windows/Start/Textures/Title_zh.png").string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->w, 1280);
  auto channel = [&](int x, int y, int c) {
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + c];
  };
  int light = 0, seen = 0;
  // Inside the box of 图 (the last of four glyphs, centred at x 940 of the 1280 wide art).
  for (int y = 370; y < 520; y += 3)
    for (int x = 870; x < 1015; x += 3) {
      float rgb[3] = {0, 0, 0};
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
          for (int c = 0; c < 3; ++c) rgb[c] += channel(x + dx, y + dy, c) / (9 * 255.f);
      const float hi = std::max({rgb[0], rgb[1], rgb[2]}), lo = std::min({rgb[0], rgb[1], rgb[2]});
      ++seen;
      light += hi > 0.8f && (hi - lo) / hi < 0.25f;
    }
  SDL_FreeSurface(s);
  EXPECT_GE(light, seen * 35 / 100) << light << " of " << seen << " samples inside the box are light";
}

TEST(ArtContent, CellSpritesLeaveAGapAtTheirEdgesAndAreOpaqueInside) {
  // Neighbouring cells are laid 91 units apart: a sprite that filled its square
  // to the edge would merge with its neighbours, one with holes would let the
  // board show through.
  for (const char* key : {"Common/Pack/Atlas/Grid01.png", "Common/Pack/Atlas/Stone.png",
                          "Common/Pack/Atlas/ic_map_empty.png"}) {
    SCOPED_TRACE(key);
    SDL_Surface* raw = IMG_Load((kContent / key).string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    auto alpha = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(s->w / 2, 0), 0);
    EXPECT_EQ(alpha(s->w - 1, s->h / 2), 0);
    EXPECT_EQ(alpha(s->w / 2, s->h / 2), 255);
    EXPECT_EQ(alpha(20, s->h / 2), 255);
    SDL_FreeSurface(s);
  }
}

TEST_F(ArtSound, EffectsDecodeAndStartWithoutAGap) {
  for (const char* key : kEffects) {
    SCOPED_TRACE(key);
    Mix_Chunk* chunk = Mix_LoadWAV((kContent / key).string().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
    size_t n = chunk->alen / sizeof(Sint16);
    size_t first = n;
    int peak = 0;
    for (size_t i = 0; i < n; ++i) {
      int v = std::abs(static_cast<int>(pcm[i]));
      peak = std::max(peak, v);
      if (first == n && v > 300) {
        first = i;
      }
    }
    // A drag or click sound that starts late feels like lag under the finger.
    EXPECT_LT(first, 44100u * 8 / 1000) << "first audible sample at " << first;
    EXPECT_GT(peak, 32767 / 4) << "too quiet";
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_LT(n, 44100u * 3) << "an effect should be short";
    Mix_FreeChunk(chunk);
  }
}

TEST_F(ArtSound, MusicDecodesToItsLoopLength) {
  Mix_Chunk* chunk = Mix_LoadWAV((kContent / "Common/Audio/bgm.mp3").string().c_str());
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  double seconds = chunk->alen / sizeof(Sint16) / 44100.0;
  // Encoder delay and padding are removed on decode, so the loop repeats in
  // time.
  EXPECT_NEAR(seconds, 24.0, 0.002);
  // The step from the last sample back to the first is like the steps inside
  // the music: the tails of the last bar were written over the start, so the
  // loop does not click.
  const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
  size_t n = chunk->alen / sizeof(Sint16);
  ASSERT_GT(n, 2u);
  double meanStep = 0;
  for (size_t i = 1; i < n; ++i) {
    meanStep += std::abs(pcm[i] - pcm[i - 1]);
  }
  meanStep /= static_cast<double>(n - 1);
  int seam = std::abs(pcm[0] - pcm[n - 1]);
  EXPECT_LE(seam, 4 * meanStep) << "seam " << seam << ", mean step " << meanStep;
  Mix_FreeChunk(chunk);
}

TEST(ArtContent, GeneratorReproducesTheCommittedFiles) {
  const fs::path exe = fs::path(QUILLET_BINARY_DIR) / "quillet-artgen";
  if (!fs::exists(exe)) {
    GTEST_SKIP() << "quillet-artgen not built (libmp3lame missing?)";
  }
  const fs::path out = fs::temp_directory_path() / ("quillet-artgen-test-" + std::to_string(getpid()));
  fs::remove_all(out);
  std::string cmd = exe.string() + " --out " + out.string() + " > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  int files = 0, mp3sDecoded = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    fs::path rel = fs::relative(entry.path(), out);
    SCOPED_TRACE(rel.string());
    ASSERT_TRUE(fs::exists(kContent / rel)) << "generated but not committed";
    ++files;
    if (ReadAll(entry.path()) == ReadAll(kContent / rel)) continue;
    if (!kCommittedCpu && rel.extension() == ".mp3") {
      ++mp3sDecoded;
      EXPECT_EQ(Mp3Difference(entry.path(), kContent / rel), "");
      continue;
    }
    ADD_FAILURE() << "differs from the committed file: regenerate with quillet-artgen --out content";
  }
  EXPECT_GT(files, 30);
  if (mp3sDecoded > 0) std::printf("%d MP3s compared by their decoded sound\n", mp3sDecoded);
  fs::remove_all(out);
  Mix_CloseAudio();
  SDL_Quit();
}
