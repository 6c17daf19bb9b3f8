/*
 * Maps points given as fractions of a sprite, y up, onto its texture rectangle, whose y runs down,
 * for drawing coordinates and alpha lookups.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(TexturePtr texture, Rect rect, Vec2 pivot, SpriteBorder border, float pixelsPerUnit)
    : m_Texture(std::move(texture)),
      m_Rect(rect),
      m_Pivot(pivot),
      m_Border(border),
      m_PixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f) {
  // Reads the member because the parameter has already been moved from.
  if (m_Texture) m_Name = m_Texture->name();
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture) {
  if (!texture) return nullptr;
  const Rect r(0, 0, float(texture->width()), float(texture->height()));
  return std::make_shared<Sprite>(std::move(texture), r);
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, SpriteBorder border,
                                       float pixelsPerUnit) {
  if (!texture) return nullptr;
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, border, pixelsPerUnit);
}

// With rect y 10, height 20 and a texture 100 high, fy 1 gives v 0.1 and fy 0 gives 0.3.
Vec2 Sprite::UV(float fx, float fy) const {
  if (!m_Texture) return {fx, 1 - fy};
  const float tw = float(m_Texture->width()), th = float(m_Texture->height());
  return {(m_Rect.x + fx * m_Rect.width) / tw, (m_Rect.y + (1 - fy) * m_Rect.height) / th};
}

float Sprite::AlphaAt(float fx, float fy) const {
  if (!m_Texture) return 1;
  // Clamping below 1 keeps the far edge inside: at x 0, width 10, fx 1 gives 9.999, so column 9,
  // not 10.
  const int px = int(m_Rect.x + std::clamp(fx, 0.f, 0.9999f) * m_Rect.width);
  const int py = int(m_Rect.y + (1 - std::clamp(fy, 0.0001f, 1.f)) * m_Rect.height);
  return m_Texture->AlphaAtTopLeft(px, py) / 255.f;
}

}  // namespace engine
