#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect SafeAreaInScreen() {
  const Vec2 screen = ScreenSize();
  const float pw = float(std::max(1, AppInfo::screenWidth())),
              ph = float(std::max(1, AppInfo::screenHeight()));
  const Rect px = AppInfo::safeArea();
  const float sx = screen.x / pw, sy = screen.y / ph;
  Rect r(px.x * sx, px.y * sy, px.width * sx, px.height * sy);
  // Clipped to the screen: a safe area reported larger than the screen changes nothing.
  const float x0 = std::clamp(r.x, 0.f, screen.x), y0 = std::clamp(r.y, 0.f, screen.y);
  const float x1 = std::clamp(r.x + r.width, x0, screen.x), y1 = std::clamp(r.y + r.height, y0, screen.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect SafeColumnInScreen() {
  const Vec2 screen = ScreenSize();
  Rect safe = SafeAreaInScreen();
  const float column = screen.y * float(kDesignWidth) / float(kDesignHeight);
  const float left = (screen.x - column) / 2, right = left + column;
  const float x0 = std::max(safe.x, left), x1 = std::min(safe.x + safe.width, right);
  if (x1 > x0) {
    safe.x = x0;
    safe.width = x1 - x0;
  }
  return safe;
}

Rect ScreenCoverInScreen(float aspect) {
  const Vec2 size = ScreenSize();
  // A picture of the screen's own shape covers it exactly: edge to edge, so a picture made
  // at the output's size is copied 1:1 (a plain blit, which a partial redraw can clip).
  if (aspect <= 0 || std::abs(size.x / aspect - size.y) < 0.5f) return {0, 0, size.x, size.y};
  // Otherwise a unit past every edge: the outermost pixels are covered however the
  // picture's edge falls between them.
  constexpr float kBleed = 1;
  const Vec2 screen = size + Vec2{2 * kBleed, 2 * kBleed};
  float w = screen.x, h = screen.x / aspect;
  if (h < screen.y) {
    h = screen.y;
    w = screen.y * aspect;
  }
  return {(screen.x - w) / 2 - kBleed, (screen.y - h) / 2 - kBleed, w, h};
}

void PlaceOnScreenRect(Transform* t, Rect r) {
  Transform* parent = t ? t->parent() : nullptr;
  GameObject* at = parent ? parent->gameObject() : nullptr;
  Canvas* canvas = nullptr;
  for (GameObject* o = at; o && !canvas; o = o->ParentObject())
    if (auto c = o->GetComponent<Canvas>(); c && c->enabled()) canvas = c->rootCanvas();
  if (!canvas || !canvas->transform()) return;
  // The root canvas's rect is the whole screen: screen units map linearly onto it.
  Transform* ct = canvas->transform();
  const Rect cr = ct->rect();
  const Vec2 screen = ScreenSize();
  auto toParent = [&](float sx, float sy) {
    const Vec2 local{cr.x + cr.width * sx / screen.x, cr.y + cr.height * sy / screen.y};
    return parent->InverseTransformPoint(ct->TransformPoint(local));
  };
  const Vec2 lo = toParent(r.x, r.y), hi = toParent(r.x + r.width, r.y + r.height);
  const Rect pr = parent->rect();
  const Vec2 size{hi.x - lo.x, hi.y - lo.y};
  // Anchored at the parent's centre, pivot in the middle.
  const Vec2 pos{(lo.x + hi.x) / 2 - (pr.x + pr.width / 2), (lo.y + hi.y) / 2 - (pr.y + pr.height / 2)};
  auto near = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
  if (t->anchorMin() != Vec2(0.5f, 0.5f) || t->anchorMax() != Vec2(0.5f, 0.5f))
    t->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (t->pivot() != Vec2(0.5f, 0.5f)) t->SetPivot({0.5f, 0.5f});
  if (!near(t->sizeDelta(), size)) t->SetSizeDelta(size);
  if (!near(t->anchoredPosition(), pos)) t->SetAnchoredPosition(pos);
}

void SafeAreaFitter::LateUpdate() { PlaceOnScreenRect(transform(), SafeColumnInScreen()); }

void ScreenCover::LateUpdate() { PlaceOnScreenRect(transform(), ScreenCoverInScreen(aspect)); }

}  // namespace engine
