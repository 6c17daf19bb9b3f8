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
  m_PixelsPerUnitMultiplier = std::max(0.01f, m);
  SetVerticesDirty();
}

TexturePtr Image::mainTexture() const { return m_Sprite ? m_Sprite->texture() : nullptr; }

void Image::SetNativeSize() {
  if (!m_Sprite) return;
  const float scale = 100.f / m_Sprite->pixelsPerUnit();
  transform()->SetSizeDelta(m_Sprite->size() * scale);
  SetVerticesDirty();
}

Vec2 Image::UVAt(Rect r, Vec2 p) const {
  const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return m_Sprite ? m_Sprite->UV(fx, fy) : Vec2(fx, 1 - fy);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = transform()->rect();
  if (m_PreserveAspect && m_Sprite && m_Sprite->size().y > 0 && r.height > 0) {
    const float spriteRatio = m_Sprite->size().x / m_Sprite->size().y;
    const float rectRatio = r.width / r.height;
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
    case Type::Filled: Filled(vh, r); return;
    default: Simple(vh, r); return;
  }
}

void Image::Simple(VertexHelper& vh, Rect r) {
  const Vec2 p[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  UIVertex q[4];
  for (int i = 0; i < 4; ++i) q[i] = {p[i], m_Color, UVAt(r, p[i])};
  vh.AddQuad(q);
}

void Image::Sliced(VertexHelper& vh, Rect r) {
  const SpriteBorder& b = m_Sprite->border();
  const float unit = 100.f / m_Sprite->pixelsPerUnit() / m_PixelsPerUnitMultiplier;
  float l = b.left * unit, rt = b.right * unit, bt = b.bottom * unit, tp = b.top * unit;
  // Borders larger than the rect shrink together.
  if (l + rt > r.width && l + rt > 0) {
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
  const float fx[4] = {0, b.left / sr.width, 1 - b.right / sr.width, 1};
  const float fy[4] = {0, b.bottom / sr.height, 1 - b.top / sr.height, 1};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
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
// The point on the rect's border in direction `angle` (radians, 0 = +x, counter-clockwise).
Vec2 BorderPoint(Rect r, float angle) {
  const Vec2 c = r.center();
  const float dx = std::cos(angle), dy = std::sin(angle);
  const float hw = r.width / 2, hh = r.height / 2;
  float t = 1e30f;
  if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
  return {c.x + dx * t, c.y + dy * t};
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
    const Vec2 p[4] = {{f.x, f.y}, {f.x, f.y + f.height}, {f.x + f.width, f.y + f.height}, {f.x + f.width, f.y}};
    UIVertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = {p[i], m_Color, UVAt(r, p[i])};
    vh.AddQuad(q);
    return;
  }
  // Radial fills: a fan from the centre (corner for 90, edge midpoint for 180) over the
  // swept angle, with the rect's corners inserted so every triangle edge lies on the border.
  Rect box = r;
  float span = 2 * kPi;
  float start = 0;
  static const float kOrigins360[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  if (m_FillMethod == FillMethod::Radial360) {
    start = kOrigins360[std::clamp(m_FillOrigin, 0, 3)];
  } else if (m_FillMethod == FillMethod::Radial180) {
    span = kPi;
    // Pivot at the middle of an edge: 0 bottom, 1 left, 2 top, 3 right; sweep the far half.
    const int o = std::clamp(m_FillOrigin, 0, 3);
    if (o == 0) { box = {r.x, r.y - r.height, r.width, 2 * r.height}; start = kPi; }
    if (o == 1) { box = {r.x - r.width, r.y, 2 * r.width, r.height}; start = kPi / 2; }
    if (o == 2) { box = {r.x, r.y, r.width, 2 * r.height}; start = 0; }
    if (o == 3) { box = {r.x, r.y, 2 * r.width, r.height}; start = -kPi / 2; }
    if (!m_FillClockwise) start += kPi;
    // Counter-clockwise from `start` covers the far half in both directions after the shift.
    start = m_FillClockwise ? start + kPi : start - kPi;
  } else {
    span = kPi / 2;
    // Corner pivot: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    const int o = std::clamp(m_FillOrigin, 0, 3);
    const float ox = (o == 2 || o == 3) ? r.x - r.width : r.x;
    const float oy = (o == 1 || o == 2) ? r.y - r.height : r.y;
    box = {ox, oy, 2 * r.width, 2 * r.height};
    static const float kStart90[4] = {kPi / 2, 0, -kPi / 2, kPi};
    start = kStart90[o];
    if (!m_FillClockwise) start -= kPi / 2;
  }
  const float sweep = span * m_FillAmount * (m_FillClockwise ? -1.f : 1.f);
  const float end = start + sweep;
  std::vector<float> angles{start};
  const Vec2 c = box.center();
  const float cornerAngles[4] = {std::atan2(box.height / 2, box.width / 2), std::atan2(box.height / 2, -box.width / 2),
                                 std::atan2(-box.height / 2, -box.width / 2), std::atan2(-box.height / 2, box.width / 2)};
  const float lo = std::min(start, end), hi = std::max(start, end);
  for (float base : cornerAngles)
    for (int k = -2; k <= 2; ++k) {
      const float a = base + k * 2 * kPi;
      if (a > lo && a < hi) angles.push_back(a);
    }
  angles.push_back(end);
  std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
  // Clip the fan against the image rect (the box is larger for 90 and 180).
  auto clampToRect = [&](Vec2 p) {
    return Vec2(std::clamp(p.x, r.x, r.x + r.width), std::clamp(p.y, r.y, r.y + r.height));
  };
  const int center = vh.AddVert(c, m_Color, UVAt(r, clampToRect(c)));
  int prev = -1;
  for (float a : angles) {
    const Vec2 p = clampToRect(BorderPoint(box, a));
    const int i = vh.AddVert(p, m_Color, UVAt(r, p));
    if (prev >= 0) vh.AddTriangle(center, prev, i);
    prev = i;
  }
}

bool Image::IsRaycastLocationValid(Vec2 sp, Camera*) {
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
