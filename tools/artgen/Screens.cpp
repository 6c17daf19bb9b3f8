#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tools/artgen/Art.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Text.h"

namespace artgen {

namespace {

constexpr int kDesignW = 768;
constexpr int kDesignH = 1366;

const Font& LatinFont() {
  static Font font("DejaVu Sans", true);
  return font;
}

const Font& ChineseFont() {
  static Font font("WenQuanYi Micro Hei", false);
  return font;
}

// A full-screen vertical gradient with a soft vignette.
void PaintBackdrop(Image& img, const Color& top, const Color& bottom) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  img.Paint([&](float x, float y) {
    float t = y / h;
    Color c = Mix(top, bottom, SmoothStep(0.0f, 1.0f, t));
    float dx = (x - w / 2) / w, dy = (y - h * 0.42f) / h;
    float vignette = SmoothStep(0.35f, 0.85f, std::sqrt(dx * dx * 1.6f + dy * dy));
    return Shade(c, 1.0f - 0.22f * vignette);
  });
}

// Soft, blurred rounded squares drifting in the background, in the piece
// colours.
void PaintFloatingBlocks(Image& img, uint64_t seed, int count, float alpha, float minSize, float maxSize,
                         float yFrom, float yTo) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    float s = rng.Range(minSize, maxSize);
    float x = rng.Range(-0.05f, 1.05f) * img.Width();
    float y = rng.Range(yFrom, yTo) * img.Height();
    float angle = rng.Range(-0.5f, 0.5f);
    Color c = palette::Piece[rng.Next() % 5];
    float blur = rng.Range(0.0f, 1.0f) < 0.5f ? s * 0.25f : 2.0f;
    float ca = std::cos(angle), sa = std::sin(angle);
    Sdf block = [=](float px, float py) {
      float u = (px - x) * ca + (py - y) * sa;
      float v = -(px - x) * sa + (py - y) * ca;
      return RoundBox(u, v, 0, 0, s / 2, s / 2, s * 0.22f);
    };
    // Paint into a small layer around the block only: blurring the whole screen
    // for every block would be slow for nothing.
    int half = static_cast<int>(s * 0.75f + blur * 2 + 4);
    int lx = static_cast<int>(x) - half, ly = static_cast<int>(y) - half;
    Image layer(2 * half, 2 * half);
    Fill(
        layer, [&](float px, float py) { return block(px + lx, py + ly); },
        [&](float px, float py) {
          float v = -(px + lx - x) * sa + (py + ly - y) * ca;
          return Lighten(c, 0.25f * SmoothStep(0, -s / 2, v));
        });
    if (blur > 2.5f) {
      layer.Blur(blur);
    }
    img.Draw(layer, lx, ly, alpha * rng.Range(0.6f, 1.0f));
  }
}

// Title text: every glyph in its own piece colour, a white outline, a dark
// outer outline and a drop shadow, like a candy-coloured logo.
struct Styled {
  Mask coverage;
  Mask distance;
  std::vector<int> owner;  // glyph index per pixel, -1 outside
};

Styled RenderWord(const Font& font, const std::vector<std::string>& glyphs, float px, int pad,
                  float tracking) {
  std::vector<Mask> masks;
  int width = 0, height = 0;
  for (const std::string& g : glyphs) {
    masks.push_back(font.Render(g, px, pad));
    width += masks.back().width - 2 * pad + static_cast<int>(tracking);
    height = std::max(height, masks.back().height);
  }
  width += 2 * pad - static_cast<int>(tracking);
  Styled out;
  out.coverage.width = width;
  out.coverage.height = height;
  out.coverage.values.assign(static_cast<size_t>(width) * height, 0.0f);
  out.owner.assign(out.coverage.values.size(), -1);
  std::vector<float> best(out.coverage.values.size(), 0.0f);
  int penX = 0;
  for (size_t i = 0; i < masks.size(); ++i) {
    const Mask& m = masks[i];
    for (int y = 0; y < m.height; ++y) {
      for (int x = 0; x < m.width; ++x) {
        int tx = penX + x;
        if (tx >= width) {
          continue;
        }
        size_t k = static_cast<size_t>(y) * width + tx;
        float v = m.At(x, y);
        out.coverage.values[k] = std::min(1.0f, out.coverage.values[k] + v);
        if (v > best[k]) {
          best[k] = v;
          out.owner[k] = static_cast<int>(i);
        }
      }
    }
    penX += m.width - 2 * pad + static_cast<int>(tracking);
  }
  out.distance = DistanceField(out.coverage);
  // Pixels outside every glyph take the colour of the nearest one along the
  // row, so the fill under the outline has no seams.
  for (int y = 0; y < height; ++y) {
    int last = -1;
    for (int x = 0; x < width; ++x) {
      int& o = out.owner[static_cast<size_t>(y) * width + x];
      if (o >= 0) {
        last = o;
      } else if (last >= 0) {
        o = last;
      }
    }
    last = -1;
    for (int x = width - 1; x >= 0; --x) {
      int& o = out.owner[static_cast<size_t>(y) * width + x];
      if (o >= 0) {
        last = o;
      } else if (last >= 0) {
        o = last;
      }
    }
  }
  return out;
}

