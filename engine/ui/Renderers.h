#pragma once
// Renderers draw world content through the cameras that see their object's layer, sorted
// with the canvases by sorting order. SpriteRenderer draws a sprite at pixelsPerUnit;
// MeshRenderer draws a unit quad (the quad primitive, centred, 1 x 1 before scaling).
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class DrawBatcher;

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& o);
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";

  // The shared material (null: default).
  const MaterialPtr& sharedMaterial() const { return m_SharedMaterial; }
  void SetSharedMaterial(MaterialPtr m);
  // This renderer's own instance: copied from the shared material on first use.
  const MaterialPtr& material();
  void SetMaterial(MaterialPtr m);
  bool isVisible() const;

  virtual void Draw(DrawBatcher& out, const Camera& cam, float screenHeight) = 0;
  bool WantsUpdate() const override { return false; }

  static const std::vector<Renderer*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  const MaterialPtr& DrawMaterial() const { return m_Instance ? m_Instance : m_SharedMaterial; }
  // Quad of a local rect through the camera into SDL space.
  static void EmitQuad(DrawBatcher& out, const Camera& cam, const Transform& t, float screenHeight,
                       Rect local, Vec2 uv0, Vec2 uv1, Color c, const TexturePtr& tex, const MaterialPtr& m);

 private:
  MaterialPtr m_SharedMaterial;
  MaterialPtr m_Instance;
};

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
 public:
  const SpritePtr& sprite() const { return m_Sprite; }
  void SetSprite(SpritePtr s) { m_Sprite = std::move(s); }
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  void Draw(DrawBatcher& out, const Camera& cam, float screenHeight) override;

 private:
  SpritePtr m_Sprite;
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
 public:
  Color color = Color::White();
  void Draw(DrawBatcher& out, const Camera& cam, float screenHeight) override;
};

}  // namespace engine
