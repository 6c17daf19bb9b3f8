#pragma once
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "framework/core/IOrv_Mod_Entity.h"
#include "framework/core/Orv_Entity.h"

namespace Orv_Runtime {

// Numbers every entity (ids shared with GetNewId, never reused), keeps the registry from
// id to entity, and creates entities from object templates under "EntityRoot".
class Orv_Mod_Entity : public IOrv_Mod_Entity {
 public:
  engine::Task Initialize() override;
  void Running(float, float) override {}

  uint64_t GetNewId() override { return ++m_IdFlow; }
  uint64_t AddEntity(Orv_Entity* entity) override;
  void RemoveEntity(Orv_Entity* entity) override;
  std::shared_ptr<Orv_Entity> FindEntity(uint64_t id) override;
  void LoadEntityTemplate(std::shared_ptr<Orv_Entity> entity, const std::string& addressPath,
                          const std::string& className) override;

  engine::GameObject* EntityRoot() const { return m_EntityRoot.Get().get(); }
  size_t Count() const { return m_Entitys.size(); }

 private:
  uint64_t m_IdFlow = 0;
  engine::WeakRef<engine::GameObject> m_EntityRoot;
  std::unordered_map<uint64_t, Orv_Entity*> m_Entitys;
};

}  // namespace Orv_Runtime
