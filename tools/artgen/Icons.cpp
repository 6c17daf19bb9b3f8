// Round icon buttons (settings gear, help) and the slider knob, in the look of the
// game's buttons: a raised face with a darker side, a soft shadow and a gloss.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Text.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

// The raised round face; returns the face's centre y and radius for the symbol.
void RoundFace(Image& img, Color face, float& cy, float& r) {
  // Draws the side first and the face over it, 12 pixels higher, so a darker crescent stays
  // visible below. For a 200-pixel image c is 100 and r is 88; the side is centred at y 106 and
  // the face at 94, leaving 6 pixels free above and below.
  const float n = static_cast<float>(img.Width());
  const float c = n / 2.0f, depth = 12, margin = 12;
  r = c - margin;
  const float baseY = c + depth / 2;
  cy = c - depth / 2;
  Sdf body = [=](float x, float y) { return Circle(x, y, c, baseY, r); };
  Shadow(img, body, 0, 6, 10, Color{0, 0, 0, 0.3f});
  Fill(img, body, Shade(face, 0.66f));
  const float fy = cy, fr = r;
  Sdf top = [=](float x, float y) { return Circle(x, y, c, fy, fr); };
  Fill(img, top, [&](float x, float y) {
    // The factor falls from 1.06 at the top of the face to 0.94 at its bottom.
    Color col = Shade(face, 1.06f - 0.12f * (y - (fy - fr)) / (2 * fr));
    col = Lighten(col, 0.35f * EdgeBand(top, x, y, 0, 10, 6));
    // Dividing the distance by 6 stretches the edge transition over six times as many pixels, so
    // the gloss has no hard rim.
    float g = Coverage(RoundBox(x, y, c, fy - fr * 0.5f, fr * 0.6f, fr * 0.22f, fr * 0.22f) / 6.0f);
    return Lighten(col, 0.14f * g);
  });
}

}  // namespace

Image GearButton() {
  const int n = 104 * kScale;
  Image img(n, n);
  float cy, r;
  RoundFace(img, palette::ButtonBlue, cy, r);
  const float c = n / 2.0f, body = r * 0.46f, hole = r * 0.2f;
  Sdf gear = [=](float x, float y) {
    float d = Circle(x, y, c, cy, body);
    for (int i = 0; i < 8; ++i) {
      const float a = i * kPi / 4, ca = std::cos(a), sa = std::sin(a);
      // Rotates the point into the frame of tooth i, in steps of 45 degrees, so one box on the x
      // axis serves for all eight teeth. It reaches from 0.40 r to 0.68 r and so overlaps the
      // body, which ends at 0.46 r.
      const float lx = (x - c) * ca + (y - cy) * sa, ly = -(x - c) * sa + (y - cy) * ca;
      d = Union(d, RoundBox(lx, ly, body + r * 0.08f, 0, r * 0.14f, r * 0.11f, 4));
    }
    // The hole is cut last, so the blue face shows through it.
    return Subtract(d, Circle(x, y, c, cy, hole));
  };
  Shadow(img, gear, 0, 3, 4, Color{0, 0, 0, 0.25f});
  Fill(img, gear, palette::Cream);
  return img;
}

Image HelpButton() {
  const int n = 104 * kScale;
  Image img(n, n);
  float cy, r;
  RoundFace(img, palette::ButtonBlue, cy, r);
  static Font font("DejaVu Sans", true);
  Mask mark = font.Render("?", r * 1.2f, 4);
  const float ox = n / 2.0f - mark.width / 2.0f, oy = cy - mark.height / 2.0f;
  // Turns glyph coverage into a distance-like value for Shadow: full coverage gives -0.5, none
  // gives 0.5, and the outline lies at half coverage.
  Sdf inside = [&](float x, float y) { return 0.5f - mark.Sample(x - ox, y - oy, 0.0f); };
  Shadow(img, inside, 0, 3, 4, Color{0, 0, 0, 0.25f});
  img.Paint([&](float x, float y) {
    Color col = palette::Cream;
    col.a = mark.Sample(x - ox, y - oy, 0.0f);
    return col;
  });
  return img;
}

Image SliderKnob() {
  const int n = 64 * kScale;
  Image img(n, n);
  const float c = n / 2.0f;
  // Centred 2 pixels high with radius c - 10, the knob leaves 8 pixels above and 12 below, where
  // its shadow falls.
  Sdf knob = [=](float x, float y) { return Circle(x, y, c, c - 2, c - 10); };
  Shadow(img, knob, 0, 4, 6, Color{0, 0, 0, 0.35f});
  Fill(img, knob, [&](float x, float y) {
    Color col = Mix(Color::Hex(0xFFFFFF), palette::Cream, (y - 10) / n);
    // The negative dy puts the band on the lower edge, which is darkened here.
    return Shade(col, 1.0f - 0.15f * EdgeBand(knob, x, y, 0, -8, 6));
  });
  Sdf dot = [=](float x, float y) { return Circle(x, y, c, c - 2, c * 0.3f); };
  Fill(img, dot, palette::Gold);
  return img;
}

Image PointingHand() {
  const int n = 120 * kScale;
  Image img(n, n);
  // Shape coordinates are written for a 240-unit square and scaled by s to the real image size.
  const float s = n / 240.0f;
  // The fingertip is the hot spot, at (100, 22) of 240: the how-to card lines it up with
  // the piece it drags.
  Sdf hand = [=](float x, float y) {
    float d = Capsule(x, y, 100 * s, 42 * s, 100 * s, 132 * s, 21 * s);       // index finger
    d = Union(d, RoundBox(x, y, 132 * s, 168 * s, 56 * s, 48 * s, 28 * s));   // palm
    d = Union(d, Capsule(x, y, 142 * s, 116 * s, 142 * s, 134 * s, 19 * s));  // folded fingers
    d = Union(d, Capsule(x, y, 178 * s, 122 * s, 178 * s, 140 * s, 18 * s));
    d = Union(d, Capsule(x, y, 68 * s, 172 * s, 44 * s, 140 * s, 18 * s));  // thumb
    return d;
  };
  // Subtracting from the distance grows the shape by 6 units on every side; filling the hand on
  // top then leaves that rim as the ink outline.
  Sdf outline = [=](float x, float y) { return hand(x, y) - 6 * s; };
  Shadow(img, outline, 0, 5 * s, 8 * s, Color{0, 0, 0, 0.35f});
  Fill(img, outline, palette::Ink);
  Fill(img, hand, [&](float, float y) { return Mix(Color::Hex(0xFFFFFF), palette::Cream, y / n); });
  return img;
}

}  // namespace artgen
