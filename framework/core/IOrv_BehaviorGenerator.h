#pragma once
// Behaviour generators, declared by key in a static registration table that the game fills
// from its install function before the framework starts:
//
//   Orv_BehaviorGeneratorTable::Declare<MoveGenerator>({Orv_BehaviorGeneratorAttribute("Move", 3)});
//
// The behaviour module makes one instance per key at its initialisation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Orv_Object.h"

namespace Orv_Runtime {

class Orv_Behavior;

class IOrv_BehaviorGenerator {
 public:
  virtual ~IOrv_BehaviorGenerator() = default;
  virtual std::shared_ptr<Orv_Behavior> Generator(const Orv_ObjectPtr& data) = 0;
  virtual void DealData(const Orv_ObjectPtr& data) = 0;
};

class Orv_BehaviorGeneratorAttribute {
 public:
  explicit Orv_BehaviorGeneratorAttribute(std::string key) : Key(std::move(key)) {}
  Orv_BehaviorGeneratorAttribute(const std::string& head, int type) : Key(head + std::to_string(type)) {}
  std::string Key;
};

class Orv_BehaviorGeneratorTable {
 public:
  struct Entry {
    std::string ClassName;
    std::vector<Orv_BehaviorGeneratorAttribute> Keys;
    std::function<std::shared_ptr<IOrv_BehaviorGenerator>()> Make;
  };
  template <class T>
  static void Declare(std::vector<Orv_BehaviorGeneratorAttribute> keys) {
    Entries().push_back(Entry{typeid(T).name(), std::move(keys), [] { return std::make_shared<T>(); }});
  }
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
};

}  // namespace Orv_Runtime
