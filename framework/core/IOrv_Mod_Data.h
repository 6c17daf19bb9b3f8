#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "framework/core/IOrv_Mod_Pool.h"
#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_Root.h"

namespace Orv_Runtime {

class Orv_BaseData;

// Data records by class and by numeric id or text key. Get with add=false returns null
// when there is no record; with add=true it makes and registers one from the pool. The
// module keeps the registered records alive until they are removed.
class IOrv_Mod_Data : public IOrv_Module {
 public:
  using IdMap = std::map<int64_t, std::shared_ptr<Orv_BaseData>>;
  using KeyMap = std::map<std::string, std::shared_ptr<Orv_BaseData>>;
  using DataFactory = std::shared_ptr<Orv_BaseData> (*)();

  // A new, unregistered record from the pool.
  template <class T>
  std::shared_ptr<T> Get() {
    return Orv::Pool->Get<T>();
  }
  // The record of class T under id; with add, a new registered one when there is none.
  template <class T>
  std::shared_ptr<T> Get(int64_t id, bool add) {
    return std::dynamic_pointer_cast<T>(GetById(typeid(T), id, add, &Make<T>));
  }
  template <class T>
  std::shared_ptr<T> Get(const std::string& key, bool add) {
    return std::dynamic_pointer_cast<T>(GetByKey(typeid(T), key, add, &Make<T>));
  }
  // The maps of class T, or null when the class has none yet.
  template <class T>
  const IdMap* GetAllForID() {
    return GetAllForID(typeid(T));
  }
  template <class T>
  const KeyMap* GetAllForKey() {
    return GetAllForKey(typeid(T));
  }
  template <class T>
  void Remove(int64_t id) {
    Remove(typeid(T), id);
  }
  virtual void Remove(std::type_index type, int64_t id) = 0;
  template <class T>
  void Remove(const std::string& key) {
    Remove(typeid(T), key);
  }
  virtual void Remove(std::type_index type, const std::string& key) = 0;
  template <class T>
  void RemoveAllForID() {
    RemoveAllForID(typeid(T));
  }
  template <class T>
  void RemoveAllForKey() {
    RemoveAllForKey(typeid(T));
  }
  template <class T>
  bool Has(int64_t id) {
    return Has(typeid(T), id);
  }
  template <class T>
  bool Has(const std::string& key) {
    return Has(typeid(T), key);
  }

  // Behind the generic forms above.
  virtual std::shared_ptr<Orv_BaseData> GetById(std::type_index type, int64_t id, bool add,
                                                DataFactory make) = 0;
  virtual std::shared_ptr<Orv_BaseData> GetByKey(std::type_index type, const std::string& key, bool add,
                                                 DataFactory make) = 0;
  virtual const IdMap* GetAllForID(std::type_index type) = 0;
  virtual const KeyMap* GetAllForKey(std::type_index type) = 0;
  virtual void RemoveAllForID(std::type_index type) = 0;
  virtual void RemoveAllForKey(std::type_index type) = 0;
  virtual bool Has(std::type_index type, int64_t id) = 0;
  virtual bool Has(std::type_index type, const std::string& key) = 0;

 private:
  template <class T>
  static std::shared_ptr<Orv_BaseData> Make() {
    return Orv::Pool->Get<T>();
  }
};

}  // namespace Orv_Runtime
