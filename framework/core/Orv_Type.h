#pragma once
// A class identity that also knows the class's names and, for default-constructible
// framework objects, how to make one. Modules that create objects by class (panels,
// scenes) take an Orv_Type; Find looks up classes by name among those already used.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "framework/core/Orv_Object.h"
#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {

class Orv_Type {
 public:
  using Factory = std::shared_ptr<Orv_Object> (*)();

  std::type_index Id;
  std::string Name;      // short class name
  std::string FullName;  // with namespaces
  Factory Create = nullptr;

  template <class T>
  static const Orv_Type& Of() {
    static const Orv_Type& type = Register(Orv_Type(typeid(T), MakeFactory<T>()));
    return type;
  }
  // A class by short or full name, if Of<T>() has been used for it.
  static const Orv_Type* Find(std::string_view name);

  bool operator==(const Orv_Type& o) const { return Id == o.Id; }

 private:
  Orv_Type(const std::type_info& info, Factory create)
      : Id(info), Name(Orv_TypeName::Short(info)), FullName(Orv_TypeName::Full(info)), Create(create) {}
  template <class T>
  static Factory MakeFactory() {
    if constexpr (std::is_base_of_v<Orv_Object, T> && std::is_default_constructible_v<T> &&
                  !std::is_abstract_v<T>)
      return [] { return std::static_pointer_cast<Orv_Object>(std::make_shared<T>()); };
    else
      return nullptr;
  }
  static const Orv_Type& Register(Orv_Type type);
};

}  // namespace Orv_Runtime
