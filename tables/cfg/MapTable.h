#pragma once
// A keyed table: records in file order (`DataList`) and by key (`DataMap`). Construction
// walks the root's children in order; a fault in record i is reported as "[i]..." so the
// table set can put the file name in front.
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "tables/cfg/BeanBase.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tpl/TableLimits.h"

namespace cfg {

template <class TRecord, class TKey>
class MapTable : public ITable {
 public:
  using RecordPtr = std::shared_ptr<TRecord>;

  const std::unordered_map<TKey, RecordPtr>& DataMap() const { return _dataMap; }
  const std::vector<RecordPtr>& DataList() const { return _dataList; }

  // The record with that key, or null.
  RecordPtr GetOrDefault(const TKey& key) const {
    auto it = _dataMap.find(key);
    return it == _dataMap.end() ? nullptr : it->second;
  }
  // The record with that key; a missing key throws std::out_of_range.
  const RecordPtr& Get(const TKey& key) const {
    auto it = _dataMap.find(key);
    if (it == _dataMap.end()) throw std::out_of_range("key not found: " + KeyText(key));
    return it->second;
  }
  const RecordPtr& operator[](const TKey& key) const { return Get(key); }

  void Resolve(const TableDictionary& tables) {
    for (auto& r : _dataList) r->Resolve(tables);
  }
  void TranslateText(const TextTranslator& translator) {
    for (auto& r : _dataList) r->TranslateText(translator);
  }

 protected:
  template <class KeyOf>
  MapTable(const Json& root, const char* keyName, KeyOf keyOf) {
    auto children = JsonRead::Children(root);
    if (children.size() > Tpl::TableLimits::kMaxRecords)
      throw SerializationException("", std::to_string(children.size()) +
                                           " records, more than a table may hold (" +
                                           std::to_string(Tpl::TableLimits::kMaxRecords) + ")");
    _dataList.reserve(children.size());
    std::unordered_map<TKey, size_t> firstIndex;
    for (size_t i = 0; i < children.size(); ++i) {
      try {
        RecordPtr record = std::make_shared<TRecord>(*children[i]);
        TKey key = keyOf(*record);
        auto [it, added] = firstIndex.emplace(key, i);
        if (!added) {
          throw SerializationException(
              std::string(".") + keyName,
              "duplicate key " + KeyText(key) + " (first used by record " + std::to_string(it->second) + ")");
        }
        _dataList.push_back(record);
        _dataMap.emplace(std::move(key), std::move(record));
      } catch (SerializationException& e) {
        e.Prepend("[" + std::to_string(i) + "]");
        throw;
      }
    }
  }

 private:
  static std::string KeyText(const TKey& key) {
    if constexpr (std::is_same_v<TKey, std::string>) {
      return "\"" + key + "\"";
    } else {
      return std::to_string(key);
    }
  }

  std::unordered_map<TKey, RecordPtr> _dataMap;
  std::vector<RecordPtr> _dataList;
};

}  // namespace cfg
