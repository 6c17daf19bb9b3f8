/*
 * Draws simulation summaries into an SDL surface and saves it as a PNG. Write groups neighbouring
 * summaries of the same policy into blocks, and DrawPolicy paints each block as two panels: boards
 * reached on the left, the way runs end on the right. Canvas does the pixel work and Fonts the
 * text, both on the one surface that Write owns. Later drawing covers earlier drawing, so the
 * order of calls decides what stays visible.
 */
#include "tools/tables/SimulationChart.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/Files.h"
#include "engine/text/Font.h"

namespace SimulationChart {
namespace {

constexpr int kWidth = 1400;
constexpr int kBlockHeight = 800;

// A block of panels for each policy, below the title.
int Height(const std::vector<TimedSimulation::Summary>& perPace) {
  int blocks = 0;
  // Counts changes of policy between neighbours, the same rule Write uses to split blocks; the two
  // must agree or blocks would run past the surface. Two policies give 40 + 2 * 800 = 1640 pixels.
  for (size_t i = 0; i < perPace.size(); ++i) blocks += i == 0 || perPace[i].Player != perPace[i - 1].Player;
  return 40 + blocks * kBlockHeight;
}

struct Rgb {
  Uint8 r, g, b;
};
constexpr Rgb kInk{36, 50, 79};
constexpr Rgb kGrid{214, 220, 232};
constexpr Rgb kClock{76, 175, 110};
constexpr Rgb kStuck{236, 104, 84};
constexpr Rgb kLine{52, 110, 200};
constexpr Rgb kBand{190, 212, 245};
constexpr Rgb kTarget{230, 150, 40};

// Borrows the surface, which must outlive it. Shapes reaching over the edge are clipped by
// SDL_FillRect.
class Canvas {
 public:
  explicit Canvas(SDL_Surface* s) : m_S(s) {}
  void Fill(int x, int y, int w, int h, Rgb c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(m_S, &r, SDL_MapRGB(m_S->format, c.r, c.g, c.b));
  }
  void Line(double x0, double y0, double x1, double y1, Rgb c, int thick = 3, int dash = 0) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    // At least one step, so a line of zero length still draws a dot and the division by steps
    // stays valid.
    const int steps = std::max(1, static_cast<int>(len));
    for (int i = 0; i <= steps; ++i) {
      // With dash 8, steps 0 to 7 are drawn, 8 to 15 skipped, and so on.
      if (dash > 0 && (i / dash) % 2 == 1) continue;
      const double t = static_cast<double>(i) / steps;
      Fill(static_cast<int>(x0 + (x1 - x0) * t) - thick / 2, static_cast<int>(y0 + (y1 - y0) * t) - thick / 2,
           thick, thick, c);
    }
  }
  SDL_Surface* surface() { return m_S; }

 private:
  SDL_Surface* m_S;
};

// Opens three sizes of one system font and closes them on destruction. The constructor reports no
// error: after a failure some fonts stay null, so Ok must be checked before Draw is used.
class Fonts {
 public:
  Fonts() {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    m_Inited = true;
    const std::string path = engine::Font::MatchSystemFont("DejaVu Sans");
    const std::string bold = engine::Font::MatchSystemFont("DejaVu Sans:bold");
    if (path.empty()) return;
    m_Small = TTF_OpenFont(path.c_str(), 18);
    m_Body = TTF_OpenFont(path.c_str(), 22);
    // The title falls back to the regular face when no bold one is found, so a missing bold font
    // alone does not stop the chart.
    m_Title = TTF_OpenFont((bold.empty() ? path : bold).c_str(), 30);
  }
  ~Fonts() {
    for (TTF_Font* f : {m_Small, m_Body, m_Title})
      if (f) TTF_CloseFont(f);
  }
  bool Ok() const { return m_Small && m_Body && m_Title; }
  // Draws text with its anchor: align -1 left, 0 centre, 1 right of x; y is the top.
  void Draw(Canvas& c, TTF_Font* font, const std::string& text, int x, int y, Rgb color, int align = -1) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    // SDL_ttf gives no surface for text it cannot render, such as an empty string; that label is
    // left out and the chart goes on.
    if (!s) return;
    SDL_Rect dst{align < 0 ? x : align == 0 ? x - s->w / 2 : x - s->w, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, c.surface(), &dst);
    SDL_FreeSurface(s);
  }
  TTF_Font* m_Small = nullptr;
  TTF_Font* m_Body = nullptr;
  TTF_Font* m_Title = nullptr;

