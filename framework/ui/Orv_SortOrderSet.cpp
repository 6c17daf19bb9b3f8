/*
 * Applies canvas sort orders to an object or to a child found by path, and renderer sort orders to
 * a whole subtree. Canvas requests go through ApplyLater, which waits a frame, lets Apply do the
 * work and answers through an AsyncSource, while renderer orders are written at once. Apply notes
 * the canvases and raycasters it adds in two maps keyed by path. Dispose destroys what those maps
 * still refer to and sets the flag that makes a waiting ApplyLater answer false.
 */
#include "framework/ui/Orv_SortOrderSet.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Renderers.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

namespace {
// A raycaster being removed is disabled at once and destroyed at the end of the frame;
// it no longer counts as present.
std::shared_ptr<engine::GraphicRaycaster> LiveRaycaster(engine::GameObject* obj) {
  for (auto& r : obj->GetComponents<engine::GraphicRaycaster>())
    if (r->enabled()) return r;
  return nullptr;
}
// Disabling comes first because the component outlives this call until the end of the frame. If
// raycasting is switched off and on again within one frame, LiveRaycaster skips the dying
// raycaster and Apply adds a new one.
void RemoveNow(engine::Component* c) {
  if (!c) return;
  c->SetEnabled(false);
  engine::GameObject::Destroy(c);
}
template <class R>
void SetOrderBelow(engine::GameObject* root, int order) {
  if (!root) return;
  for (auto& r : root->GetComponentsInChildren<R>(true)) r->sortingOrder = order;
}
}  // namespace

// Only with DirSet are the stored orders applied without a request; the canvas part still waits
// its frame.
void Orv_SortOrderSet::Start() {
  if (!DirSet) return;
  SetUISortOrder(m_UISortOrder, true);
  SetRenderSortOrder(m_RenderSortOrder);
}

engine::Async<bool> Orv_SortOrderSet::SetUISortOrder(int order, bool raycast) {
  auto done = std::make_shared<engine::AsyncSource<bool>>();
  engine::Tasks::Start(ApplyLater(order, "", raycast, true, done), gameObject());
  return done->GetAsync();
}

engine::Async<bool> Orv_SortOrderSet::SetChildUISortOrder(int order, const std::string& childPath,
                                                          bool raycast) {
  auto done = std::make_shared<engine::AsyncSource<bool>>();
  engine::Tasks::Start(ApplyLater(order, childPath, raycast, false, done), gameObject());
  return done->GetAsync();
}

// The path is taken by value because the coroutine resumes after the caller's string may be gone.
engine::Task Orv_SortOrderSet::ApplyLater(int order, std::string childPath, bool raycast, bool own,
                                          std::shared_ptr<engine::AsyncSource<bool>> done) {
  co_await engine::NextFrame{};
  bool applied = false;
  // Disposal may have happened during the wait. Adding a canvas now would leave a record that
  // Dispose has already passed over.
  if (m_Disposed) {
    done->SetResult(false);
    co_return;
  }
  try {
    engine::GameObject* self = gameObject();
    engine::GameObject* target = nullptr;
    if (self) {
      if (own)
        target = self;
      else if (engine::Transform* t = self->transform()->Find(childPath))
        target = t->gameObject();
    }
    // A missing child is no error: nothing changes and the request answers false.
    if (target) {
      Apply(target, order, childPath, raycast);
      // Stored only after Apply has returned, so a failed request keeps the previous order; child
      // requests never touch this field.
      if (own) m_UISortOrder = order;
      applied = true;
    }
  } catch (...) {
    // A half-built object is left as it is; the next request tries again. (A try block, not
    // Orv_GuardedCall: g++ 12 may destroy a lambda made in a coroutine body twice.)
    Orv_LogCaught(Orv_CurrentExceptionText());
  }
  // Placed after the try block so that a caught exception also answers the waiting caller, with
  // false.
  done->SetResult(applied);
}

void Orv_SortOrderSet::Apply(engine::GameObject* target, int order, const std::string& path, bool raycast) {
  auto canvas = target->GetComponent<engine::Canvas>();
  if (!canvas) {
    canvas = target->AddComponent<engine::Canvas>();
    // Recorded only when added here, so a canvas the object already had survives Dispose.
    AddCanvasRecord(path, canvas);
  }
  auto raycaster = LiveRaycaster(target);
  if (raycast && !raycaster) {
    raycaster = target->AddComponent<engine::GraphicRaycaster>();
    AddGraphicRecord(path, raycaster);
  } else if (!raycast && raycaster) {
    // This removes an enabled raycaster whether or not it was added here; erasing a path without a
    // record does nothing.
    RemoveNow(raycaster.get());
    m_AddGraphics.erase(path);
  }
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
}

// The mesh, particle and sprite setters share this one stored order, so the last call wins
// whatever kind it addressed.
void Orv_SortOrderSet::SetRenderSortOrder(int order) {
  m_RenderSortOrder = order;
  SetOrderBelow<engine::MeshRenderer>(gameObject(), order);
}

// The order is stored even when no child has this path.
void Orv_SortOrderSet::SetChildAllRenderSortOrder(int order, const std::string& childPath) {
  m_RenderSortOrder = order;
  engine::GameObject* self = gameObject();
  engine::Transform* t = self ? self->transform()->Find(childPath) : nullptr;
  if (t) SetOrderBelow<engine::MeshRenderer>(t->gameObject(), order);
}

void Orv_SortOrderSet::SetParticleSystemSortOrder(int order) {
  m_RenderSortOrder = order;
  SetOrderBelow<engine::ParticleSystem>(gameObject(), order);
}

void Orv_SortOrderSet::SetChildParticleSystemSortOrder(int order, const std::string& childPath) {
  m_RenderSortOrder = order;
  engine::GameObject* self = gameObject();
  engine::Transform* t = self ? self->transform()->Find(childPath) : nullptr;
  if (t) SetOrderBelow<engine::ParticleSystem>(t->gameObject(), order);
}

void Orv_SortOrderSet::SetSpriteRenderSortOrder(int order) {
  m_RenderSortOrder = order;
  SetOrderBelow<engine::SpriteRenderer>(gameObject(), order);
}

void Orv_SortOrderSet::AddCanvasRecord(const std::string& path,
                                       const std::shared_ptr<engine::Canvas>& canvas) {
  m_AddCanvasMap[path] = canvas;
}

void Orv_SortOrderSet::AddGraphicRecord(const std::string& path,
                                        const std::shared_ptr<engine::GraphicRaycaster>& graphic) {
  m_AddGraphics[path] = graphic;
}

void Orv_SortOrderSet::Dispose() {
  m_Disposed = true;
  // The records are moved into locals, so the members are already empty while the base class
  // disposes and the components are removed.
  auto graphics = std::move(m_AddGraphics);
  auto canvases = std::move(m_AddCanvasMap);
  m_AddGraphics.clear();
  m_AddCanvasMap.clear();
  Orv_UIMonoViewComponent::Dispose();
  // Raycasters first: they belong to the canvases.
  for (auto& [path, r] : graphics) RemoveNow(r.Get().get());
  // The records are weak: a canvas destroyed in the meantime yields null, which RemoveNow ignores.
  for (auto& [path, c] : canvases) RemoveNow(c.Get().get());
}

}  // namespace Orv_Runtime
