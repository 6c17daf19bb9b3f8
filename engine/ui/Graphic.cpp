/*
 * Turns a UI element into screen triangles and tests pointer hits against it. Data passes through
 * two caches: Mesh builds local vertices when the mesh version or the rect changes, and
 * UpdateScreenVertices transforms and tints them when the mesh, matrix or renderer colour changes.
 * Emit draws the second cache with the indices of the first, and Cull uses the bounds computed
 * along with it. Code that changes what OnPopulateMesh reads must bump m_MeshVersion unless
 * MeshInputsKey covers it.
 */
#include "engine/ui/Graphic.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/DrawBatcher.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

void VertexHelper::AddQuad(const UIVertex q[4]) {
  // Taken before the corners are added. The corners must follow the outline, as the triangles
  // share the diagonal from corner 0 to corner 2; with 8 vertices present they are 8, 9, 10 and
  // 10, 11, 8.
  const int base = currentVertCount();
  for (int i = 0; i < 4; ++i) m_Verts.push_back(q[i]);
  AddTriangle(base, base + 1, base + 2);
  AddTriangle(base + 2, base + 3, base);
}

// Copies settings only. The built meshes, their versions and the renderer colour start from their
// defaults, so the copy does not take over the source's cached geometry.
Graphic::Graphic(const Graphic& o)
    : Component(o), raycastTarget(o.raycastTarget), m_Color(o.m_Color), m_Material(o.m_Material) {}

void Graphic::SetColor(Color c) {
  if (c == m_Color) return;
  m_Color = c;
  ++m_MeshVersion;
}

void Graphic::SetMaterial(MaterialPtr m) {
  m_Material = std::move(m);
  // The gray effect is baked into the screen vertices, and UpdateScreenVertices does not compare
  // materials, so only a mesh rebuild makes it look at the new one.
  ++m_MeshVersion;
}

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
  // Takes effect at once and touches only the tint applied to screen vertices; the local mesh
  // stays as built.
  if (!useAlpha) target.a = m_RendererColor.a;
  m_RendererColor = target;
}

Canvas* Graphic::canvas() const {
  for (GameObject* o = gameObject(); o; o = o->ParentObject())
    for (auto& c : o->Components())
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled() && !cv->IsDestroyed()) return cv;
  return nullptr;
}

uint64_t Graphic::MeshInputsKey() const {
  const Rect r = transform()->rect();
  uint64_t k = 1469598103934665603ull;
  // Hashes the raw bits of the rect, so any change of size or pivot offset shows up as a new key
  // without storing the old rect.
  for (float f : {r.x, r.y, r.width, r.height}) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    k = (k ^ bits) * 1099511628211ull;
  }
  return k;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = transform()->rect();
  // Corners run bottom-left, top-left, top-right, bottom-right. Texture v grows downwards while
  // local y grows upwards, so the bottom edge gets v = 1.
  const UIVertex q[4] = {{{r.x, r.y}, m_Color, {0, 1}},
                         {{r.x, r.y + r.height}, m_Color, {0, 0}},
                         {{r.x + r.width, r.y + r.height}, m_Color, {1, 0}},
                         {{r.x + r.width, r.y}, m_Color, {1, 1}}};
  vh.AddQuad(q);
}

VertexHelper& Graphic::Mesh() {
  const uint64_t key = MeshInputsKey();
  if (m_BuiltMeshVersion != m_MeshVersion || m_BuiltInputsKey != key) {
    m_Local.Clear();
    OnPopulateMesh(m_Local);
    m_BuiltMeshVersion = m_MeshVersion;
    m_BuiltInputsKey = key;
    ++m_ScreenMeshVersion;  // screen copy is stale
    OnMeshRebuilt();
  }
  return m_Local;
}

Affine2D Graphic::LocalToScreen() const {
  const Transform* t = transform();
  Canvas* cv = canvas();
  const Affine2D& world = t->LocalToWorld();
  if (!cv) return world;
  // The rightmost matrix applies first: local to world, then world to screen at this object's
  // depth.
  return cv->WorldToScreen(t->position().z) * world;
}

