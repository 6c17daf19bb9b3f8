/*
 * Builds an image's mesh in its rect's local space and answers alpha-based hit tests. The setters
 * store a value and mark the mesh stale; OnPopulateMesh later fits the rect to the sprite's aspect
 * if asked and hands it to Simple, Sliced or Filled. Simple and Filled take their uvs from UVAt,
 * while Sliced works them out from the sprite's borders. Tiled has no branch of its own and is
 * drawn as Simple.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Image::SetSprite(SpritePtr s) {
  if (s == m_Sprite) return;
  m_Sprite = std::move(s);
  SetVerticesDirty();
}
void Image::SetType(Type t) {
  m_Type = t;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  m_FillMethod = m;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int o) {
  m_FillOrigin = o;
  SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
  // Clamping before the comparison means that going from 1.2 to 1.5 counts as no change and keeps
  // the mesh.
  v = Clamp01(v);
  if (v == m_FillAmount) return;
  m_FillAmount = v;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool cw) {
  m_FillClockwise = cw;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
  m_PreserveAspect = on;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
  // Sliced divides by this value, so it is kept above zero.
  m_PixelsPerUnitMultiplier = std::max(0.01f, m);
  SetVerticesDirty();
}

TexturePtr Image::mainTexture() const { return m_Sprite ? m_Sprite->texture() : nullptr; }

void Image::SetNativeSize() {
  if (!m_Sprite) return;
  // 100 pixels per unit is the neutral scale; a sprite at 50 gets twice its size.
  const float scale = 100.f / m_Sprite->pixelsPerUnit();
  transform()->SetSizeDelta(m_Sprite->size() * scale);
  SetVerticesDirty();
}

Vec2 Image::UVAt(Rect r, Vec2 p) const {
  // A rect without extent maps to fraction 0 instead of dividing by zero. Without a sprite, v is
  // flipped here because it counts from the top while y points up.
  const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return m_Sprite ? m_Sprite->UV(fx, fy) : Vec2(fx, 1 - fy);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = transform()->rect();
  if (m_PreserveAspect && m_Sprite && m_Sprite->size().y > 0 && r.height > 0) {
    const float spriteRatio = m_Sprite->size().x / m_Sprite->size().y;
    const float rectRatio = r.width / r.height;
    // Shrinks the side that is too long and shifts the rect so that its pivot point stays put: a
    // 2:1 sprite in a 100 x 100 rect gets height 50, and with pivot 0.5 its bottom moves up by 25.
    if (spriteRatio > rectRatio) {
      const float h = r.width / spriteRatio;
      r.y += (r.height - h) * transform()->pivot().y;
      r.height = h;
    } else {
      const float w = r.height * spriteRatio;
      r.x += (r.width - w) * transform()->pivot().x;
      r.width = w;
    }
  }
  switch (m_Type) {
    case Type::Sliced:
      if (m_Sprite && !m_Sprite->border().IsZero()) {
        Sliced(vh, r);
        return;
      }
      Simple(vh, r);
      return;
    case Type::Filled:
      Filled(vh, r);
      return;
    default:
      Simple(vh, r);
      return;
  }
}

void Image::Simple(VertexHelper& vh, Rect r) {
  const Vec2 p[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  UIVertex q[4];
  for (int i = 0; i < 4; ++i) q[i] = {p[i], m_Color, UVAt(r, p[i])};
  vh.AddQuad(q);
}

void Image::Sliced(VertexHelper& vh, Rect r) {
  const SpriteBorder& b = m_Sprite->border();
  // Local units per border pixel: at 200 pixels per unit and multiplier 1, a 20-pixel border is
  // drawn 10 units wide.
  const float unit = 100.f / m_Sprite->pixelsPerUnit() / m_PixelsPerUnitMultiplier;
  float l = b.left * unit, rt = b.right * unit, bt = b.bottom * unit, tp = b.top * unit;
  // Borders larger than the rect shrink together.
  if (l + rt > r.width && l + rt > 0) {
    // Borders of 30 and 10 in a rect 20 wide scale by 0.5 to 15 and 5, which leaves no middle
    // column.
    const float s = r.width / (l + rt);
    l *= s;
    rt *= s;
  }
  if (bt + tp > r.height && bt + tp > 0) {
    const float s = r.height / (bt + tp);
    bt *= s;
    tp *= s;
  }
  const Rect sr = m_Sprite->rect();
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  const float ys[4] = {r.y, r.y + bt, r.y + r.height - tp, r.y + r.height};
  // Texture fractions use the unscaled border sizes, so a border that was shrunk still shows its
  // whole strip of the sprite.
  const float fx[4] = {0, b.left / sr.width, 1 - b.right / sr.width, 1};
  const float fy[4] = {0, b.bottom / sr.height, 1 - b.top / sr.height, 1};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      // Skips cells without area, such as the edge of a missing border or a middle squeezed out by
      // its borders.
      if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
      UIVertex q[4] = {
          {{xs[xi], ys[yi]}, m_Color, m_Sprite->UV(fx[xi], fy[yi])},
          {{xs[xi], ys[yi + 1]}, m_Color, m_Sprite->UV(fx[xi], fy[yi + 1])},
          {{xs[xi + 1], ys[yi + 1]}, m_Color, m_Sprite->UV(fx[xi + 1], fy[yi + 1])},
          {{xs[xi + 1], ys[yi]}, m_Color, m_Sprite->UV(fx[xi + 1], fy[yi])},
      };
      vh.AddQuad(q);
    }
}

namespace {
constexpr float kPi = 3.14159265358979f;
// Where a ray from p (inside or on the border of r) in direction `angle` leaves r.
Vec2 ExitPoint(Rect r, Vec2 p, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  // The nearest side the ray heads for decides the distance. Nearly zero components are left out
  // to avoid huge quotients, and the final clamp absorbs rounding.
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (r.x + r.width - p.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - p.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.y + r.height - p.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - p.y) / dy);
  if (t > 1e29f) t = 0;
  return {std::clamp(p.x + dx * t, r.x, r.x + r.width), std::clamp(p.y + dy * t, r.y, r.y + r.height)};
}
}  // namespace

void Image::Filled(VertexHelper& vh, Rect r) {
  if (m_FillAmount <= 0) return;
  if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
    Rect f = r;
    if (m_FillMethod == FillMethod::Horizontal) {
      f.width = r.width * m_FillAmount;
      if (m_FillOrigin == 1) f.x = r.x + r.width - f.width;
    } else {
      f.height = r.height * m_FillAmount;
      if (m_FillOrigin == 1) f.y = r.y + r.height - f.height;
    }
    const Vec2 p[4] = {
        {f.x, f.y}, {f.x, f.y + f.height}, {f.x + f.width, f.y + f.height}, {f.x + f.width, f.y}};
    UIVertex q[4];
    // The uvs are measured against the full rect, not the filled part, so the fill uncovers the
    // sprite instead of squeezing it.
    for (int i = 0; i < 4; ++i) q[i] = {p[i], m_Color, UVAt(r, p[i])};
    vh.AddQuad(q);
    return;
  }
  // Radial fills: a fan around a pivot (the centre, a corner for 90, an edge midpoint for
  // 180) over the swept angle; the rect's corners are inserted so that every triangle's
  // outer edge lies on the border. Clockwise sweeps towards smaller angles.
  const int o = std::clamp(m_FillOrigin, 0, 3);
  Vec2 pivot = r.center();
  float lo = 0, span = 2 * kPi, from = 0;
  if (m_FillMethod == FillMethod::Radial90) {
    // Origins: bottom-left, top-left, top-right, bottom-right; lo..lo+90 is the quadrant.
    static const float kLo[4] = {0, -kPi / 2, -kPi, kPi / 2};
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    pivot = corners[o];
    lo = kLo[o];
    span = kPi / 2;
    // Clockwise runs downwards in angle, so it starts at the quadrant's upper end: from the
    // bottom-left corner it goes from 90 degrees towards 0.
    from = m_FillClockwise ? lo + span : lo;
  } else if (m_FillMethod == FillMethod::Radial180) {
    // Origins: bottom, left, top, right; lo..lo+180 is the half that is swept.
    static const float kLo[4] = {0, -kPi / 2, -kPi, kPi / 2};
    const Vec2 mids[4] = {{r.x + r.width / 2, r.y},
                          {r.x, r.y + r.height / 2},
                          {r.x + r.width / 2, r.y + r.height},
                          {r.x + r.width, r.y + r.height / 2}};
    pivot = mids[o];
    lo = kLo[o];
    span = kPi;
    from = m_FillClockwise ? lo + span : lo;
  } else {
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    from = kStart[o];
  }
  const float sweep = span * m_FillAmount * (m_FillClockwise ? -1.f : 1.f);
  const float to = from + sweep;
  const float a0 = std::min(from, to), a1 = std::max(from, to);
  std::vector<float> angles;
  const Vec2 corners[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (const Vec2& c : corners) {
    // A corner that is itself the pivot has no direction.
    if (Vec2::Distance(c, pivot) < 1e-4f) continue;
    const float base = std::atan2(c.y - pivot.y, c.x - pivot.x);
    // atan2 stays within -180 to 180 degrees but the sweep may leave that range, so whole turns
    // are tried. A full clockwise fill from the bottom runs from -90 to -450, and a square's
    // top-left corner at 135 is found at -225.
    for (int k = -2; k <= 2; ++k) {
      const float a = base + k * 2 * kPi;
      // Corners at either end are left out, since from and to are added below and would repeat
      // them.
      if (a > a0 + 1e-5f && a < a1 - 1e-5f) angles.push_back(a);
    }
  }
  // Points must follow the sweep's direction, because each triangle joins two neighbours in this
  // list.
  std::sort(angles.begin(), angles.end(), [&](float x, float y) { return sweep < 0 ? x > y : x < y; });
  angles.insert(angles.begin(), from);
  angles.push_back(to);
  const int centre = vh.AddVert(pivot, m_Color, UVAt(r, pivot));
  // The first point only opens the fan; each later one closes a triangle with the point before it.
  int prev = -1;
  for (float a : angles) {
    const Vec2 p = ExitPoint(r, pivot, a);
    const int i = vh.AddVert(p, m_Color, UVAt(r, p));
    if (prev >= 0) vh.AddTriangle(centre, prev, i);
    prev = i;
  }
}

bool Image::IsRaycastLocationValid(Vec2 sp, Camera*) {
  // A threshold of 0 or less accepts the point without reading the sprite, one above 1 rejects it,
  // and an image without a sprite has no alpha to test.
  if (alphaHitTestMinimumThreshold <= 0) return true;
  if (alphaHitTestMinimumThreshold > 1) return false;
  if (!m_Sprite) return true;
  Vec2 local;
  if (!ScreenToLocal(sp, local)) return false;
  const Rect r = transform()->rect();
  if (r.width <= 0 || r.height <= 0) return false;
  const float fx = (local.x - r.x) / r.width, fy = (local.y - r.y) / r.height;
  return m_Sprite->AlphaAt(fx, fy) >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
