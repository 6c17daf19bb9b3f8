/*
 * Fits root canvases to the screen and works out which camera, sort order and scale apply to a
 * canvas. Settings are looked up through the hierarchy: ParentCanvas finds the nearest enabled
 * canvas above, and the other queries climb by repeating it. For each screen size,
 * CanvasScaler::Handle should set the scale factor before PlaceOnScreen reads it, since both the
 * canvas size and its world scale depend on it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class T>
std::vector<T*>& RegistryOf() {
  static std::vector<T*> r;
  return r;
}
template <class T>
void Enroll(T* t) {
  auto& r = RegistryOf<T>();
  // Appending only when absent keeps the order of enabling and stops a second call from listing an
  // object twice.
  if (std::find(r.begin(), r.end(), t) == r.end()) r.push_back(t);
}
}  // namespace

void Canvas::OnEnable() { Enroll(this); }
void Canvas::OnDisable() { std::erase(RegistryOf<Canvas>(), this); }
const std::vector<Canvas*>& Canvas::All() { return RegistryOf<Canvas>(); }
void CanvasScaler::OnEnable() { Enroll(this); }
void CanvasScaler::OnDisable() { std::erase(RegistryOf<CanvasScaler>(), this); }
const std::vector<CanvasScaler*>& CanvasScaler::All() { return RegistryOf<CanvasScaler>(); }

void Canvas::SetWorldCamera(Camera* cam) {
  m_Camera =
      cam ? WeakRef<Camera>(std::static_pointer_cast<Camera>(cam->shared_from_this())) : WeakRef<Camera>();
}

void Canvas::OnCloned(const CloneMap& map) { m_Camera = map.Map(m_Camera); }

Canvas* Canvas::ParentCanvas() const {
  GameObject* o = gameObject() ? gameObject()->ParentObject() : nullptr;
  for (; o; o = o->ParentObject())
    for (auto& c : o->Components())
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled() && !cv->IsDestroyed()) return cv;
  return nullptr;
}

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* p = c->ParentCanvas()) c = p;
  return c;
}

int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  // Climbs to the first canvas that overrides sorting, or to the root. A nested canvas with order
  // 7 and no override under a root of order 3 therefore sorts at 3.
  while (!c->m_OverrideSorting) {
    const Canvas* p = c->ParentCanvas();
    if (!p) break;
    c = p;
  }
  return c->m_SortingOrder;
}

Camera* Canvas::EventCamera() const {
  const Canvas* root = this;
  while (const Canvas* p = root->ParentCanvas()) root = p;
  // The root's mode decides for every canvas nested in it. A camera-space root without a camera
  // also yields null and is treated as overlay, while a world-space root falls back to the main
  // camera.
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  Camera* cam = root->worldCamera();
  if (!cam && root->renderMode == RenderMode::WorldSpace) cam = Camera::main();
  return cam;
}

void Canvas::PlaceOnScreen() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  Transform* t = transform();
  const Vec2 screen = ScreenSize();
  // A 1600-unit screen at scale factor 2 gives a canvas 800 units wide, which worldScale then
  // enlarges to cover the screen again.
  const Vec2 size = screen / m_ScaleFactor;
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  Vec3 pos;
  float worldScale;
  if (cam) {
    const Vec3 cp = cam->transform()->position();
    pos = {cp.x, cp.y, cp.z + planeDistance};
    // One canvas unit covers scaleFactor screen units, and the camera says how large a screen unit
    // is at the plane distance.
    worldScale = cam->WorldUnitsPerScreenUnit(planeDistance) * m_ScaleFactor;
  } else {
    pos = {screen.x / 2, screen.y / 2, 0};
    worldScale = m_ScaleFactor;
  }
  // Only write what changed, so drawers' caches keyed on the transform version hold.
  if (t->anchorMin() != Vec2(0, 0) || t->anchorMax() != Vec2(0, 0)) t->SetAnchors({0, 0}, {0, 0});
  if (t->pivot() != Vec2(0.5f, 0.5f)) t->SetPivot({0.5f, 0.5f});
  if (t->sizeDelta() != size) t->SetSizeDelta(size);
  Vec3 parentScale = Vec3::One();
  if (t->parent()) parentScale = t->parent()->lossyScale();
  // Divides out the parent's scale so that the world scale comes out as wanted: under a parent
  // scaled by 2, a target of 1 needs a local 0.5. A zero parent scale is taken as 1 to avoid
  // dividing by zero.
  const Vec3 local{worldScale / (parentScale.x ? parentScale.x : 1),
                   worldScale / (parentScale.y ? parentScale.y : 1),
                   worldScale / (parentScale.z ? parentScale.z : 1)};
  const Vec3 cur = t->localScale();
  // The tolerance is relative because camera-space scales can be very small; rounding noise alone
  // must not cause a write.
  if (std::fabs(cur.x - local.x) > 1e-7f * std::fabs(local.x) ||
      std::fabs(cur.y - local.y) > 1e-7f * std::fabs(local.y))
    t->SetLocalScale(local);
  if (t->localEulerAngles() != Vec3()) t->SetLocalEulerAngles({});
  const Vec3 now = t->position();
  if (std::fabs(now.x - pos.x) > 1e-4f || std::fabs(now.y - pos.y) > 1e-4f ||
      std::fabs(now.z - pos.z) > 1e-4f)
    t->SetPosition(pos);
}

Affine2D Canvas::WorldToScreen(float worldZ) const {
  Camera* cam = EventCamera();
  if (cam) return cam->WorldToScreenMatrix(worldZ);
  return {};  // overlay: world units are screen units
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // For a reference of 800x600 and a screen of 1600x900, w is 2 and h is 1.5: Expand gives 1.5, so
  // the whole reference area fits, Shrink gives 2, and a match of 0.5 gives about 1.73.
  const float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(w, h);
    case ScreenMatchMode::Shrink:
      return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blend in log space so that halving one axis and doubling the other cancel out.
      const float lw = std::log2(w), lh = std::log2(h);
      return std::pow(2.f, lw + (lh - lw) * matchWidthOrHeight);
    }
  }
}

void CanvasScaler::Handle() {
  if (auto c = GetComponent<Canvas>()) c->SetScaleFactor(ComputeScaleFactor(ScreenSize()));
}

}  // namespace engine