struct WordStyle {
  float embolden = 0;  // grows thin strokes (pixels) before the outlines are laid on
  float bevel = 7;     // depth of the light upper edge inside the strokes
  float whiteOutline = 10;
  float darkOutline = 7;
  std::vector<Color> fills;  // one per glyph (cycled)
  Color dark = Color::Hex(0x1A2340);
};

// Draws the word centred on (cx, cy), scaled so it is at most maxWidth wide.
void DrawWord(Image& img, const Styled& word, float cx, float cy, float scale, const WordStyle& st) {
  float w = word.coverage.width * scale, h = word.coverage.height * scale;
  float ox = cx - w / 2, oy = cy - h / 2;
  auto sd = [&](float x, float y) {
    return word.distance.Sample((x - ox) / scale, (y - oy) / scale, 1e4f) * scale - st.embolden;
  };
  float outer = st.whiteOutline + st.darkOutline;
  Shadow(
      img, [&](float x, float y) { return sd(x, y) - outer; }, 0, 12, 14, Color{0.02f, 0.03f, 0.08f, 0.55f});
  Fill(
      img, [&](float x, float y) { return sd(x, y) - outer; }, st.dark);
  Fill(
      img, [&](float x, float y) { return sd(x, y) - st.whiteOutline; },
      [&](float, float y) { return Mix(Color::Hex(0xFFFFFF), Color::Hex(0xDCE6F7), Clamp01((y - oy) / h)); });
  img.Paint([&](float x, float y) {
    float d = sd(x, y);
    float cov = Coverage(d);
    if (cov <= 0) {
      return Color{0, 0, 0, 0};
    }
    int gx = std::clamp(static_cast<int>((x - ox) / scale), 0, word.coverage.width - 1);
    int gy = std::clamp(static_cast<int>((y - oy) / scale), 0, word.coverage.height - 1);
    int o = word.owner[static_cast<size_t>(gy) * word.coverage.width + gx];
    Color base = st.fills[static_cast<size_t>(std::max(o, 0)) % st.fills.size()];
    float t = Clamp01((y - oy) / h);
    Color c = Shade(base, 1.12f - 0.28f * t);
    // A light bevel on the upper inside edge of each stroke.
    float up =
        word.distance.Sample((x - ox) / scale, (y - st.bevel - oy) / scale, 1e4f) * scale - st.embolden;
    c = Lighten(c, 0.45f * SmoothStep(-2.0f, 3.0f, up));
    // A thin darker line along the stroke edge keeps light colours legible on
    // white.
    c = Shade(c, 1.0f - 0.3f * SmoothStep(-3.5f, -1.0f, d));
    c.a = cov;
    return c;
  });
}

std::vector<std::string> SplitGlyphs(const std::string& utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

std::vector<Color> PieceFills() {
  return {palette::Piece[0], palette::Piece[1], palette::Piece[2], palette::Piece[3], palette::Piece[4]};
}

}  // namespace

Image GameBackground() {
  Image img(kDesignW, kDesignH);
  PaintBackdrop(img, palette::BgTop, palette::BgBottom);
  // Very faint large shapes keep the board screen from looking flat.
  PaintFloatingBlocks(img, 0x6a3e, 9, 0.05f, 90, 220, 0.0f, 1.0f);
  return img;
}

