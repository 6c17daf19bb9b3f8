/*
 * Implements helpers that act in three ways: some answer hit tests or forward clipping when the UI
 * system asks, some change their object each frame in Update, and some push stored settings out
 * through Refresh. RectMask3D and RectMaskItem3D never call each other; they meet in the material
 * property "_ID", which must carry the same number on both sides for an item to match its mask.
 */
#include "framework/ui/Orv_ViewHelpers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Renderers.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_UILayer.h"

namespace Orv_Runtime {

bool Orv_UICanvasRaycastFilter::IsRaycastLocationValid(engine::Vec2 sp, engine::Camera* eventCamera) {
  return m_Action ? m_Action(sp, eventCamera) : false;
}

// Even-odd test: counts the edges crossed by a ray running from p towards larger x. For the square
// (0,0), (4,0), (4,4), (0,4) and p = (1,1), only the edge at x = 4 lies to the right, so one flip
// gives true. An empty list skips the loop and gives false.
bool Orv_PolygonCollider2D::OverlapPoint(engine::Vec2 p) const {
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const engine::Vec2 a = points[i], b = points[j];
    // The first test also guards the division: it passes only when a.y and b.y differ.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Found before the first frame, once every component of the template is in place.
void Orv_PolygonClick::Start() {
  engine::Image::Start();
  m_Collider = GetComponent<Orv_PolygonCollider2D>();
}

bool Orv_PolygonClick::IsRaycastLocationValid(engine::Vec2 sp, engine::Camera* eventCamera) {
  if (!raycastTarget) return false;
  auto collider = m_Collider.Get();
  // Without a collider the ordinary image test decides.
  if (!collider) return engine::Image::IsRaycastLocationValid(sp, eventCamera);
  engine::Vec2 local;
  if (!ScreenToLocal(sp, local)) return false;
  return collider->OverlapPoint(local);
}

void RectMask2DClipProxy::Awake() {
  engine::MaskableGraphic::Awake();
  _maskableList.clear();
  // The list is a snapshot, so graphics added later are not forwarded to until Awake runs again.
  // The proxy leaves itself out, as Cull and SetClipRect would otherwise call themselves without
  // end.
  for (auto& g : gameObject()->GetComponentsInChildren<engine::MaskableGraphic>(false))
    if (g.get() != this) _maskableList.push_back(g);
}

void RectMask2DClipProxy::Cull(engine::Rect clipRect, bool validRect) {
  engine::MaskableGraphic::Cull(clipRect, validRect);
  for (auto& w : _maskableList)
    if (auto g = w.Get(); g && g.get() != this) g->Cull(clipRect, validRect);
}

void RectMask2DClipProxy::SetClipRect(engine::Rect clipRect, bool validRect) {
  engine::MaskableGraphic::SetClipRect(clipRect, validRect);
  for (auto& w : _maskableList)
    if (auto g = w.Get(); g && g.get() != this) g->SetClipRect(clipRect, validRect);
}

void RectMask3D::SetID(int id) {
  if (id == m_ID) return;
  m_ID = id;
  Refresh();
}

void RectMask3D::Refresh() {
  engine::Transform* self = transform();
  if (!self) return;
  engine::GameObjectPtr quad;
  // An existing child is looked up by name first, so a quad that is already there is reused
  // instead of doubled.
  if (engine::Transform* existing = self->Find("_Mask3D"))
    quad = existing->gameObject()->shared_from_this();
  else
    quad = m_Mask3D.Get();
  if (!quad) {
    quad = engine::GameObject::Create("_Mask3D", self);
    quad->SetLayer(Orv_UIObjectLayer);
    auto renderer = quad->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(m_Material ? m_Material : engine::Material::Create("UI/StencilMask"));
  }
  m_Mask3D = quad;
  const engine::Rect r = self->rect();
  // The scale copies the rect as it is now: 200 by 100 gives (200, 100, 0). A later resize shows
  // only after another Refresh.
  quad->transform()->SetLocalScale({r.width, r.height, 0});
  quad->transform()->SetAnchoredPosition({0, 0});
  if (auto renderer = quad->GetComponent<engine::MeshRenderer>())
    if (const auto& mat = renderer->material()) mat->SetInt("_ID", m_ID);
}

void RectMaskItem3D::SetId(int id) {
  if (id == m_ID) return;
  m_ID = id;
  Refresh();
}

void RectMaskItem3D::SetType(MaskType type) {
  if (type == m_Type) return;
  m_Type = type;
  Refresh();
}

void RectMaskItem3D::Refresh() {
  engine::GameObject* obj = gameObject();
  if (!obj) return;
  for (auto& r : obj->GetComponentsInChildren<engine::Renderer>(true)) {
    const auto& mat = r->material();
    if (!mat) continue;
    mat->SetInt("_ID", m_ID);
    // The enum's number goes straight to the shader as its comparison function, so the values of
    // MaskType must not be renumbered.
    mat->SetInt("_StencilComp", static_cast<int>(m_Type));
  }
}

void Orv_DynamicTmp::Update() {
  auto text = tmp.Get();
  if (!text) return;
  // The mesh is rebuilt first because the wave is added to the vertices in place.
  const auto& chars = text->ForceMeshUpdate();
  auto& verts = text->Mesh().verts();
  const float t = static_cast<float>(engine::Time::time());
  for (const auto& c : chars) {
    // A character needs four vertices from its index on: index 8 requires at least 12.
    if (!c.isVisible || c.vertexIndex < 0 || static_cast<size_t>(c.vertexIndex) + 4 > verts.size()) continue;
    for (int k = 0; k < 4; ++k) {
      auto& v = verts[c.vertexIndex + k];
      v.position.y += Strength * std::sin(t * Frequently + Space * v.position.x);
    }
  }
}

void Orv_RotateSelf::Update() {
  engine::Transform* t = transform();
  if (!t) return;
  const float dt = engine::Time::deltaTime();
  engine::Vec3 e = t->localEulerAngles();
  // Scaling by the frame time keeps the speed independent of frame rate: at 5 degrees per second,
  // half a second adds 2.5.
  t->SetLocalEulerAngles({e.x + Speed.x * dt, e.y + Speed.y * dt, e.z + Speed.z * dt});
}

void Orv_Adapt3DCameraTo2DViewScaleAndPos::OnCreated() {
  Orv_UIMonoViewComponent::OnCreated();
  if (engine::Transform* t = transform()) {
    // Refresh and Dispose both work from these values, so they must be taken before any scaling.
    __OriginScale = t->localScale();
    __OriginPosition = t->position();
  }
}

void Orv_Adapt3DCameraTo2DViewScaleAndPos::OnEnabled() {
  Orv_UIMonoViewComponent::OnEnabled();
  Refresh();
}

void Orv_Adapt3DCameraTo2DViewScaleAndPos::Refresh() {
  engine::Transform* t = transform();
  if (!t || t->localPosition().z == 0.f || !Orv::UI) return;
  const float s = Orv::UI->GetKeep2DShowAt3DCameraScale(LayerName(), __OriginPosition.z);
  // Scales from the stored originals, so repeated calls do not compound. With s = 1.5, a position
  // of (100, 50, 200) becomes (150, 75, 200); depth is kept.
  t->SetLocalScale({__OriginScale.x * s, __OriginScale.y * s, __OriginScale.z * s});
  t->SetPosition({__OriginPosition.x * s, __OriginPosition.y * s, __OriginPosition.z});
}

void Orv_Adapt3DCameraTo2DViewScaleAndPos::Dispose() {
  engine::Transform* t = transform();
  // Uses the same depth test as Refresh, so an element lying at local z 0 is left alone.
  if (t && t->localPosition().z != 0.f) {
    t->SetLocalScale(__OriginScale);
    t->SetPosition(__OriginPosition);
  }
  Orv_UIMonoViewComponent::Dispose();
}

}  // namespace Orv_Runtime
