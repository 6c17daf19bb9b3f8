#pragma once
#include "engine/core/GameObject.h"

namespace engine {

void ReportHandlerError(const char* what);

template <class H>
bool ExecuteEvents::CanHandle(GameObject* obj) {
  if (!obj || !obj->activeInHierarchy() || obj->IsDestroyed()) return false;
  for (auto& c : obj->Components())
    if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->ParentObject())
    if (CanHandle<H>(o)) return o;
  return nullptr;
}

template <class H>
bool ExecuteEvents::Execute(GameObject* obj, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
  if (!obj) return false;
  // Copy: a handler may add or remove components.
  std::vector<std::shared_ptr<Component>> comps = obj->Components();
  bool any = false;
  for (auto& c : comps) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c.get())) {
      any = true;
      try {
        (h->*fn)(e);
      } catch (const std::exception& ex) {
        ReportHandlerError(ex.what());
      } catch (...) {
        ReportHandlerError("unknown exception");
      }
    }
  }
  return any;
}

}  // namespace engine
