#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/IOrv_Mod_Entity.h"
#include "framework/core/Orv_Entity.h"
#include "framework/core/Orv_PoolItem.h"
#include "framework/core/Orv_Root.h"

namespace Orv_Runtime {

// A data record of the data module: registered under an id and/or a key, optionally
// linked to an entity by id. Clearing it (giving it back) empties its key only.
class Orv_BaseData : public Orv_PoolItem {
 public:
  uint64_t LinkEntityID = 0;
  int64_t ID() const { return m_Id; }
  const std::string& Key() const { return m_Key; }
  void Clear() override { m_Key.clear(); }

  template <class T>
  std::shared_ptr<T> GetLinkEntity() const {
    return Orv::Entity->GetEntity<T>(LinkEntityID);
  }
  template <class T>
  bool GetLinkEntity(std::shared_ptr<T>& entity) const {
    entity = GetLinkEntity<T>();
    return entity != nullptr;
  }

 private:
  friend class Orv_Mod_Data;
  int64_t m_Id = 0;
  std::string m_Key;
};

}  // namespace Orv_Runtime
