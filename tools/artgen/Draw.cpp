/*
 * Paints shapes given as distance functions. Both Fill overloads end in one per-pixel pass, which
 * Shadow runs on a separate layer and RaisedTile runs twice, side first and face over it. Later
 * calls paint over earlier ones, so a shadow goes before the shape that casts it.
 */
#include "tools/artgen/Draw.h"

#include <cmath>

namespace artgen {

void Fill(Image& img, const Sdf& shape, const Shader& color) {
  img.Paint([&](float x, float y) {
    float cov = Coverage(shape(x, y));
    if (cov <= 0.0f) {
      return Color{0, 0, 0, 0};
    }
    Color c = color(x, y);
    // Coverage scales alpha only, so a translucent colour keeps its own opacity inside.
    c.a *= cov;
    return c;
  });
}

void Fill(Image& img, const Sdf& shape, const Color& color) {
  Fill(img, shape, [&](float, float) { return color; });
}

void Shadow(Image& img, const Sdf& shape, float dx, float dy, float blur, const Color& color) {
  Image layer(img.Width(), img.Height());
  // Drawn opaque; color.a is applied once, when the blurred layer goes onto img.
  Fill(
      layer, [&](float x, float y) { return shape(x - dx, y - dy); }, color.WithAlpha(1));
  layer.Blur(blur);
  img.Draw(layer, 0, 0, color.a);
}

// 0 well inside the copy shifted by (dx, dy), 1 outside it, so a positive dy marks the top edge.
// With dy 6 and soft 2, the band is full down to 4 below a flat top and gone at 8.
float EdgeBand(const Sdf& shape, float x, float y, float dx, float dy, float soft) {
  return SmoothStep(-soft, soft, shape(x - dx, y - dy));
}

void RaisedTile(Image& img, float x0, float y0, float x1, float y1, const TileLook& look,
                const std::function<Color(float x, float y, Color base)>& texture) {
  float cx = (x0 + x1) / 2, hw = (x1 - x0) / 2;
  float faceBottom = y1 - look.depth;
  float fcy = (y0 + faceBottom) / 2, fhh = (faceBottom - y0) / 2;
  float bodyCy = (y0 + y1) / 2, bodyHh = (y1 - y0) / 2;
  Sdf body = [=](float x, float y) { return RoundBox(x, y, cx, bodyCy, hw, bodyHh, look.radius); };
  Sdf face = [=](float x, float y) { return RoundBox(x, y, cx, fcy, hw, fhh, look.radius); };

  // Side: the base colour in shadow, darkest at the bottom.
  Color side = Shade(look.face, 0.68f);
  // At y1 the side reaches 0.68 * 0.82, about 0.56 of the face colour.
  Fill(img, body, [&](float, float y) {
    float t = SmoothStep(faceBottom - look.radius, y1, y);
    return Shade(side, 1.0f - 0.18f * t);
  });
  float h = faceBottom - y0;
  Fill(img, face, [&](float x, float y) {
    float t = (y - y0) / h;
    // A faceGradient of 0.2 runs from 1.1 at the top to 0.9 at the bottom.
    Color c = Shade(look.face, 1.0f + look.faceGradient * (0.5f - t));
    if (texture) {
      c = texture(x, y, c);
    }
    // Light bevel along the top edge, a faint darker rim along the bottom of
    // the face.
    float top = EdgeBand(face, x, y, 0, h * 0.06f, h * 0.02f);
    c = Lighten(c, look.bevel * top);
    float bottom = EdgeBand(face, x, y, 0, -h * 0.05f, h * 0.03f);
    c = Shade(c, 1.0f - 0.12f * bottom);
    // Gloss: a soft-edged strip across the upper face, inset from the sides.
    float strip = RoundBox(x, y, cx, y0 + h * 0.2f, hw * 0.72f, h * 0.09f, h * 0.09f);
    c = Lighten(c, look.gloss * SoftCoverage(strip, h * 0.04f));
    return c;
  });
}

}  // namespace artgen
