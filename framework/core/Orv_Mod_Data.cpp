/*
 * Stores shared data records in two separate sets of maps, one by class and id, the other by class
 * and key. The Get calls find a record or, on request, make and store one; the Remove calls take
 * records out of the maps first and then send them back to their pool. A record stored by id is
 * not found by key, nor the other way round. Initialize must have run before any other call that
 * touches the maps.
 */
#include "framework/core/Orv_Mod_Data.h"

#include <stdexcept>

namespace Orv_Runtime {

engine::Task Orv_Mod_Data::Initialize() {
  // Creating the maps is what marks the module as initialised. A second run would replace them
  // with empty ones.
  m_IdMap.emplace();
  m_KeyMap.emplace();
  co_return;
}

// Throws std::logic_error rather than letting a call read an empty optional.
void Orv_Mod_Data::RequireInitialized() const {
  if (!m_IdMap || !m_KeyMap) throw std::logic_error("Orv.Data used before its initialisation");
}

std::shared_ptr<Orv_BaseData> Orv_Mod_Data::GetById(std::type_index type, int64_t id, bool add,
                                                    DataFactory make) {
  RequireInitialized();
  // Creates the class's map even when nothing is added, so after a miss with add false GetAllForID
  // gives an empty map instead of null.
  IdMap& map = (*m_IdMap)[type];
  if (auto it = map.find(id); it != map.end()) return it->second;
  if (!add) return nullptr;
  // The factory runs only on a miss with add set, and must not return null, as the id is written
  // into the record at once.
  std::shared_ptr<Orv_BaseData> record = make();
  record->m_Id = id;
  map.emplace(id, record);
  return record;
}

std::shared_ptr<Orv_BaseData> Orv_Mod_Data::GetByKey(std::type_index type, const std::string& key, bool add,
                                                     DataFactory make) {
  RequireInitialized();
  KeyMap& map = (*m_KeyMap)[type];
  if (auto it = map.find(key); it != map.end()) return it->second;
  if (!add) return nullptr;
  std::shared_ptr<Orv_BaseData> record = make();
  record->m_Key = key;
  map.emplace(key, record);
  return record;
}

// Null when the class has no map yet. The pointer stays good while records come and go, since
// class maps are not erased and unordered_map keeps its elements in place when it grows.
const IOrv_Mod_Data::IdMap* Orv_Mod_Data::GetAllForID(std::type_index type) {
  RequireInitialized();
  auto it = m_IdMap->find(type);
  return it == m_IdMap->end() ? nullptr : &it->second;
}

const IOrv_Mod_Data::KeyMap* Orv_Mod_Data::GetAllForKey(std::type_index type) {
  RequireInitialized();
  auto it = m_KeyMap->find(type);
  return it == m_KeyMap->end() ? nullptr : &it->second;
}

void Orv_Mod_Data::Remove(std::type_index type, int64_t id) {
  RequireInitialized();
  auto it = m_IdMap->find(type);
  if (it == m_IdMap->end()) return;
  auto rec = it->second.find(id);
  if (rec == it->second.end()) return;
  // Taken out before BackPool, so the record is alive for the call and already gone from the map
  // if its clean-up looks there.
  std::shared_ptr<Orv_BaseData> record = std::move(rec->second);
  it->second.erase(rec);
  record->BackPool();
}

void Orv_Mod_Data::Remove(std::type_index type, const std::string& key) {
  RequireInitialized();
  if (key.empty()) return;
  auto it = m_KeyMap->find(type);
  if (it == m_KeyMap->end()) return;
  auto rec = it->second.find(key);
  if (rec == it->second.end()) return;
  std::shared_ptr<Orv_BaseData> record = std::move(rec->second);
  it->second.erase(rec);
  record->BackPool();
}

void Orv_Mod_Data::RemoveAllForID(std::type_index type) {
  RequireInitialized();
  auto it = m_IdMap->find(type);
  if (it == m_IdMap->end()) return;
  IdMap records;
  records.swap(it->second);  // a record's Clear may not reach back into a map being walked
  for (auto& [id, record] : records) record->BackPool();
}

void Orv_Mod_Data::RemoveAllForKey(std::type_index type) {
  RequireInitialized();
  auto it = m_KeyMap->find(type);
  if (it == m_KeyMap->end()) return;
  // Swapped out for the same reason as in RemoveAllForID; the class keeps its empty map.
  KeyMap records;
  records.swap(it->second);
  for (auto& [key, record] : records) record->BackPool();
}

// Looks up with find, so asking does not create a map for the class.
bool Orv_Mod_Data::Has(std::type_index type, int64_t id) {
  RequireInitialized();
  auto it = m_IdMap->find(type);
  return it != m_IdMap->end() && it->second.count(id) != 0;
}

bool Orv_Mod_Data::Has(std::type_index type, const std::string& key) {
  RequireInitialized();
  auto it = m_KeyMap->find(type);
  return it != m_KeyMap->end() && it->second.count(key) != 0;
}

}  // namespace Orv_Runtime
