#pragma once
// A sprite: a rectangle of a texture (an atlas page or a whole image) with a pivot and
// nine-slice borders. Rect is in texture pixels with the origin at the top-left corner;
// pivot is a fraction of the sprite's size with (0,0) at its bottom-left.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // insets in pixels
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
 public:
  Sprite(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {},
         float pixelsPerUnit = 100.f);
  // The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Create(TexturePtr texture);
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        SpriteBorder border = {}, float pixelsPerUnit = 100.f);

  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  const TexturePtr& texture() const { return m_Texture; }
  const Rect& rect() const { return m_Rect; }
  Vec2 pivot() const { return m_Pivot; }
  const SpriteBorder& border() const { return m_Border; }
  float pixelsPerUnit() const { return m_PixelsPerUnit; }
  Vec2 size() const { return {m_Rect.width, m_Rect.height}; }

  // Texture coordinates (0..1, v from the top) of a point given as a fraction of the
  // sprite's rectangle (u right, v up).
  Vec2 UV(float fx, float fy) const;
  // Alpha of the texture under a fraction of the sprite's rectangle (0..1 each, y up).
  float AlphaAt(float fx, float fy) const;

 private:
  std::string m_Name;
  TexturePtr m_Texture;
  Rect m_Rect;
  Vec2 m_Pivot;
  SpriteBorder m_Border;
  float m_PixelsPerUnit;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