Image StartBackground() {
  Image img(kDesignW, kDesignH);
  PaintBackdrop(img, Color::Hex(0x35548F), Color::Hex(0x182242));
  // Light falling from the top centre.
  img.Paint([&](float x, float y) {
    float dx = x - kDesignW / 2.0f, dy = y + 200;
    float angle = std::atan2(dx, dy);
    float rays = 0.5f + 0.5f * std::cos(angle * 14.0f);
    float fall = 1.0f - SmoothStep(0.0f, 1100.0f, std::hypot(dx, dy));
    return Color{1, 1, 1, 0.045f * rays * fall};
  });
  Sdf glow = [](float x, float y) { return Circle(x, y, kDesignW / 2.0f, 330, 150); };
  Shadow(img, glow, 0, 0, 160, Color{0.75f, 0.85f, 1.0f, 0.22f});
  PaintFloatingBlocks(img, 0x57a7, 16, 0.22f, 36, 120, 0.05f, 0.95f);
  // A few sparkles.
  Rng rng(0x5b4c);
  for (int i = 0; i < 14; ++i) {
    float sx = rng.Range(30, kDesignW - 30.0f), sy = rng.Range(40, kDesignH - 40.0f);
    float r = rng.Range(5, 13);
    Fill(
        img, [=](float x, float y) { return Sparkle(x, y, sx, sy, r); },
        Color{1, 1, 1, rng.Range(0.3f, 0.7f)});
  }
  return img;
}

Image SettlementCard() {
  const int w = 560 * kScale, h = 660 * kScale;
  Image img(w, h);
  float cx = w / 2.0f, m = 24;
  Sdf card = [=](float x, float y) { return RoundBox(x, y, cx, h / 2.0f - 6, cx - m, h / 2.0f - m - 6, 96); };
  Shadow(img, card, 0, 18, 30, Color{0, 0, 0, 0.45f});
  // Bottom lip in a darker cream: the card is a thick tile, like the buttons on
  // it.
  Fill(
      img, [=](float x, float y) { return card(x, y - 12); }, Color::Hex(0xC9C2B3));
  Fill(img, card, [&](float x, float y) {
    Color c = Mix(Color::Hex(0xFFFDF8), Color::Hex(0xEFEAE0), y / h);
    return Shade(c, 1.0f - 0.06f * EdgeBand(card, x, y, 0, -14, 8));
  });
  // Header band behind the banner, in the blue of the board.
  Sdf header = [=](float x, float y) { return Intersect(card(x, y), RoundBox(x, y, cx, 0, cx, 250, 0)); };
  Fill(img, header, [&](float x, float y) {
    Color c = Mix(Color::Hex(0x4A6DB0), Color::Hex(0x34508A), y / 250.0f);
    return Lighten(c, 0.3f * EdgeBand(card, x, y, 0, 14, 6));
  });
  // A soft shadow where the header meets the card face.
  Fill(
      img, [=](float x, float y) { return Intersect(card(x, y), Intersect(250 - y, y - 272)); },
      [&](float, float y) {
        return Color{0.1f, 0.14f, 0.25f, 0.16f * (1.0f - SmoothStep(250, 272, y))};
      });
  // Recessed well for the big number.
  float wellTop = 330, wellBottom = 720;
  Sdf well = [=](float x, float y) {
    return RoundBox(x, y, cx, (wellTop + wellBottom) / 2, cx - 110, (wellBottom - wellTop) / 2, 60);
  };
  Fill(img, well, [&](float x, float y) {
    Color c = Color::Hex(0xE6ECF6);
    c = Shade(c, 1.0f - 0.14f * EdgeBand(well, x, y, 0, 18, 12));
    return Mix(c, Color::Hex(0xFFFFFF), 0.8f * EdgeBand(well, x, y, 0, -4, 2));
  });
  // Confetti in the piece colours along the header.
  Rng rng(0xc0ff);
  for (int i = 0; i < 22; ++i) {
    float px = rng.Range(60, w - 60.0f), py = rng.Range(40, 215);
    if (std::fabs(px - cx) < 300 && py > 70 && py < 220) {
      continue;  // keep the banner's place clear
    }
    float s = rng.Range(8, 16), a = rng.Range(0, 3.1f);
    Color c = palette::Piece[rng.Next() % 5];
    float ca = std::cos(a), sa = std::sin(a);
    Fill(
        img,
        [=](float x, float y) {
          float u = (x - px) * ca + (y - py) * sa, v = -(x - px) * sa + (y - py) * ca;
          return RoundBox(u, v, 0, 0, s, s * 0.5f, 3);
        },
        c);
  }
  return img;
}