 private:
  bool m_Inited = false;
};

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// One policy's two panels, from `top` down (kBlockHeight high).
void DrawPolicy(Canvas& c, Fonts& fonts, const std::vector<TimedSimulation::Summary>& perPace, int top) {
  // The policy is read from the first entry, so perPace must be non-empty and hold a single
  // policy.
  const bool careless = perPace.front().Player == TimedSimulation::Policy::Careless;
  const char* label = careless ? "Careless" : "Solver";
  const int n = static_cast<int>(perPace.size());
  // Left: boards reached per pace.
  const int lx = 110, ly = top + 100, lw = 560, lh = 560;
  int maxBoards = 8;
  for (const auto& s : perPace) maxBoards = std::max(maxBoards, s.BoardsP90 + 1);
  // The step is chosen before the top of the axis is rounded up to a multiple of it. A highest P90
  // of 13 gives 14, step 2 and a top of 14; a P90 of 25 gives 26, step 5 and a top of 30.
  const int step = maxBoards > 24 ? 5 : maxBoards > 12 ? 2 : 1;
  maxBoards = (maxBoards + step - 1) / step * step;
  // Points are spread evenly by index, not by pace value, 30 pixels in from both sides: three
  // paces land at x = 140, 390 and 640. A single pace sits in the middle, which also avoids
  // dividing by n - 1 = 0.
  auto px = [&](int i) { return lx + (n == 1 ? lw / 2.0 : 30 + (lw - 60) * i / (n - 1.0)); };
  // Surface y grows downwards, so more boards means a smaller y.
  auto pyBoards = [&](double b) { return ly + lh - lh * b / maxBoards; };
  fonts.Draw(c, fonts.m_Body, std::string(label) + " player: boards reached per run", lx, ly - 42, kInk);
  for (int b = 0; b <= maxBoards; b += step) {
    const double y = pyBoards(b);
    c.Line(lx, y, lx + lw, y, kGrid, 1);
    fonts.Draw(c, fonts.m_Small, std::to_string(b), lx - 12, static_cast<int>(y) - 11, kInk, 1);
  }
  // Band from the 10th to the 90th percentile, drawn as vertical strips.
  for (int i = 0; i + 1 < n; ++i) {
    // Both percentiles are interpolated linearly between neighbouring paces, one pixel column at a
    // time. The extra pixel of height keeps the band visible where P10 equals P90.
    const double x0 = px(i), x1 = px(i + 1);
    for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
      const double t = (x - x0) / std::max(1.0, x1 - x0);
      const double lo = perPace[i].BoardsP10 + (perPace[i + 1].BoardsP10 - perPace[i].BoardsP10) * t;
      const double hi = perPace[i].BoardsP90 + (perPace[i + 1].BoardsP90 - perPace[i].BoardsP90) * t;
      c.Fill(x, static_cast<int>(pyBoards(hi)), 1, static_cast<int>(pyBoards(lo) - pyBoards(hi)) + 1, kBand);
    }
  }
  if (careless) {
    // Drawn after the band and before the median, so the target line shows over the band but does
    // not hide the measured values.
    c.Line(lx, pyBoards(6), lx + lw, pyBoards(6), kTarget, 2, 8);
    fonts.Draw(c, fonts.m_Small, "target: median 6 at 1.5 s", lx + 8, static_cast<int>(pyBoards(6)) + 4,
               kTarget);
  }
  for (int i = 0; i < n; ++i) {
    if (i + 1 < n)
      c.Line(px(i), pyBoards(perPace[i].BoardsMedian), px(i + 1), pyBoards(perPace[i + 1].BoardsMedian),
             kLine, 4);
    const double y = pyBoards(perPace[i].BoardsMedian);
    c.Fill(static_cast<int>(px(i)) - 6, static_cast<int>(y) - 6, 12, 12, kLine);
    fonts.Draw(c, fonts.m_Small, std::to_string(perPace[i].BoardsMedian), static_cast<int>(px(i)),
               static_cast<int>(y) - 32, kLine, 0);
    // One decimal when that is exact, otherwise two: 1.5 stays "1.5" and 0.75 is not rounded to
    // "0.8".
    fonts.Draw(c, fonts.m_Small,
               Fixed(perPace[i].Pace, perPace[i].Pace * 10 == std::floor(perPace[i].Pace * 10) ? 1 : 2),
               static_cast<int>(px(i)), ly + lh + 8, kInk, 0);
  }
  c.Line(lx, ly + lh, lx + lw, ly + lh, kInk, 2);
  c.Line(lx, ly, lx, ly + lh, kInk, 2);
  fonts.Draw(c, fonts.m_Body, "seconds per move (pace)", lx + lw / 2, ly + lh + 36, kInk, 0);
  c.Fill(lx, ly + lh + 80, 40, 14, kBand);
  fonts.Draw(c, fonts.m_Small, "10th-90th percentile", lx + 48, ly + lh + 76, kInk);
  c.Fill(lx + 280, ly + lh + 80, 40, 5, kLine);
  fonts.Draw(c, fonts.m_Small, "median", lx + 328, ly + lh + 76, kInk);

  // Right: how runs end, one stacked bar per pace.
  const int rx = 820, ry = top + 100, rw = 540, rh = 560;
  fonts.Draw(c, fonts.m_Body, std::string(label) + " player: how runs end", rx, ry - 42, kInk);
  for (int p = 0; p <= 100; p += 20) {
    const double y = ry + rh - rh * p / 100.0;
    c.Line(rx, y, rx + rw, y, kGrid, 1);
    fonts.Draw(c, fonts.m_Small, std::to_string(p) + "%", rx - 10, static_cast<int>(y) - 11, kInk, 1);
  }
  const double slot = static_cast<double>(rw) / n;
  // Bars take 62% of their slot and the rest is split evenly on both sides. Four paces give slots
  // of 135 pixels and bars of 83.
  const int barW = static_cast<int>(slot * 0.62);
  for (int i = 0; i < n; ++i) {
    const int x = static_cast<int>(rx + slot * i + (slot - barW) / 2);
    // Only the clock share is rounded; the other part takes the remaining height, so the two
    // always fill the bar exactly. A share of 0.9 gives 504 and 56 pixels.
    const int clockH = static_cast<int>(std::lround(rh * perPace[i].EndedOnClock));
    c.Fill(x, ry + rh - clockH, barW, clockH, kClock);
    c.Fill(x, ry, barW, rh - clockH, kStuck);
    const std::string share = std::to_string(static_cast<int>(std::lround(perPace[i].EndedOnClock * 100)));
    // The label sits just inside the top of the clock part. The minimum of 26 keeps it above the
    // axis when that part is very short or absent.
    fonts.Draw(c, fonts.m_Small, share, x + barW / 2, ry + rh - std::max(clockH, 26) + 4, {255, 255, 255}, 0);
    fonts.Draw(c, fonts.m_Small,
               Fixed(perPace[i].Pace, perPace[i].Pace * 10 == std::floor(perPace[i].Pace * 10) ? 1 : 2),
               x + barW / 2, ry + rh + 8, kInk, 0);
  }
  const double target = careless ? 0.9 : 0.97;
  c.Line(rx, ry + rh - rh * target, rx + rw, ry + rh - rh * target, kTarget, 2, 8);
  // Placed under the legend row, starting at top + 768, which leaves 32 pixels before the next
  // block.
  fonts.Draw(c, fonts.m_Small, careless ? "target: 90% at 0.7 s and 1.5 s" : "target: 97% at 1.5 s", rx + rw,
             ry + rh + 80 + 28, kTarget, 1);
  c.Line(rx, ry + rh, rx + rw, ry + rh, kInk, 2);
  fonts.Draw(c, fonts.m_Body, "seconds per move (pace)", rx + rw / 2, ry + rh + 36, kInk, 0);
  c.Fill(rx, ry + rh + 80, 26, 18, kClock);
  fonts.Draw(c, fonts.m_Small, "ended on the clock", rx + 34, ry + rh + 78, kInk);
  c.Fill(rx + 250, ry + rh + 80, 26, 18, kStuck);
  fonts.Draw(c, fonts.m_Small, "ended with no moves left", rx + 284, ry + rh + 78, kInk);
}

}  // namespace

