#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {

class Orv_Entity;

// Entities by id. CreateEntity returns the entity at once; its template instance arrives
// later and then it gets OnCreated and OnEnabled. A template that does not load is logged
// and the entity stays without one. Ids are unique for the run; FindEntity returns null
// for an id that was removed.
class IOrv_Mod_Entity : public IOrv_Module {
 public:
  virtual uint64_t GetNewId() = 0;
  // A new T at once; its template instance arrives later and then gets OnCreated, OnEnabled.
  template <class T>
  std::shared_ptr<T> CreateEntity(const std::string& addressPath) {
    auto entity = std::make_shared<T>();
    LoadEntityTemplate(entity, addressPath, Orv_TypeName::Full<T>());
    return entity;
  }
  virtual uint64_t AddEntity(Orv_Entity* entity) = 0;
  virtual void RemoveEntity(Orv_Entity* entity) = 0;
  template <class T>
  std::shared_ptr<T> GetEntity(uint64_t id) {
    return std::dynamic_pointer_cast<T>(FindEntity(id));
  }

  // Behind the generic forms above.
  virtual std::shared_ptr<Orv_Entity> FindEntity(uint64_t id) = 0;
  virtual void LoadEntityTemplate(std::shared_ptr<Orv_Entity> entity, const std::string& addressPath,
                                  const std::string& className) = 0;
};

}  // namespace Orv_Runtime