Image DialogCard() {
  const int w = 520 * kScale, h = 360 * kScale;
  Image img(w, h);
  float cx = w / 2.0f, m = 20;
  Sdf card = [=](float x, float y) { return RoundBox(x, y, cx, h / 2.0f - 6, cx - m, h / 2.0f - m - 6, 72); };
  Shadow(img, card, 0, 14, 24, Color{0, 0, 0, 0.45f});
  Fill(
      img, [=](float x, float y) { return card(x, y - 10); }, Color::Hex(0xC9C2B3));
  Fill(img, card, [&](float x, float y) {
    Color c = Mix(Color::Hex(0xFFFDF8), Color::Hex(0xEFEAE0), y / h);
    c = Lighten(c, 0.5f * EdgeBand(card, x, y, 0, 10, 5));
    return Shade(c, 1.0f - 0.06f * EdgeBand(card, x, y, 0, -14, 8));
  });
  return img;
}

Image AppIcon() {
  const int n = 256;
  Image img(n, n);
  float c = n / 2.0f;
  Sdf tile = [=](float x, float y) { return RoundBox(x, y, c, c, c - 8, c - 8, 56); };
  Fill(img, tile, [&](float x, float y) {
    Color bg = Mix(Color::Hex(0x3F62A3), Color::Hex(0x1E2B4D), y / n);
    return Lighten(bg, 0.25f * EdgeBand(tile, x, y, 0, 8, 4));
  });
  // Three cells of an L piece and one stone: the game in one glance.
  const int cells[4][3] = {{0, 0, 1}, {0, 1, 4}, {1, 1, 2}, {1, 0, 0}};
  const float cell = 92, gap = 2, x0 = c - cell - gap / 2, y0 = c - cell - gap / 2;
  for (const auto& cc : cells) {
    Image t = cc[2] == 0 ? StoneCell() : PieceCell(cc[2]);
    img.DrawScaled(t, x0 + cc[0] * (cell + gap), y0 + cc[1] * (cell + gap), cell, cell);
  }
  return img;
}

Image Title(bool chinese) {
  const int w = 640 * kScale, h = 300 * kScale;
  Image img(w, h);
  // The logo: five cells of a piece, one of each colour, on a gentle tilt.
  const int cells[5][2] = {{0, 1}, {1, 0}, {1, 1}, {2, 1}, {1, 2}};
  const float cell = 92, angle = -0.12f;
  float lcx = w / 2.0f, lcy = 150;
  float ca = std::cos(angle), sa = std::sin(angle);
  Sdf glow = [=](float x, float y) { return Circle(x, y, lcx, lcy, 120); };
  Shadow(img, glow, 0, 0, 60, Color{1.0f, 0.9f, 0.6f, 0.25f});
  for (int i = 0; i < 5; ++i) {
    Image tile = PieceCell(i + 1);
    float gx = (cells[i][0] - 1) * cell, gy = (cells[i][1] - 1) * cell;
    float px = lcx + gx * ca - gy * sa, py = lcy + gx * sa + gy * ca;
    img.DrawScaled(tile, px - cell / 2, py - cell / 2, cell, cell);
  }
  WordStyle style;
  style.fills = PieceFills();
  if (chinese) {
    Styled word = RenderWord(ChineseFont(), SplitGlyphs("方块拼图"), 220, 40, 12);
    float scale = std::min(1.0f, (w - 40.0f) / word.coverage.width);
    // Barely emboldened: 图 is a box around strokes, and heavier strokes closed the white
    // inside it, so that at a phone's size it read as a solid block.
    style.embolden = 1;
    style.bevel = 4;
    style.whiteOutline = 11;
    style.darkOutline = 8;
    DrawWord(img, word, w / 2.0f, 440, scale, style);
  } else {
    Styled word = RenderWord(LatinFont(), SplitGlyphs("Quillet"), 210, 40, 4);
    float scale = std::min(1.0f, (w - 40.0f) / word.coverage.width);
    DrawWord(img, word, w / 2.0f, 440, scale, style);
  }
  return img;
}

