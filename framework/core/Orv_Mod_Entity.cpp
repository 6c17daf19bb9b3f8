/*
 * Registers entities by number and builds them from loaded templates. The registry holds raw
 * pointers and owns nothing, so an entity must be taken out with RemoveEntity before it is
 * destroyed. LoadEntityTemplate holds its entity weakly while the asset loads, then attaches the
 * instance and runs the entity's creation hooks.
 */
#include "framework/core/Orv_Mod_Entity.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

engine::Task Orv_Mod_Entity::Initialize() {
  engine::GameObjectPtr root = engine::GameObject::Create("EntityRoot");
  engine::GameObject::DontDestroyOnLoad(root.get());
  m_EntityRoot = root;
  co_return;
}

uint64_t Orv_Mod_Entity::AddEntity(Orv_Entity* entity) {
  // Counted up before use, so the first id is 1.
  const uint64_t id = ++m_IdFlow;
  m_Entitys[id] = entity;
  return id;
}

void Orv_Mod_Entity::RemoveEntity(Orv_Entity* entity) {
  if (!entity) return;
  auto it = m_Entitys.find(entity->EntityID());
  // The pointer is compared too, so an entity cannot remove another one registered under the same
  // id.
  if (it != m_Entitys.end() && it->second == entity) m_Entitys.erase(it);
}

std::shared_ptr<Orv_Entity> Orv_Mod_Entity::FindEntity(uint64_t id) {
  auto it = m_Entitys.find(id);
  // Null as well for an entity that no shared pointer owns.
  return it == m_Entitys.end() ? nullptr : it->second->weak_from_this().lock();
}

void Orv_Mod_Entity::LoadEntityTemplate(std::shared_ptr<Orv_Entity> entity, const std::string& addressPath,
                                        const std::string& className) {
  // Captures copies, since the load may finish after the caller's strings are gone.
  auto fail = [className, addressPath] {
    Orv::Log->LogError("type {0} load TemplatePath {1} fail", {className, addressPath});
  };
  if (!Orv::Gobj) {
    fail();  // the object asset module is not linked in: nothing can load
    return;
  }
  std::weak_ptr<Orv_Entity> weak = entity;
  Orv::Gobj->GetAssetInstance(addressPath, [this, weak, fail](engine::GameObjectPtr instance) {
    if (!instance) return fail();
    std::shared_ptr<Orv_Entity> target = weak.lock();
    if (!target) {
      // Nobody holds the entity any more: give the instance straight back.
      Orv::Gobj->ReleaseAssetInstance(instance);
      return;
    }
    if (auto root = m_EntityRoot.Get()) instance->transform()->SetParent(root->transform());
    instance->transform()->SetPosition(engine::Vec3(0, 0, 0));
    instance->SetActive(true);
    // Set before the hooks, so OnCreated and OnEnabled run with the root in place.
    target->SetRoot(instance->transform());
    // One guard covers both hooks: if OnCreated throws, OnEnabled is skipped.
    Orv_GuardedCall(
        [&] {
          target->OnCreated();
          target->OnEnabled();
        },
        Orv_Caught::AsText);
  });
}

}  // namespace Orv_Runtime
