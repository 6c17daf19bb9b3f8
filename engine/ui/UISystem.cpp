/*
 * Builds one sorted draw list from the scene's canvases and renderers, then draws it and derives
 * the hit-test order from it. Collect walks each active root canvas depth first and appends its
 * graphics to one flat item list, in which a canvas group owns a contiguous range. Sorting moves
 * only group indices, so those ranges stay intact. Draw relies on the lists left by the last
 * Collect, so Prepare, Collect and Draw have to run in that order.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawHold.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Renderers.h"

namespace engine {

UISystem& UISystem::Instance() {
  static UISystem s;
  return s;
}

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Usable(const Component* c) { return c && c->enabled() && !c->IsDestroyed(); }
}  // namespace

void UISystem::Prepare() {
  for (CanvasScaler* s : CanvasScaler::All()) s->Handle();
  const auto& canvases = Canvas::All();
  for (size_t i = 0; i < canvases.size(); ++i)
    if (canvases[i]->isRootCanvas()) canvases[i]->PlaceOnScreen();
  RunLayoutPass();
}

void UISystem::Visit(GameObject* obj, Canvas* groupCanvas, Rect clip, bool clipValid, bool isRoot) {
  if (!obj->activeInHierarchy() || obj->IsDestroyed()) return;
  if (DrawHold::Holds(obj)) return;  // held back, with all below it
  const auto& comps = obj->Components();
  for (auto& c : comps) {
    if (!Usable(c.get())) continue;
    if (auto* cv = dynamic_cast<Canvas*>(c.get())) {
      // isRoot is true when this canvas is the start of its own group. Without that test it would
      // queue itself again on each visit and the pending loop in Collect would never end.
      if (!isRoot && cv->overrideSorting()) {
        // The clip saved here comes from the ancestors; masks on this same object are added when
        // its own group is walked.
        m_Pending.push_back({cv, clip, clipValid});
        return;  // drawn as its own group
      }
    }
  }
  // Masks are gathered before graphics, so a mask also clips graphics on its own object, whatever
  // the component order. clip is a by-value parameter, so the narrowing reaches children but not
  // siblings.
  for (auto& c : comps) {
    if (!Usable(c.get())) continue;
    if (auto* m = dynamic_cast<RectMask2D*>(c.get())) {
      const Rect r = m->ScreenClipRect();
      clip = clipValid ? Intersect(clip, r) : r;
      clipValid = true;
    }
  }
  for (auto& c : comps) {
    if (!Usable(c.get())) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) m_Items.push_back({g, c, clip, clipValid});
  }
  // Parents are appended before children and earlier siblings before later ones, so later items
  // draw on top.
  for (auto& child : obj->transform()->Children()) Visit(child.get(), groupCanvas, clip, clipValid, false);
}

void UISystem::CollectCanvas(Canvas* cv, Rect clip, bool clipValid) {
  Group g;
  g.canvas = cv;
  g.camera = cv->EventCamera();
  g.overlay = g.camera == nullptr;
  // A camera draws only the canvases on layers in its culling mask.
  if (g.camera && !g.camera->SeesLayer(cv->rootCanvas()->gameObject()->layer())) return;
  g.cameraDepth = g.camera ? g.camera->depth : 0;
  g.order = cv->EffectiveSortingOrder();
  // Collection order serves as the final tie-break, because std::sort doesn't keep equal elements
  // in order.
  g.seq = static_cast<int>(m_Groups.size());
  g.first = m_Items.size();
  Visit(cv->gameObject(), cv, clip, clipValid, true);
  g.count = m_Items.size() - g.first;
  m_Groups.push_back(g);
}

void UISystem::Collect() {
  ++m_CollectCount;
  m_Items.clear();
  m_Groups.clear();
  m_Pending.clear();
  for (Canvas* cv : Canvas::All()) {
    if (!cv->gameObject() || !cv->gameObject()->activeInHierarchy() || !cv->isRootCanvas()) continue;
    CollectCanvas(cv, {}, false);
    // Nested canvases that sort on their own, found while walking (they may nest further).
    for (size_t i = 0; i < m_Pending.size(); ++i) {
      // Copied, not referenced: CollectCanvas can push to m_Pending and reallocate it.
      const Pending p = m_Pending[i];
      CollectCanvas(p.canvas, p.clip, p.clipValid);
    }
    m_Pending.clear();
  }
  for (Renderer* r : Renderer::All()) {
    if (!r->isVisible() || !r->gameObject()->activeInHierarchy()) continue;
    // The first camera (by depth) that sees the renderer's layer draws it.
    Camera* cam = nullptr;
    for (Camera* c : Camera::allCameras())
      if (c->IsActiveAndEnabled() && c->SeesLayer(r->gameObject()->layer())) {
        cam = c;
        break;
      }
    if (!cam) continue;
    // A renderer group keeps count at 0, so the item loops below pass over it and it adds no hit
    // candidates.
    Group g;
    g.renderer = r;
    g.camera = cam;
    g.cameraDepth = cam->depth;
    g.order = r->sortingOrder;
    g.seq = static_cast<int>(m_Groups.size());
    m_Groups.push_back(g);
  }
  m_Order.resize(m_Groups.size());
  for (size_t i = 0; i < m_Order.size(); ++i) m_Order[i] = i;
  // Camera depth outranks sorting order: depth 0 with order 5 draws before depth 1 with order 0.
  std::sort(m_Order.begin(), m_Order.end(), [&](size_t ia, size_t ib) {
    const Group& a = m_Groups[ia];
    const Group& b = m_Groups[ib];
    if (a.overlay != b.overlay) return !a.overlay;  // overlay canvases draw last
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });

  // Clipping and depth, then the hit list (top-most first).
  m_HitOrder.clear();
  m_HitRefs.clear();
  for (auto it = m_Order.rbegin(); it != m_Order.rend(); ++it) {
    const Group& g = m_Groups[*it];
    // Testing before decrementing keeps the unsigned index from wrapping: a count of 3 gives 2, 1,
    // 0, and a count of 0 gives nothing.
    for (size_t k = g.count; k-- > 0;) {
      const Item& item = m_Items[g.first + k];
      item.graphic->SetDepth(static_cast<int>(k));
      m_HitOrder.push_back(
          {item.graphic, item.graphic->canvas(), g.camera, g.order, static_cast<int>(k), g.cameraDepth});
      // Pushed in step with m_HitOrder, so one index addresses both; Alive depends on this.
      m_HitRefs.push_back(item.ref);
    }
  }
  for (size_t gi : m_Order) {
    const Group& g = m_Groups[gi];
    for (size_t k = 0; k < g.count; ++k) {
      const Item& item = m_Items[g.first + k];
      if (auto* mg = dynamic_cast<MaskableGraphic*>(item.graphic)) {
        mg->Cull(item.clip, item.clipValid);
        mg->SetClipRect(item.clip, item.clipValid);
      }
    }
  }
}

bool UISystem::Alive(size_t i) const {
  if (i >= m_HitRefs.size()) return false;
  auto p = m_HitRefs[i].lock();
  return p && !p->IsDestroyed() && p->IsActiveAndEnabled();
}

// Uses raw pointers from the last Collect, so the collected objects must still exist.
void UISystem::Draw() {
  DrawBatcher& out = DrawBatcher::Instance();
  SDL_Renderer* sdl = Application::Instance().renderer();
  out.Begin(sdl);
  const float screenH = ScreenSize().y;
  Camera* cleared = nullptr;
  for (size_t gi : m_Order) {
    const Group& g = m_Groups[gi];
    // A camera's clear happens before the first thing it draws.
    if (g.camera && g.camera != cleared) {
      cleared = g.camera;
      if (g.camera->clearFlags == CameraClearFlags::SolidColor ||
          g.camera->clearFlags == CameraClearFlags::Skybox)
        out.Clear(g.camera->backgroundColor);
    }
    if (g.renderer) {
      g.renderer->Draw(out, *g.camera, screenH);
      continue;
    }
    for (size_t k = 0; k < g.count; ++k) {
      Graphic* gr = m_Items[g.first + k].graphic;
      ClipRect clip;
      if (auto* mg = dynamic_cast<MaskableGraphic*>(gr); mg && mg->HasClip()) {
        const Rect& r = mg->clipRect();
        // Flips y from a bottom-left to a top-left origin: with screenH 600, y 100 and height 50,
        // the top edge is 450.
        clip = SDL_FRect{r.x, screenH - (r.y + r.height), r.width, r.height};
      }
      gr->Emit(out, clip, screenH);
    }
  }
  out.End();
  Texture::EndFrame();
}

void UISystem::Refresh() {
  Prepare();
  Collect();
}

void UISystem::RenderFrame() {
  Prepare();
  Collect();
  Draw();
}

}  // namespace engine
