#pragma once
// Common face of every table record: a constant type id and the two post-load passes.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "tables/cfg/Json.h"

namespace cfg {

class ITable {
 public:
  virtual ~ITable() = default;
};

// Name ("Tpl.Map") to table, handed to Resolve so records may link to other tables.
using TableDictionary = std::unordered_map<std::string, ITable*>;

class BeanBase {
 public:
  virtual ~BeanBase() = default;
  virtual int32_t GetTypeId() const = 0;
  virtual void Resolve(const TableDictionary& /*tables*/) {}
  virtual void TranslateText(const TextTranslator& /*translator*/) {}
  virtual std::string ToString() const = 0;

 protected:
  // Throws "expected an object" when a record node is anything else.
  static void RequireObject(const Json& node);
};

}  // namespace cfg
