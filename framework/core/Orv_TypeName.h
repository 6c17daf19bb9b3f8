#pragma once
// Readable class names for messages: the full name with its namespaces, and the short name
// without them (template arguments are kept).
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Orv_Runtime {

class Orv_TypeName {
 public:
  static std::string Full(const std::type_info& type);
  static std::string Full(std::type_index type);
  static std::string Short(const std::type_info& type);
  static std::string Short(std::type_index type);
  template <class T>
  static std::string Full() {
    return Full(typeid(T));
  }
  template <class T>
  static std::string Short() {
    return Short(typeid(T));
  }
  // The dynamic class of an object.
  template <class T>
  static std::string ShortOf(const T& obj) {
    return Short(typeid(obj));
  }
  template <class T>
  static std::string FullOf(const T& obj) {
    return Full(typeid(obj));
  }
};

}  // namespace Orv_Runtime
