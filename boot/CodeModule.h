#pragma once
// The application's code modules, listed by name. The boot layer knows neither the
// framework nor the game at build time: the application registers its modules here
// ("FrameConfig" and the game's module) with the types and static methods that may be
// called by name, and the boot sequence looks the game's entry up in that list.
// Nothing is ever loaded from downloaded content: a module is code linked into the
// application, registered by the application itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CodeModule {
 public:
  using StaticMethod = std::function<void()>;

  explicit CodeModule(std::string name) : m_Name(std::move(name)) {}
  // The module's simple name ("FrameConfig").
  const std::string& Name() const { return m_Name; }

  // Declares a type (without callable methods) so that scans of the module see it.
  CodeModule& AddType(const std::string& typeName);
  CodeModule& AddStaticMethod(const std::string& typeName, const std::string& methodName,
                              StaticMethod method);

  bool HasType(const std::string& typeName) const { return m_Types.count(typeName) > 0; }
  // Null when the type or the method is missing.
  const StaticMethod* FindStaticMethod(const std::string& typeName, const std::string& methodName) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::string m_Name;
  std::map<std::string, std::map<std::string, StaticMethod>> m_Types;
};

using CodeModulePtr = std::shared_ptr<CodeModule>;

class CodeModules {
 public:
  // Adds a module to the running application's list (a module of the same name is
  // replaced, so a test may register its own).
  static void Load(CodeModulePtr module);
  // In load order.
  static const std::vector<CodeModulePtr>& Loaded();
  // The first loaded module with this simple name, or null.
  static CodeModulePtr Find(const std::string& name);
  static void Clear();
};
