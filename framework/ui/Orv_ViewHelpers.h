#pragma once
// Small engine-attached helpers placed on objects in templates: pointer-hit filters and
// shapes, clipping proxies and stencil masks, a text wave, a constant spin and size
// compensation under a perspective UI camera.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

// Pointer hits on the element and below it pass only while the predicate says so; without
// a predicate nothing passes.
class Orv_UICanvasRaycastFilter : public Orv_UIMonoViewComponent, public engine::ICanvasRaycastFilter {
 public:
  using Check = std::function<bool(engine::Vec2, engine::Camera*)>;
  void SetCheckAction(Check action) { m_Action = std::move(action); }
  bool IsRaycastLocationValid(engine::Vec2 sp, engine::Camera* eventCamera) override;
  bool WantsUpdate() const override { return false; }

 private:
  Check m_Action;
};

// A polygon in the local space of its object, standing in for a 2D collider.
class Orv_PolygonCollider2D : public engine::Cloneable<Orv_PolygonCollider2D> {
 public:
  std::vector<engine::Vec2> points;
  bool OverlapPoint(engine::Vec2 local) const;
  bool WantsUpdate() const override { return false; }
};

// An invisible hit area shaped by the polygon collider on the same object.
class Orv_PolygonClick : public engine::Image {
 public:
  std::shared_ptr<engine::Component> Clone() const override {
    return std::make_shared<Orv_PolygonClick>(*this);
  }
  bool IsRaycastLocationValid(engine::Vec2 sp, engine::Camera* eventCamera) override;
  Orv_PolygonCollider2D* collider() const { return m_Collider.Get().get(); }

 protected:
  void Start() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }

 private:
  engine::WeakRef<Orv_PolygonCollider2D> m_Collider;
};

// Under a rectangular mask, passes the mask's clipping on to every graphic below it.
class RectMask2DClipProxy : public engine::MaskableGraphic {
 public:
  std::shared_ptr<engine::Component> Clone() const override {
    return std::make_shared<RectMask2DClipProxy>(*this);
  }
  void Cull(engine::Rect clipRect, bool validRect) override;
  void SetClipRect(engine::Rect clipRect, bool validRect) override;
  size_t ProxiedCount() const { return _maskableList.size(); }

 protected:
  void Awake() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }

 private:
  std::vector<engine::WeakRef<engine::MaskableGraphic>> _maskableList;
};

enum class MaskType : uint8_t { Always = 8, Equal = 3 };

// A rectangular mask that also writes its rectangle into the stencil, through a quad child,
// so that renderers below it can be clipped.
class RectMask3D : public engine::Cloneable<RectMask3D, engine::RectMask2D> {
 public:
  engine::MaterialPtr m_Material;  // the stencil-writing material
  int ID() const { return m_ID; }
  void SetID(int id);
  void Refresh();
  engine::GameObject* MaskQuad() const { return m_Mask3D.Get().get(); }

 protected:
  void Start() override { Refresh(); }

 private:
  engine::WeakRef<engine::GameObject> m_Mask3D;
  int m_ID = 1;
};

// Makes the renderers below it draw only inside the stencil mask of its id (Equal), or
// unclipped (Always).
class RectMaskItem3D : public engine::Cloneable<RectMaskItem3D> {
 public:
  int id() const { return m_ID; }
  void SetId(int id);
  MaskType type() const { return m_Type; }
  void SetType(MaskType type);
  void Refresh();
  bool WantsUpdate() const override { return false; }

 protected:
  void Start() override { Refresh(); }

 private:
  int m_ID = 1;
  MaskType m_Type = MaskType::Always;
};

// A wave running along a text: every visible character bobs by
// Strength x sin(t x Frequently + Space x x).
class Orv_DynamicTmp : public engine::Cloneable<Orv_DynamicTmp> {
 public:
  float Strength = 3.6f;
  float Space = 0.03f;
  float Frequently = 2.f;

 protected:
  void Awake() override { tmp = GetComponent<engine::Text>(); }
  void Update() override;

 private:
  engine::WeakRef<engine::Text> tmp;
};

// Spins its object about its local axes, in degrees per second of scaled time.
class Orv_RotateSelf : public Orv_UIMonoViewComponent {
 public:
  std::shared_ptr<engine::Component> Clone() const override {
    auto c = std::make_shared<Orv_RotateSelf>();
    c->Speed = Speed;
    return c;
  }
  engine::Vec3 Speed{0, 5, 0};

 protected:
  void Update() override;
};

// Keeps an element placed at depth the same apparent size and place under a perspective UI
// camera; with the orthographic camera it changes nothing.
class Orv_Adapt3DCameraTo2DViewScaleAndPos : public Orv_UIMonoViewComponent {
 public:
  std::shared_ptr<engine::Component> Clone() const override {
    return std::make_shared<Orv_Adapt3DCameraTo2DViewScaleAndPos>();
  }
  void OnCreated() override;
  void OnEnabled() override;
  void Dispose() override;
  void Refresh();
  bool WantsUpdate() const override { return false; }

 private:
  engine::Vec3 __OriginScale{1, 1, 1};
  engine::Vec3 __OriginPosition;
};

}  // namespace Orv_Runtime
