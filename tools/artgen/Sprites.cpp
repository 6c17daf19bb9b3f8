/*
 * Paints the board cells, tray slots, badges, icons, bars and buttons in code, each function
 * returning a new image. The usual path is to describe an outline as a signed distance function,
 * lay a shadow under it where wanted, then fill it with a callback that computes the colour of
 * each pixel from gradients, edge bands and rims. Fills go from back to front, so their order
 * decides what covers what. Coordinates are image pixels with y down, and sizes are design units
 * times kScale. Nothing is kept between calls, and the stone's random details come from a fixed
 * seed.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/artgen/Art.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

constexpr float kCell = 90 * kScale;  // 180 px
// Taken off every side, so a 180-pixel cell has a face of 172 and two touching cells show 8 pixels
// between their faces.
constexpr float kCellInset = 4;       // leaves a soft gap between neighbouring cells

// The faint symbol of each piece colour, centred on (cx, cy) with size s.
float PieceSymbol(int colorIndex, float x, float y, float cx, float cy, float s) {
  switch (colorIndex) {
    case 1:
      return Circle(x, y, cx, cy, s * 0.52f);
    case 2:
      return Diamond(x, y, cx, cy, s * 0.40f, s * 0.08f);
    case 3:
      // Triangle is centred on its centroid, with the tip twice as far away as the base, so it is
      // moved down to look centred. Subtracting 0.06 s grows the outline and rounds the corners:
      // about 2 pixels at s = 34.
      return Triangle(x, y, cx, cy + s * 0.1f, s * 0.55f) - s * 0.06f;
    case 4:
      return RoundBox(x, y, cx, cy, s * 0.42f, s * 0.42f, s * 0.12f);
    // Index 5, and any other value without a case, gets a plus sign made of two crossed bars.
    default: {
      float a = RoundBox(x, y, cx, cy, s * 0.52f, s * 0.17f, s * 0.12f);
      float b = RoundBox(x, y, cx, cy, s * 0.17f, s * 0.52f, s * 0.12f);
      return Union(a, b);
    }
  }
}

}  // namespace

Image PieceCell(int colorIndex) {
  Image img(static_cast<int>(kCell), static_cast<int>(kCell));
  TileLook look;
  // colorIndex counts from 1, so 1 takes the first palette entry. The lookup has no fallback as
  // PieceSymbol does; the caller must stay within the palette.
  look.face = palette::Piece[colorIndex - 1];
  look.radius = 30;
  look.depth = 12;
  look.bevel = 0.5f;
  look.gloss = 0.2f;
  float x0 = kCellInset, y0 = kCellInset, x1 = kCell - kCellInset, y1 = kCell - kCellInset;
  RaisedTile(img, x0, y0, x1, y1, look);

  // Embossed symbol: a slightly darker inset with a light lower lip.
  float cx = kCell / 2, cy = (y0 + y1 - look.depth) / 2 + 6, s = 34;
  Sdf sym = [=](float x, float y) { return PieceSymbol(colorIndex, x, y, cx, cy, s); };
  // Sampling at y + 2.5 moves this white copy up by 2.5 pixels. It must be filled before the
  // symbol, which then covers all but that sliver.
  Fill(
      img, [=](float x, float y) { return PieceSymbol(colorIndex, x, y + 2.5f, cx, cy, s); },
      Color{1, 1, 1, 0.30f});
  Fill(img, sym, [&](float x, float y) {
    float shade = EdgeBand(sym, x, y, 0, 5, 3);
    return Shade(look.face, 0.88f - 0.06f * shade);
  });
  return img;
}

Image StoneCell() {
  Image img(static_cast<int>(kCell), static_cast<int>(kCell));
  TileLook look;
  look.face = palette::Stone;
  look.radius = 28;
  look.depth = 10;
  look.bevel = 0.28f;
  look.gloss = 0.05f;
  look.faceGradient = 0.16f;
  // Each draw advances the generator, so an extra draw ahead of the loop would move all the pits.
  Rng rng(0x5703e);
  // Pits scattered over the face, fixed by the seed.
  struct Pit {
    float x, y, r;
  };
  Pit pits[5];
  for (Pit& p : pits) {
    // Braces fix the evaluation order as x, y, r, which the repeatable layout depends on. The
    // ranges keep pits well inside the face: the furthest right ends at 140 + 6 = 146 of 176.
    p = {rng.Range(40, 140), rng.Range(34, 126), rng.Range(3, 6)};
  }
  auto texture = [&](float x, float y, Color c) {
    float n = Fbm(x / 22.0f, y / 22.0f, 71, 4);
    float fine = ValueNoise(x / 3.5f, y / 3.5f, 72);
    c = Shade(c, 1.0f + 0.16f * n + 0.05f * fine);
    // Warmer patches, so the stone reads as stone and not as grey plastic.
    float warm = SmoothStep(0.05f, 0.5f, Fbm(x / 40.0f + 3, y / 40.0f, 73, 3));
    // The brown is shaded by the same noise as the grey, so the mottling runs on unbroken through
    // the warm patches.
    c = Mix(c, Shade(Color::Hex(0x9A8068), 1.0f + 0.16f * n), 0.35f * warm);
    for (const Pit& p : pits) {
      float d = Circle(x, y, p.x, p.y, p.r);
      // Both effects below have faded out by d = 1.5, so skipping the rest changes nothing.
      if (d < 2) {
        float inside = Coverage(d);
        // Dark on the upper rim, light on the lower: a small dent lit from
        // above.
        float lower = SmoothStep(-p.r, p.r, y - p.y);
        // Inside the pit the darkening falls from 0.2 at the top to 0.06 at the bottom, where the
        // next line adds its light edge.
        c = Shade(c, 1.0f - inside * (0.2f - 0.14f * lower));
        c = Lighten(c, 0.18f * Coverage(std::fabs(d) - 1.0f) * lower);
      }
    }
    // One hairline crack.
    float crack = std::fabs((y - 60) - 0.55f * (x - 40) - 7 * std::sin(x / 9.0f));
    // Without this limit the wavy line would cross the whole stone. It runs from about (70, 83) to
    // (130, 116); `crack` is the vertical distance to it, and the dark line fades out 1.2 pixels
    // away.
    if (x > 70 && x < 130) {
      c = Shade(c, 1.0f - 0.22f * Coverage(crack - 0.7f));
    }
    return c;
  };
  RaisedTile(img, kCellInset, kCellInset, kCell - kCellInset, kCell - kCellInset, look, texture);
  return img;
}

Image EmptyCell() {
  Image img(static_cast<int>(kCell), static_cast<int>(kCell));
  float c = kCell / 2, hw = kCell / 2 - kCellInset;
  Sdf cell = [=](float x, float y) { return RoundBox(x, y, c, c, hw, hw, 28); };
  // A recessed well: darker at the top where the rim throws its shadow, a light
  // lip at the bottom. The lip also keeps a lit (tinted) cell clearly visible
  // on the board.
  Fill(img, cell, [&](float x, float y) {
    Color base = Mix(Shade(palette::Slate, 1.04f), Shade(palette::Slate, 0.94f), y / kCell);
    float shadow = EdgeBand(cell, x, y, 0, 18, 10);
    base = Shade(base, 1.0f - 0.45f * shadow);
    // The bands from the left and right edges are added, then capped at 1 so the darkening cannot
    // pass 8 percent.
    float side = EdgeBand(cell, x, y, 6, 0, 5) + EdgeBand(cell, x, y, -6, 0, 5);
    base = Shade(base, 1.0f - 0.08f * std::min(1.0f, side));
    float lip = EdgeBand(cell, x, y, 0, -6, 3.0f);
    return Mix(base, palette::SlateLight, 0.6f * lip);
  });
  return img;
}

Image LitCell() {
  Image img(static_cast<int>(kCell), static_cast<int>(kCell));
  float c = kCell / 2, hw = kCell / 2 - kCellInset;
  Sdf cell = [=](float x, float y) { return RoundBox(x, y, c, c, hw, hw, 28); };
  // Near white, so that the lighting tint alone gives its colour: a flat face without
  // the pieces' bevel and mark, brightest along its rim, so a lit place reads as a glow
  // both on the dark free cells and beside placed pieces.
  Fill(img, cell, [&](float x, float y) {
    float rim = 0;
    // One band for each of the four edges. Taking the largest, not the sum, keeps the corners from
    // going beyond white. The first element names the pair type so that the others can be plain
    // braces.
    for (auto [dx, dy] : {std::pair{9.f, 0.f}, {-9.f, 0.f}, {0.f, 9.f}, {0.f, -9.f}})
      rim = std::max(rim, EdgeBand(cell, x, y, dx, dy, 4));
    Color face = Mix(Color{0.86f, 0.86f, 0.86f, 1}, Color{0.74f, 0.74f, 0.74f, 1}, y / kCell);
    return Mix(face, Color{1, 1, 1, 1}, rim);
  });
  return img;
}

Image BoardPlate() {
  const int n = 300 * kScale;
  Image img(n, n);
  float c = n / 2.0f, hw = n / 2.0f - 8;
  Sdf plate = [=](float x, float y) { return RoundBox(x, y, c, c, hw, hw, 44); };
  Fill(img, plate, [&](float x, float y) {
    Color base = Color{0.05f, 0.08f, 0.16f, 0.55f};
    float shadow = EdgeBand(plate, x, y, 0, 20, 12);
    base = Mix(base, Color{0.02f, 0.03f, 0.08f, 0.7f}, shadow);
    // Gives 2 - |d + 2|, clamped: a line about 3 pixels wide that fades to nothing at d = 0 and d
    // = -4, so it lies wholly inside the outline.
    float rim = Coverage(std::fabs(plate(x, y) + 2.0f) - 1.5f);
    // Zero down to 30 percent of the height, then rising to 1 at the bottom, which takes the rim
    // from 0.4 to full strength.
    float lower = SmoothStep(0.3f * n, n, y);
    return Mix(base, Color{0.62f, 0.72f, 0.92f, 0.45f}, rim * (0.4f + 0.6f * lower));
  });
  return img;
}

Image SlotEnabled() {
  const int n = 220 * kScale;
  Image img(n, n);
  float c = n / 2.0f, hw = n / 2.0f - 6;
  Sdf slot = [=](float x, float y) { return RoundBox(x, y, c, c, hw, hw, 56); };
  Shadow(img, slot, 0, 6, 14, Color{0, 0, 0, 0.25f});
  Fill(img, slot, [&](float x, float y) {
    Color base = Mix(Color::Hex(0x3B5283), Color::Hex(0x2E4068), y / n);
    float shadow = EdgeBand(slot, x, y, 0, 22, 14);
    base = Shade(base, 1.0f - 0.25f * shadow);
    // The line is centred 3 pixels inside the edge, full from d = -4.5 to -1.5 and gone at -0.5.
    float rim = Coverage(std::fabs(slot(x, y) + 3.0f) - 2.0f);
    return Mix(base, Color::Hex(0x9DB4E6), 0.55f * rim);
  });
  return img;
}

Image SlotDisabled() {
  const int n = 220 * kScale;
  Image img(n, n);
  float c = n / 2.0f, hw = n / 2.0f - 6;
  // Same size, inset and corner radius as SlotEnabled, so swapping the two sprites does not shift
  // the slot.
  Sdf slot = [=](float x, float y) { return RoundBox(x, y, c, c, hw, hw, 56); };
  Fill(img, slot, [&](float x, float y) {
    Color base = Mix(Color::Hex(0x222E4A), Color::Hex(0x1B2439), y / n);
    // Fine diagonal hatching: "resting" without shouting.
    float stripe = std::fmod(x + y + 10000.0f, 36.0f);
    float hatch = Coverage(std::fabs(stripe - 18.0f) - 5.0f);
    base = Lighten(base, 0.045f * hatch);
    float shadow = EdgeBand(slot, x, y, 0, 22, 14);
    base = Shade(base, 1.0f - 0.3f * shadow);
    float rim = Coverage(std::fabs(slot(x, y) + 3.0f) - 2.0f);
    return Mix(base, Color::Hex(0x4D5F86), 0.6f * rim);
  });
  return img;
}

Image SlotMask() {
  const int n = 90 * kScale;
  Image img(n, n);
  float c = n / 2.0f;
  // A flat, partly transparent cover; the contact sheet stretches it to the size of the piece
  // beneath.
  Fill(
      img, [=](float x, float y) { return RoundBox(x, y, c, c, c - 2, c - 2, 30); },
      Color{0.05f, 0.07f, 0.13f, 0.62f});
  return img;
}

Image RewardHolder() {
  const int n = 180 * kScale;
  Image img(n, n);
  // The 14-pixel margin leaves room for the glow around the plate.
  float c = n / 2.0f, hw = n / 2.0f - 14;
  Sdf plate = [=](float x, float y) { return RoundBox(x, y, c, c, hw, hw, 60); };
  // Warm glow behind the plate: the reward pieces are a treat.
  Shadow(img, plate, 0, 0, 26, palette::Gold.WithAlpha(0.35f));
  Fill(img, plate, [&](float x, float y) {
    Color base = Mix(Color::Hex(0x4A3F6E), Color::Hex(0x2F2A4F), y / n);
    float shadow = EdgeBand(plate, x, y, 0, 18, 12);
    base = Shade(base, 1.0f - 0.3f * shadow);
    float d = plate(x, y);
    // A gold band about 10 pixels wide, centred 6 pixels inside the edge, so its outer side stays
    // within the plate.
    float ring = Coverage(std::fabs(d + 6.0f) - 5.0f);
    Color gold = Mix(Color::Hex(0xFFE08A), Color::Hex(0xE59A2B), y / n);
    return Mix(base, gold, ring);
  });
  // Sparkles at two corners.
  auto sparkle = [&](float sx, float sy, float r) {
    Fill(
        img, [=](float x, float y) { return Sparkle(x, y, sx, sy, r); }, Color{1.0f, 0.97f, 0.85f, 0.95f});
  };
  sparkle(n - 44.0f, 40.0f, 26);
  sparkle(n - 74.0f, 78.0f, 12);
  sparkle(46.0f, n - 50.0f, 16);
  return img;
}

Image CountBadge() {
  const int w = 120 * kScale, h = 56 * kScale;
  Image img(w, h);
  float cx = w / 2.0f, cy = h / 2.0f;
  // RoundBox limits the radius of 50 to the half height of 47, which makes the ends full half
  // circles. The centre is raised by 3 to leave more room below for the shadow.
  Sdf pill = [=](float x, float y) { return RoundBox(x, y, cx, cy - 3, cx - 6, cy - 9, 50); };
  Shadow(img, pill, 0, 5, 6, Color{0, 0, 0, 0.35f});
  Fill(img, pill, [&](float x, float y) {
    Color base = Mix(Color::Hex(0xFFC94A), Color::Hex(0xF29A2E), y / h);
    float top = EdgeBand(pill, x, y, 0, 10, 5);
    return Lighten(base, 0.35f * top);
  });
  return img;
}

Image ClockIcon() {
  const int n = 72 * kScale;
  Image img(n, n);
  float c = n / 2.0f;
  Sdf ring = [=](float x, float y) { return Circle(x, y, c, c + 2, c - 8); };
  Shadow(img, ring, 0, 4, 6, Color{0, 0, 0, 0.35f});
  Fill(img, ring, [&](float x, float y) {
    Color base = Mix(Color::Hex(0xFFD45C), Color::Hex(0xF0952B), y / n);
    return Lighten(base, 0.3f * EdgeBand(ring, x, y, 0, 8, 4));
  });
  // Same centre as the ring and a radius 14 smaller, so a 14-pixel gold band stays visible around
  // the dial.
  Sdf face = [=](float x, float y) { return Circle(x, y, c, c + 2, c - 22); };
  Fill(img, face,
       [&](float x, float y) { return Shade(palette::Cream, 1.0f - 0.12f * EdgeBand(face, x, y, 0, 8, 5)); });
  // Hands at ten past ten, and the centre pin.
  Color ink = palette::Ink;
  Fill(
      img, [=](float x, float y) { return Capsule(x, y, c, c + 2, c, c - 26, 5); }, ink);
  Fill(
      img, [=](float x, float y) { return Capsule(x, y, c, c + 2, c + 20, c + 12, 5); }, ink);
  // Filled after the hands so that it hides the point where they meet.
  Fill(
      img, [=](float x, float y) { return Circle(x, y, c, c + 2, 8); }, palette::Piece[0]);
  // Two bells on top make it read as a clock at a glance.
  for (int side = -1; side <= 1; side += 2) {
    // The step of 2 visits only -1 and 1, giving bells at x = 34 and 110. Their centres lie just
    // outside the ring, so each overlaps its edge.
    float bx = c + side * 38.0f, by = 18.0f;
    Fill(
        img, [=](float x, float y) { return Circle(x, y, bx, by, 12); }, Color::Hex(0xF0952B));
  }
  return img;
}

Image ClockFrame() {
  const int w = 320 * kScale, h = 112 * kScale;
  Image img(w, h);
  float cx = w / 2.0f, cy = h / 2.0f;
  Sdf pill = [=](float x, float y) { return RoundBox(x, y, cx, cy, cx - 10, cy - 12, 100); };
  Shadow(img, pill, 0, 8, 14, Color{0, 0, 0, 0.35f});
  Fill(img, pill, [&](float x, float y) {
    Color base = Mix(Color::Hex(0x1B2640), Color::Hex(0x121A2E), y / h).WithAlpha(0.92f);
    float shadow = EdgeBand(pill, x, y, 0, 14, 9);
    base = Shade(base, 1.0f - 0.4f * shadow);
    float rim = Coverage(std::fabs(pill(x, y) + 2.5f) - 2.0f);
    return Mix(base, Color::Hex(0x6F86B8), 0.7f * rim);
  });
  Image icon = ClockIcon();
  // The clock is centred by height, (224 - 144) / 2 = 40, and placed at the left end, leaving the
  // rest of the pill free.
  img.Draw(icon, 26, (h - icon.Height()) / 2);
  return img;
}

Image TrophyIcon() {
  const int n = 64 * kScale;
  Image img(n, n);
  float c = n / 2.0f;
  // A crown: a band with three points, each tipped with a ball.
  Sdf crown = [=](float x, float y) {
    float band = RoundBox(x, y, c, 84, 44, 22, 6);
    float mid = Triangle(x, y, c, 58, 26);
    float left = Triangle(x, y, c - 34, 64, 22);
    float right = Triangle(x, y, c + 34, 64, 22);
    // The triangles' bases, at y = 73 and about 77, lie below the band's top at 62, so the union
    // has no gaps. Subtracting 1.5 grows the outline and softens its corners.
    return Union(band, Union(mid, Union(left, right))) - 1.5f;
  };
  Shadow(img, crown, 0, 4, 6, Color{0, 0, 0, 0.35f});
  Fill(img, crown, [&](float x, float y) {
    // Maps y from 20 to 110 onto 0 to 1, which covers the crown's own height and not the whole
    // image.
    Color base = Mix(Color::Hex(0xFFE27A), Color::Hex(0xF29A2E), (y - 20) / 90);
    return Lighten(base, 0.25f * EdgeBand(crown, x, y, 0, 6, 3));
  });
  float balls[3][2] = {{c, 26}, {c - 34, 40}, {c + 34, 40}};
  for (auto& b : balls) {
    float bx = b[0], by = b[1];
    Fill(
        img, [=](float x, float y) { return Circle(x, y, bx, by, 8); }, Color::Hex(0xFFE9A0));
  }
  Fill(
      img, [=](float x, float y) { return Diamond(x, y, c, 86, 8, 2); }, palette::Piece[0]);
  return img;
}

Image InfoTag() {
  const int w = 360 * kScale, h = 80 * kScale;
  Image img(w, h);
  float cx = w / 2.0f, cy = h / 2.0f;
  // The radius of 80 is cut to the half height of 72 by RoundBox, giving round ends.
  Sdf pill = [=](float x, float y) { return RoundBox(x, y, cx, cy, cx - 6, cy - 8, 80); };
  Fill(img, pill, [&](float x, float y) {
    Color base = Color{0.04f, 0.06f, 0.12f, 0.45f};
    float rim = Coverage(std::fabs(pill(x, y) + 2.0f) - 1.5f);
    return Mix(base, Color{0.62f, 0.71f, 0.9f, 0.5f}, rim);
  });
  return img;
}

Image ProgressTrack() {
  const int w = 480 * kScale, h = 32 * kScale;
  Image img(w, h);
  float cx = w / 2.0f, cy = h / 2.0f;
  Sdf bar = [=](float x, float y) { return RoundBox(x, y, cx, cy, cx - 2, cy - 2, 30); };
  Fill(img, bar, [&](float x, float y) {
    Color base = Color::Hex(0x141C30);
    return Shade(base, 1.0f - 0.4f * EdgeBand(bar, x, y, 0, 10, 6));
  });
  return img;
}

Image ProgressFill() {
  const int w = 480 * kScale, h = 32 * kScale;
  Image img(w, h);
  float cx = w / 2.0f, cy = h / 2.0f;
  // Inset 6 pixels more than ProgressTrack on an image of the same size, so the track shows as a
  // border when the two are laid over each other.
  Sdf bar = [=](float x, float y) { return RoundBox(x, y, cx, cy, cx - 8, cy - 8, 24); };
  Fill(img, bar, [&](float x, float y) {
    Color base = Mix(Color::Hex(0xFFC94A), Color::Hex(0xF2653A), x / w);
    base = Lighten(base, 0.35f * EdgeBand(bar, x, y, 0, 14, 6));
    return base;
  });
  return img;
}

Image Sparkle() {
  const int n = 48 * kScale;
  Image img(n, n);
  float c = n / 2.0f;
  Shadow(
      img, [=](float x, float y) { return Circle(x, y, c, c, 14); }, 0, 0, 18,
      Color{1.0f, 0.95f, 0.75f, 0.8f});
  // With five arguments this calls the distance function in Shape.h, not this image function,
  // which takes none. The star goes over the glow laid down above.
  Fill(
      img, [=](float x, float y) { return Sparkle(x, y, c, c, c - 6); }, Color{1, 1, 1, 1});
  return img;
}

Image White() {
  Image img(8, 8);
  img.Clear(Color{1, 1, 1, 1});
  return img;
}

Image Button(int colour, bool pressed) {
  const int w = 440 * kScale, h = 144 * kScale;
  Image img(w, h);
  const Color faces[3] = {palette::ButtonGreen, palette::ButtonBlue, palette::ButtonCoral};
  // `colour` must be 0, 1 or 2, for green, blue or coral; it is not checked.
  Color face = faces[colour];
  const float depth = 16, margin = 10, radius = 64;
  // Pressed: the face sinks to its base, so only a sliver of the side shows.
  float drop = pressed ? depth - 4 : 0;
  float cx = w / 2.0f, hw = w / 2.0f - margin;
  float top = margin + drop, bottom = h - margin - 6;
  // Raised, the face spans y 10 to 256 and leaves 16 pixels of side above the bottom at 272.
  // Pressed, it spans 22 to 268 and leaves 4. Its height is 246 either way, so it moves without
  // changing shape.
  float faceBottom = bottom - depth + drop;
  // The body stays at y 14 to 272 in both states; only the face moves. Its top starts 4 pixels
  // below the raised face's, so it is hidden there.
  Sdf body2 = [=](float x, float y) {
    float t = margin + 4;
    return RoundBox(x, y, cx, (t + bottom) / 2, hw, (bottom - t) / 2, radius);
  };
  Shadow(img, body2, 0, pressed ? 3 : 6, pressed ? 6 : 10, Color{0, 0, 0, 0.3f});
  Fill(img, body2, Shade(face, 0.66f));
  Sdf faceShape = [=](float x, float y) {
    return RoundBox(x, y, cx, (top + faceBottom) / 2, hw, (faceBottom - top) / 2, radius);
  };
  float fh = faceBottom - top;
  Fill(img, faceShape, [&](float x, float y) {
    float t = (y - top) / fh;
    Color c = Shade(face, (pressed ? 0.93f : 1.0f) * (1.06f - 0.12f * t));
    c = Lighten(c, 0.35f * EdgeBand(faceShape, x, y, 0, 12, 6));
    c = Shade(c, 1.0f - 0.1f * EdgeBand(faceShape, x, y, 0, -10, 6));
    // Gloss on the upper half, inset from the ends.
    float g = Coverage(RoundBox(x, y, cx, top + fh * 0.28f, hw - 30, fh * 0.16f, 30) / 6.0f);
    return Lighten(c, (pressed ? 0.08f : 0.14f) * g);
  });
  return img;
}

}  // namespace artgen