bool Write(const std::vector<TimedSimulation::Summary>& perPace, const std::string& title,
           const std::string& path, std::string& error) {
  // Rejected first because the drawing code reads the front entry and divides by the number of
  // paces.
  if (perPace.empty()) {
    error = "no figures to chart";
    return false;
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, Height(perPace), 32, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface) {
    error = std::string("cannot make the chart's surface: ") + SDL_GetError();
    return false;
  }
  Fonts fonts;
  if (!fonts.Ok()) {
    error = "no system font for the chart's labels (DejaVu Sans, fonts-dejavu-core)";
    return false;
  }
  Canvas c(surface.get());
  c.Fill(0, 0, kWidth, Height(perPace), {250, 250, 252});
  fonts.Draw(c, fonts.m_Title, title, 40, 22, kInk);

  // One block per policy, in the order they come.
  std::vector<std::vector<TimedSimulation::Summary>> blocks;
  for (const auto& summary : perPace) {
    // A policy that comes back after another one starts a new block, so callers should pass each
    // policy's summaries together.
    if (blocks.empty() || blocks.back().front().Player != summary.Player) blocks.emplace_back();
    blocks.back().push_back(summary);
  }
  for (size_t i = 0; i < blocks.size(); ++i)
    DrawPolicy(c, fonts, blocks[i], 20 + static_cast<int>(i) * kBlockHeight);

  // The PNG is written to a temporary path and put in place only once complete, so a failed save
  // does not leave a half-written chart at the target path.
  const std::string tmp = base::TempPathFor(path);
  if (IMG_SavePNG(surface.get(), tmp.c_str()) != 0) {
    error = "cannot write the chart " + path + ": " + IMG_GetError();
    std::remove(tmp.c_str());
    return false;
  }
  std::string why;
  if (!base::CommitTempFile(tmp, path, &why)) {
    error = "cannot write the chart: " + why;
    return false;
  }
  return true;
}

}  // namespace SimulationChart
