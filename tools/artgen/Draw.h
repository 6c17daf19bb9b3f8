#pragma once

#include <functional>

#include "tools/artgen/Image.h"
#include "tools/artgen/Shape.h"

namespace artgen {

using Sdf = std::function<float(float x, float y)>;
using Shader = std::function<Color(float x, float y)>;

// Fills the shape with a per-pixel colour, anti-aliased at its edge.
void Fill(Image& img, const Sdf& shape, const Shader& color);
void Fill(Image& img, const Sdf& shape, const Color& color);

// A blurred copy of the shape, offset, painted under what comes next (drop
// shadows, glows).
void Shadow(Image& img, const Sdf& shape, float dx, float dy, float blur, const Color& color);

// 1 where the point (x - dx, y - dy) falls outside the shape, softened over
// `soft` pixels: inside the shape this is the band along the edge that faces
// (dx, dy) backwards, which gives inner shadows and bevels.
float EdgeBand(const Sdf& shape, float x, float y, float dx, float dy, float soft);

// A raised rounded tile as the board and pieces use: a darker side below a face
// that is lighter at the top, a light bevel along the top edge and a soft
// gloss.
struct TileLook {
  Color face;
  float radius = 30;
  float depth = 10;     // visible side below the face, pixels
  float bevel = 0.45f;  // strength of the top bevel
  float gloss = 0.16f;  // strength of the upper gloss
  float faceGradient = 0.12f;
};
void RaisedTile(Image& img, float x0, float y0, float x1, float y1, const TileLook& look,
                const std::function<Color(float x, float y, Color base)>& texture = nullptr);

}  // namespace artgen
