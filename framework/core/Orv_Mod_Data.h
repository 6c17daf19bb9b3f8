#pragma once
#include <optional>
#include <unordered_map>

#include "framework/core/IOrv_Mod_Data.h"
#include "framework/core/Orv_BaseData.h"

namespace Orv_Runtime {

// Records per class, by id and by key. A class's maps are keyed by the exact class used in
// the call, and stay once created, even when empty.
class Orv_Mod_Data : public IOrv_Mod_Data {
 public:
  engine::Task Initialize() override;
  void Running(float, float) override {}

  using IOrv_Mod_Data::GetAllForID;
  using IOrv_Mod_Data::GetAllForKey;
  using IOrv_Mod_Data::Has;
  using IOrv_Mod_Data::Remove;
  using IOrv_Mod_Data::RemoveAllForID;
  using IOrv_Mod_Data::RemoveAllForKey;

  std::shared_ptr<Orv_BaseData> GetById(std::type_index type, int64_t id, bool add,
                                        DataFactory make) override;
  std::shared_ptr<Orv_BaseData> GetByKey(std::type_index type, const std::string& key, bool add,
                                         DataFactory make) override;
  const IdMap* GetAllForID(std::type_index type) override;
  const KeyMap* GetAllForKey(std::type_index type) override;
  void Remove(std::type_index type, int64_t id) override;
  void Remove(std::type_index type, const std::string& key) override;
  void RemoveAllForID(std::type_index type) override;
  void RemoveAllForKey(std::type_index type) override;
  bool Has(std::type_index type, int64_t id) override;
  bool Has(std::type_index type, const std::string& key) override;

 private:
  void RequireInitialized() const;
  std::optional<std::unordered_map<std::type_index, IdMap>> m_IdMap;
  std::optional<std::unordered_map<std::type_index, KeyMap>> m_KeyMap;
};

}  // namespace Orv_Runtime