Image TimeUpBanner(bool chinese) {
  const int w = 520 * kScale, h = 150 * kScale;
  Image img(w, h);
  float cx = w / 2.0f, cy = h / 2.0f;
  Color ribbon = palette::Piece[0];
  // Folded tails behind the band, each with a darker fold where it tucks under.
  const float bandHalf = w / 2.0f - 200, bandHh = 84;
  for (int side = -1; side <= 1; side += 2) {
    float inner = cx + side * (bandHalf - 40), outer = cx + side * (w / 2.0f - 14);
    float tcx = (inner + outer) / 2, thw = std::fabs(outer - inner) / 2, tcy = cy + 30;
    Sdf tail = [=](float x, float y) {
      float box = RoundBox(x, y, tcx, tcy, thw, 70, 8);
      float fromEnd = side > 0 ? outer - x : x - outer;
      float notch = (50 - std::fabs(y - tcy) * 0.7f) - fromEnd;
      return Intersect(box, notch);
    };
    Fill(img, tail, [&](float, float y) { return Shade(ribbon, 0.78f - 0.1f * ((y - tcy + 70) / 140)); });
    float fx = cx + side * bandHalf;
    Sdf fold = [=](float x, float y) {
      // The triangle where the band turns under into the tail.
      float dx = (x - fx) * side;
      float below = cy - 4 + bandHh;
      float slope = (y - below - (dx + 40) * 0.5f) * 0.894f;
      return Intersect(Intersect(below - y, dx), slope);
    };
    Fill(img, fold, Shade(ribbon, 0.5f));
  }
  Sdf band = [=](float x, float y) { return RoundBox(x, y, cx, cy - 4, bandHalf, bandHh, 20); };
  Shadow(img, band, 0, 10, 14, Color{0, 0, 0, 0.35f});
  Fill(img, band, [&](float x, float y) {
    Color c = Shade(ribbon, 1.08f - 0.2f * (y / h));
    c = Lighten(c, 0.35f * EdgeBand(band, x, y, 0, 12, 6));
    return Shade(c, 1.0f - 0.15f * EdgeBand(band, x, y, 0, -12, 6));
  });
  WordStyle style;
  style.fills = {Color::Hex(0xFFFFFF)};
  style.whiteOutline = 0;
  style.darkOutline = 9;
  style.dark = Shade(ribbon, 0.45f);
  if (chinese) {
    style.embolden = 3;
    style.bevel = 4;
    Styled word = RenderWord(ChineseFont(), SplitGlyphs("时间到！"), 150, 30, 6);
    float scale = std::min(1.0f, (2 * bandHalf - 60.0f) / word.coverage.width);
    DrawWord(img, word, cx, cy - 4, scale, style);
  } else {
    Styled word = RenderWord(LatinFont(), SplitGlyphs("TIME'S UP!"), 120, 30, 2);
    float scale = std::min(1.0f, (2 * bandHalf - 60.0f) / word.coverage.width);
    DrawWord(img, word, cx, cy - 4, scale, style);
  }
  return img;
}

// The transition shader covers a pixel once its ramp value is below "_Blend" (0
// to 1.1, with a soft edge of 0.1), so the grey level is the moment that pixel
// turns. The ramps are smooth fields at half the design size: the renderer
// masks at the ramp's own resolution every frame of the transition, and finer
// ramps would only cost time.
constexpr int kRampW = kDesignW / 2;
constexpr int kRampH = kDesignH / 2;

Image RampEnter() {
  const int kDesignW = kRampW, kDesignH = kRampH;
  Image img(kDesignW, kDesignH);
  img.Clear(Color{0, 0, 0, 1});
  for (int y = 0; y < kDesignH; ++y) {
    for (int x = 0; x < kDesignW; ++x) {
      // A diagonal sweep from the top left, its front broken up by soft clouds.
      float diag = (x * 0.6f + y * 0.8f) / (kDesignW * 0.6f + kDesignH * 0.8f);
      float n = Fbm(x / 55.0f, y / 55.0f, 0x6f3e, 4);
      float v = Clamp01(0.04f + 0.86f * diag + 0.1f * n);
      float* p = img.At(x, y);
      p[0] = p[1] = p[2] = v;
    }
  }
  return img;
}

Image RampQuit() {
  const int kDesignW = kRampW, kDesignH = kRampH;
  Image img(kDesignW, kDesignH);
  img.Clear(Color{0, 0, 0, 1});
  float cx = kDesignW / 2.0f, cy = kDesignH / 2.0f;
  float maxR = std::hypot(cx, cy);
  for (int y = 0; y < kDesignH; ++y) {
    for (int x = 0; x < kDesignW; ++x) {
      // Opens from the centre outwards as "_Blend" falls: bright in the middle.
      float r = std::hypot(x - cx, y - cy) / maxR;
      float a = std::atan2(y - cy, x - cx);
      // Soft petals at the front, faded out towards the centre where they would
      // pinch.
      float petals = 0.03f * std::cos(a * 6.0f) * SmoothStep(0.05f, 0.35f, r);
      float n = Fbm(x / 45.0f, y / 45.0f, 0x6f3f, 3);
      float v = Clamp01(0.96f - 0.9f * r + petals + 0.05f * n);
      float* p = img.At(x, y);
      p[0] = p[1] = p[2] = v;
    }
  }
  return img;
}

}  // namespace artgen
