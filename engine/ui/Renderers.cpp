/*
 * Keeps a list of enabled renderers and draws sprites and unit quads through a camera. OnEnable
 * and OnDisable maintain the list that All() exposes. Each Draw here prepares a local rect and its
 * texture corners, then EmitQuad applies the object and camera transforms and hands two triangles
 * to the batcher.
 */
#include "engine/ui/Renderers.h"

#include "engine/render/DrawBatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {
// Holds raw pointers, so a renderer must be disabled before it is destroyed.
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> r;
  return r;
}
}  // namespace

// An own material instance is copied, not shared, so the clone and its source do not end up
// editing the same one.
Renderer::Renderer(const Renderer& o)
    : Component(o),
      sortingOrder(o.sortingOrder),
      sortingLayerName(o.sortingLayerName),
      m_SharedMaterial(o.m_SharedMaterial),
      m_Instance(o.m_Instance ? o.m_Instance->Copy() : nullptr) {}

void Renderer::OnEnable() {
  // The search keeps a repeated enable from listing the renderer twice.
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Renderer::OnDisable() { std::erase(Registry(), this); }
const std::vector<Renderer*>& Renderer::All() { return Registry(); }

void Renderer::SetSharedMaterial(MaterialPtr m) {
  m_SharedMaterial = std::move(m);
  // DrawMaterial prefers the instance, so a leftover one would hide the new shared material.
  m_Instance.reset();
}

const MaterialPtr& Renderer::material() {
  if (!m_Instance) m_Instance = m_SharedMaterial ? m_SharedMaterial->Copy() : Material::Create();
  return m_Instance;
}

void Renderer::SetMaterial(MaterialPtr m) {
  m_Instance.reset();
  m_SharedMaterial = std::move(m);
}

bool Renderer::isVisible() const { return IsActiveAndEnabled(); }

void Renderer::EmitQuad(DrawBatcher& out, const Camera& cam, const Transform& t, float screenHeight, Rect r,
                        Vec2 uv0, Vec2 uv1, Color c, const TexturePtr& tex, const MaterialPtr& m) {
  const Affine2D mat = cam.WorldToScreenMatrix(t.position().z) * t.LocalToWorld();
  const Vec2 p[4] = {mat.Apply(r.min()), mat.Apply({r.x, r.y + r.height}), mat.Apply(r.max()),
                     mat.Apply({r.x + r.width, r.y})};
  // Corners run bottom-left, top-left, top-right, bottom-right, while uv0 is the picture's
  // top-left; the bottom corners therefore take uv1.y.
  const Vec2 uv[4] = {{uv0.x, uv1.y}, {uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}};
  SDL_Vertex v[4];
  const SDL_Color col{c.R8(), c.G8(), c.B8(), c.A8()};
  // SDL's y grows downwards: with a height of 1000, y 100 becomes 900.
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, screenHeight - p[i].y}, col, {uv[i].x, uv[i].y}};
  static const int idx[6] = {0, 1, 2, 2, 3, 0};
  out.Draw(tex, m, v, 4, idx, 6, std::nullopt);
}

void SpriteRenderer::Draw(DrawBatcher& out, const Camera& cam, float screenHeight) {
  if (!m_Sprite) return;
  const Vec2 size = m_Sprite->size() / m_Sprite->pixelsPerUnit();
  const Vec2 pv = m_Sprite->pivot();
  // Puts the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) starts at (-1, -0.5).
  const Rect local(-pv.x * size.x, -pv.y * size.y, size.x, size.y);
  Vec2 uv0 = m_Sprite->UV(0, 1), uv1 = m_Sprite->UV(1, 0);  // top-left, bottom-right
  if (flipX) std::swap(uv0.x, uv1.x);
  if (flipY) std::swap(uv0.y, uv1.y);
  EmitQuad(out, cam, *transform(), screenHeight, local, uv0, uv1, color, m_Sprite->texture(), DrawMaterial());
}

void MeshRenderer::Draw(DrawBatcher& out, const Camera& cam, float screenHeight) {
  const MaterialPtr& m = DrawMaterial();
  EmitQuad(out, cam, *transform(), screenHeight, Rect(-0.5f, -0.5f, 1, 1), {0, 0}, {1, 1}, color,
           m ? m->mainTexture() : nullptr, m);
}

}  // namespace engine
