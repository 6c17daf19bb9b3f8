/*
 * Links a logical scene to its loaded engine scene. The roots are indexed by name once, when the
 * instance is handed over, and root lookup and entity creation both go through that index. It
 * holds weak references, so a root destroyed since then reads as missing.
 */
#include "framework/ui/Orv_BaseScene.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Entity.h"
#include "framework/core/Orv_Guard.h"
#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {

Orv_BaseScene::Orv_BaseScene() = default;

void Orv_BaseScene::NameAfterClass() {
  m_SceneName = Orv_TypeName::ShortOf(*this);
  if (Orv::Log) Orv::Log->Log(m_SceneName, {});
}

engine::Task Orv_BaseScene::PreEnterScene() { co_return; }

engine::Task Orv_BaseScene::Preload() { co_return; }

void Orv_BaseScene::SetSceneInstance(std::shared_ptr<engine::SceneInstance> sceneInstance) {
  m_SceneInstance = std::move(sceneInstance);
  // With no instance the index is left as it is and Scene() reads as empty.
  if (!m_SceneInstance) return;
  // Roots sharing a name: the first one is kept.
  for (auto& root : m_SceneInstance->Roots)
    if (auto obj = root.Get()) m_RootSceneObjects.emplace(obj->name(), obj);
}

engine::Transform* Orv_BaseScene::GetRootTransform(const std::string& rootName) {
  auto it = m_RootSceneObjects.find(rootName);
  auto obj = it == m_RootSceneObjects.end() ? nullptr : it->second.Get();
  if (!obj) {
    Orv::Log->LogError(Orv_LogObject("can not find root " + rootName));
    return nullptr;
  }
  return obj->transform();
}

std::shared_ptr<Orv_Entity> Orv_BaseScene::CreateEntity(const std::string& rootName) {
  engine::Transform* root = GetRootTransform(rootName);
  if (!root) return nullptr;
  auto entity = Orv_Entity::Create(root);
  // Both hooks share one guarded call, so a throw in OnCreated skips OnEnabled.
  Orv_GuardedCall([&] {
    entity->OnCreated();
    entity->OnEnabled();
  });
  return entity;
}

}  // namespace Orv_Runtime