bool Graphic::ScreenToLocal(Vec2 sp, Vec2& local) const {
  const Affine2D m = LocalToScreen();
  // A transform flattened to zero size, such as a scale of 0 on one axis, has no inverse; local is
  // then left untouched.
  if (m.Determinant() == 0) return false;
  local = m.Inverse().Apply(sp);
  return true;
}

void Graphic::UpdateScreenVertices(float screenHeight) {
  VertexHelper& vh = Mesh();
  const Affine2D m = LocalToScreen();
  const Color tint = m_RendererColor;
  const bool same = m_ScreenBuiltFor == m_ScreenMeshVersion && m.a == m_ScreenMatrix.a &&
                    m.b == m_ScreenMatrix.b && m.c == m_ScreenMatrix.c && m.d == m_ScreenMatrix.d &&
                    m.tx == m_ScreenMatrix.tx && m.ty == m_ScreenMatrix.ty && tint == m_ScreenTint &&
                    m_Screen.size() == vh.verts().size();
  if (same) return;
  m_ScreenBuiltFor = m_ScreenMeshVersion;
  m_ScreenMatrix = m;
  m_ScreenTint = tint;
  m_Screen.resize(vh.verts().size());
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const bool gray = m_Material && m_Material->effect() == MaterialEffect::Gray;
  for (size_t i = 0; i < vh.verts().size(); ++i) {
    const UIVertex& v = vh.verts()[i];
    const Vec2 p = m.Apply(v.position);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
    Color c = v.color * tint;
    // Applied after tinting, so the tint is turned gray too. The weights add up to 1, which keeps
    // white white.
    if (gray) c.r = c.g = c.b = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    // SDL has y down: at a screen height of 600, y = 100 becomes 500. The bounds are gathered
    // before this flip and stay y up.
    m_Screen[i] = ScreenVertex{p.x, screenHeight - p.y, c.R8(), c.G8(), c.B8(), c.A8(), v.uv.x, v.uv.y};
  }
  m_ScreenBounds = vh.verts().empty() ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
}

void Graphic::Emit(DrawBatcher& r, const ClipRect& clip, float screenHeight) {
  // Must come first: it also refreshes m_Local, whose indices are read below and have to match the
  // screen vertices.
  UpdateScreenVertices(screenHeight);
  if (m_Screen.empty() || m_Culled) return;
  const auto& idx = m_Local.indices();
  r.Draw(mainTexture(), m_Material, AsSdlVertices(m_Screen.data()), static_cast<int>(m_Screen.size()),
         idx.data(), static_cast<int>(idx.size()), clip);
}

bool Graphic::Raycast(Vec2 sp, Camera* eventCamera) {
  if (!IsActiveAndEnabled()) return false;
  Vec2 local;
  // Tests the rect through the canvas's own camera; RaycastVia then repeats the test through the
  // camera passed in and asks the filters.
  if (!ScreenToLocal(sp, local) || !transform()->rect().Contains(local)) return false;
  return RaycastVia(sp, eventCamera);
}

bool Graphic::RaycastVia(Vec2 sp, Camera* eventCamera) {
  const Transform* t = transform();
  const Affine2D m =
      eventCamera ? eventCamera->WorldToScreenMatrix(t->position().z) * t->LocalToWorld() : t->LocalToWorld();
  if (m.Determinant() == 0) return false;
  if (!t->rect().Contains(m.Inverse().Apply(sp))) return false;
  // Filters on this object and every parent may veto the hit.
  for (GameObject* o = gameObject(); o; o = o->ParentObject()) {
    for (auto& c : o->Components()) {
      if (c->IsDestroyed() || !c->enabled()) continue;
      if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get()))
        if (!f->IsRaycastLocationValid(sp, eventCamera)) return false;
    }
  }
  return true;
}

void MaskableGraphic::SetClipRect(Rect clipRect, bool validRect) {
  // An element that is not maskable ignores the clip rect altogether.
  m_ClipRect = clipRect;
  m_ValidClip = validRect && maskable;
}

void MaskableGraphic::Cull(Rect clipRect, bool validRect) {
  // Brings the bounds up to date before the overlap test, which would otherwise judge the element
  // by where it was last drawn.
  UpdateScreenVertices(ScreenSize().y);
  m_Culled = validRect && maskable && !clipRect.Overlaps(screenBounds());
}

}  // namespace engine
