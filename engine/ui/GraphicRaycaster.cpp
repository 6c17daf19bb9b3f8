/*
 * Collects pointer hits by walking UISystem's hit order and testing each graphic against the
 * point. Enabled raycasters enter themselves in a static registry, and RaycastAll considers a
 * canvas only while an active one from it sits on the same object. Enabling a raycaster also
 * installs RaycastAll as the EventSystem's entry point. Results keep the order of the hit list, as
 * nothing here sorts them.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<GraphicRaycaster*>& RaycasterRegistry() {
  static std::vector<GraphicRaycaster*> r;
  return r;
}

void Test(const Canvas* only, Vec2 sp, std::vector<RaycastResult>& out) {
  const auto& order = UISystem::Instance().HitOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    const UISystem::HitCandidate& c = order[i];
    // With a canvas given, only its own candidates pass and the registry is not consulted. With
    // null, the candidate's canvas needs an enabled raycaster.
    if (only ? c.canvas != only : !GraphicRaycaster::CanvasHasRaycaster(c.canvas)) continue;
    if (!UISystem::Instance().Alive(i)) continue;
    Graphic* g = c.graphic;
    if (!g->raycastTarget || g->culled() || g->depth() < 0) continue;
    if (!g->RaycastVia(sp, c.camera)) continue;
    RaycastResult r;
    r.gameObject = g->gameObject()->shared_from_this();
    r.graphic = g;
    r.eventCamera = c.camera;
    r.sortingOrder = c.sortingOrder;
    r.depth = c.depth;
    // Counts from the list's current size: Raycast appends to what the caller passed, while
    // RaycastAll clears first and so starts at 0.
    r.index = static_cast<int>(out.size());
    r.screenPosition = sp;
    r.worldPosition = g->transform()->position();
    out.push_back(std::move(r));
  }
}
}  // namespace

void GraphicRaycaster::OnEnable() {
  EventSystem::SetRaycaster(&GraphicRaycaster::RaycastAll);
  if (std::find(RaycasterRegistry().begin(), RaycasterRegistry().end(), this) == RaycasterRegistry().end())
    RaycasterRegistry().push_back(this);
}
void GraphicRaycaster::OnDisable() { std::erase(RaycasterRegistry(), this); }

Canvas* GraphicRaycaster::canvas() const {
  auto c = GetComponent<Canvas>();
  return c.get();
}

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->EventCamera() : nullptr;
}

bool GraphicRaycaster::CanvasHasRaycaster(const Canvas* canvas) {
  if (!canvas) return false;
  for (GraphicRaycaster* r : RaycasterRegistry())
    if (r->gameObject() == canvas->gameObject() && r->IsActiveAndEnabled()) return true;
  return false;
}

void GraphicRaycaster::Raycast(Vec2 sp, std::vector<RaycastResult>& out) {
  if (Canvas* c = canvas()) Test(c, sp, out);
}

void GraphicRaycaster::RaycastAll(Vec2 sp, std::vector<RaycastResult>& out) {
  out.clear();
  Test(nullptr, sp, out);
}

}  // namespace engine
