/*
 * Wraps the single settings record and forwards field reads, Resolve and TranslateText to it, so
 * callers need not go through Data().
 */
#pragma once
#include <memory>

#include "tables/cfg/BeanBase.h"
#include "tables/cfg/Tpl/TplSundry.h"

namespace cfg::Tpl {

// The one-record table: its root is an array of exactly one record.
class Sundry final : public ITable {
 public:
  explicit Sundry(const Json& root);

  const std::shared_ptr<TplSundry>& Data() const { return _data; }
  int32_t JigsawUnitRefreshTime() const { return _data->JigsawUnitRefreshTime; }
  int32_t EachMapJigsawUnitReward() const { return _data->EachMapJigsawUnitReward; }
  int32_t InitOneJigsawUnit() const { return _data->InitOneJigsawUnit; }
  int32_t GameTime() const { return _data->GameTime; }
  int32_t OptionalNumber() const { return _data->OptionalNumber; }

  void Resolve(const TableDictionary& tables) { _data->Resolve(tables); }
  void TranslateText(const TextTranslator& translator) { _data->TranslateText(translator); }

 private:
  // Set by the constructor, which otherwise throws, so the accessors dereference it without a null
  // check. Copies of the table share the same record.
  std::shared_ptr<TplSundry> _data;
};

}  // namespace cfg::Tpl
