/*
 * Holds a table from type and method names to callables for each module, and one process-wide list
 * of modules. Code registers a module with Load, and a caller then goes from Find to
 * FindStaticMethod to get something to call.
 */
#include "boot/CodeModule.h"

#include <algorithm>

CodeModule& CodeModule::AddType(const std::string& typeName) {
  // The index operator creates the type when it is absent and leaves the methods of a known type
  // alone.
  m_Types[typeName];
  return *this;
}

CodeModule& CodeModule::AddStaticMethod(const std::string& typeName, const std::string& methodName,
                                        StaticMethod method) {
  m_Types[typeName][methodName] = std::move(method);
  return *this;
}

const CodeModule::StaticMethod* CodeModule::FindStaticMethod(const std::string& typeName,
                                                             const std::string& methodName) const {
  auto t = m_Types.find(typeName);
  if (t == m_Types.end()) return nullptr;
  auto m = t->second.find(methodName);
  // A method registered with an empty function counts as missing, so a non-null result can be
  // called.
  return m == t->second.end() || !m->second ? nullptr : &m->second;
}

std::vector<std::string> CodeModule::TypeNames() const {
  std::vector<std::string> names;
  for (auto& [name, methods] : m_Types) names.push_back(name);
  return names;
}

namespace {
std::vector<CodeModulePtr>& List() {
  static std::vector<CodeModulePtr> list;
  return list;
}
}  // namespace

void CodeModules::Load(CodeModulePtr module) {
  if (!module) return;
  auto& list = List();
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const CodeModulePtr& m) { return m->Name() == module->Name(); });
  // A replacement takes the old module's place, so the load order is unchanged.
  if (it != list.end())
    *it = std::move(module);
  else
    list.push_back(std::move(module));
}

const std::vector<CodeModulePtr>& CodeModules::Loaded() { return List(); }

CodeModulePtr CodeModules::Find(const std::string& name) {
  for (auto& m : List())
    if (m->Name() == name) return m;
  return nullptr;
}

void CodeModules::Clear() { List().clear(); }
