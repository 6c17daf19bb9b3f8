#pragma once
// A UI image: a sprite (or plain colour) drawn into its rect, simple, nine-sliced or filled.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Cloneable<Image, MaskableGraphic>, public ICanvasRaycastFilter {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left.
  using FillOrigin = int;

  const SpritePtr& sprite() const { return m_Sprite; }
  void SetSprite(SpritePtr s);
  Type type() const { return m_Type; }
  void SetType(Type t);
  FillMethod fillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod m);
  int fillOrigin() const { return m_FillOrigin; }
  void SetFillOrigin(int o);
  float fillAmount() const { return m_FillAmount; }
  void SetFillAmount(float v);
  bool fillClockwise() const { return m_FillClockwise; }
  void SetFillClockwise(bool cw);
  bool preserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool on);
  float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float m);
  // Pixels whose alpha is below this ignore pointer hits (0 = the whole rect hits).
  float alphaHitTestMinimumThreshold = 0;

  // Sizes the rect to the sprite's pixel size.
  void SetNativeSize();
  TexturePtr mainTexture() const override;
  bool IsRaycastLocationValid(Vec2 screenPoint, Camera* eventCamera) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void Simple(VertexHelper& vh, Rect r);
  void Sliced(VertexHelper& vh, Rect r);
  void Filled(VertexHelper& vh, Rect r);
  Vec2 UVAt(Rect r, Vec2 p) const;

  SpritePtr m_Sprite;
  Type m_Type = Type::Simple;
  FillMethod m_FillMethod = FillMethod::Radial360;
  int m_FillOrigin = 0;
  float m_FillAmount = 1;
  bool m_FillClockwise = true;
  bool m_PreserveAspect = false;
  float m_PixelsPerUnitMultiplier = 1;
};

}  // namespace engine
