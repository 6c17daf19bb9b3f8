// The renderer phones use: the game in a window with SDL's OpenGL ES 2 renderer (Mesa's
// software GL in an Xvfb of the test's own) draws the same pictures as the software renderer
// headless, within the filtering's differences. The GL window draws every changed frame whole
// and presents nothing when a frame is unchanged (its back buffer is spoilt after every
// present, as on a phone's GPU); the headless software output keeps its pixels and is
// redrawn only where frames differ: the same frames, both ways.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/ImageDecode.h"
#include "tests/support/GameProcess.h"
#include "tests/support/XvfbServer.h"

namespace fs = std::filesystem;
using quillet::test::XvfbServer;

namespace {
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

bool ReadPng(const fs::path& path, Picture& out, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  engine::ImageKind kind;
  if (!engine::ReadImageHeader(bytes.data(), bytes.size(), kind, out.width, out.height, why)) return false;
  engine::PngRows rows;
  if (!rows.Open(bytes.data(), bytes.size(), out.width, out.height)) {
    why = "not a plain PNG";
    return false;
  }
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  rows.ReadAll(out.rgba.data());
  return !rows.Failed();
}

struct Difference {
  double mean = 0;      // mean difference per pixel, 0..255
  double farShare = 0;  // share of pixels that differ by more than kFar
  static constexpr int kFar = 48;
};

// How far each pixel of `a` is from the nearest match among the 3 x 3 pixels around it in
// `b` (the largest channel difference): the renderers place edges up to a pixel apart (GL
// keeps fractions of a pixel that the software renderer truncates), which this forgives,
// while a missing, stale or misplaced element still differs over its whole area.
Difference Compare(const Picture& a, const Picture& b) {
  Difference d;
  const int w = a.width, h = a.height;
  auto at = [](const Picture& p, int x, int y) {
    return &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  };
  double sum = 0;
  size_t far = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* pa = at(a, x, y);
      int nearest = 255;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          const uint8_t* pb = at(b, nx, ny);
          int most = 0;
          for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(pa[c]) - int(pb[c])));
          nearest = std::min(nearest, most);
        }
      sum += nearest;
      far += nearest > Difference::kFar;
    }
  const double n = double(w) * double(h);
  d.mean = n > 0 ? sum / n : 0;
  d.farShare = n > 0 ? double(far) / n : 0;
  return d;
}

class RendererParity : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("quillet_renderers_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    ASSERT_TRUE(m_X.Start()) << m_X.LastError();
  }
  void TearDown() override {
    m_X.Stop();
    fs::remove_all(m_Dir);
  }
  // The bot plays `frames` frames of simulated time (seeded: both renderers see the same
  // game) and the last one is saved; the output of the run comes back in `log`.
  fs::path Shot(bool gles, const std::string& size, int frames, std::string& log) {
    const std::string name =
        std::string(gles ? "gles2" : "software") + "_" + size + "_" + std::to_string(frames);
    const fs::path shot = m_Dir / (name + ".png");
    // Two rasteriser threads: the suite runs on two cores.
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    if (gles)
      env.insert(env.end(), {"DISPLAY=" + m_X.Display(), "SDL_RENDER_DRIVER=opengles2", "LP_NUM_THREADS=2"});
    std::vector<std::string> args{gles ? "--window" : "--headless"};
    if (gles) args.push_back("--discard-back-buffer");
    args.insert(args.end(), {"--verbose", "--size", size, "--autoplay", "--seed", "7", "--fixed-dt",
                             "0.0166667", "--frames", std::to_string(frames), "--data-dir",
                             (m_Dir / (name + "_data")).string(), "--screenshot", shot.string()});
    // The frames are simulated and end the run; the deadline only stops one that hangs.
    const auto run = quillet::test::RunGame(args, std::chrono::minutes(3), env);
    log = run.m_Out;
    if (run.m_TimedOut) log += "\n[the game did not end within 3 minutes]";
    if (run.m_Status != 0) log += "\nexit status " + std::to_string(run.m_Status);
    return shot;
  }
  // The same moment of play drawn both ways looks the same.
  void ExpectSamePictures(const std::string& size, int frames) {
    std::string glLog, swLog;
    const fs::path gl = Shot(true, size, frames, glLog), sw = Shot(false, size, frames, swLog);
    ASSERT_NE(glLog.find("renderer opengles2"), std::string::npos) << "the window did not get GLES2:\n"
                                                                   << glLog;
    Picture a, b;
    std::string why;
    ASSERT_TRUE(ReadPng(gl, a, why)) << "GLES2 screenshot " << gl << ": " << why << "\n" << glLog;
    ASSERT_TRUE(ReadPng(sw, b, why)) << "software screenshot " << sw << ": " << why << "\n" << swLog;
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    // Both ways round: an element only one of them draws shows in one of the two.
    for (const Difference& d : {Compare(a, b), Compare(b, a)}) {
      EXPECT_LT(d.mean, 2.0) << size << " frame " << frames;
      EXPECT_LT(d.farShare, 0.005) << size << " frame " << frames;
    }
  }

  XvfbServer m_X;
  fs::path m_Dir;
};
}  // namespace

// The start screen with its first-run dialog (still for most of these frames), then the game
// screen in play with a piece on its way.
TEST_F(RendererParity, TheDefaultWindowShowsTheSamePicturesAsTheSoftwareRenderer) {
  ExpectSamePictures("450x800", 60);
  ExpectSamePictures("450x800", 400);
}

TEST_F(RendererParity, ATallPhoneShowsTheSameGameScreenAsTheSoftwareRenderer) {
  ExpectSamePictures("540x1170", 400);  // 1080 x 2340 halved: the same picture units, a quarter of the pixels
}
