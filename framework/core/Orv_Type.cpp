/*
 * Keeps one process-wide, mutex-guarded table of registered classes, indexed by type id and by
 * name, so that Orv_Type::Of and Orv_Type::Find hand out the same entry for a class.
 */
#include "framework/core/Orv_Type.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace Orv_Runtime {
namespace {
struct TypeTable {
  std::mutex mutex;
  std::deque<Orv_Type> types;  // stable addresses
  std::unordered_map<std::type_index, const Orv_Type*> byId;
  std::unordered_map<std::string, const Orv_Type*> byName;
};
TypeTable& Table() {
  static TypeTable t;
  return t;
}
}  // namespace

const Orv_Type& Orv_Type::Register(Orv_Type type) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  if (auto it = t.byId.find(type.Id); it != t.byId.end()) return *it->second;
  t.types.push_back(std::move(type));
  const Orv_Type* p = &t.types.back();
  t.byId.emplace(p->Id, p);
  // emplace keeps an existing entry, so when two classes share a short name, the first registered
  // keeps it.
  t.byName.emplace(p->Name, p);
  t.byName.emplace(p->FullName, p);
  return *p;
}

const Orv_Type* Orv_Type::Find(std::string_view name) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.byName.find(std::string(name));
  return it == t.byName.end() ? nullptr : it->second;
}

}  // namespace Orv_Runtime
