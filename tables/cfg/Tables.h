#pragma once
// The full table set, built from a loader that turns a file name into its parsed root.
// Files are read in a fixed order; a malformed one aborts the build with a
// SerializationException naming the file, record and member.
#include <memory>

#include "tables/cfg/Json.h"
#include "tables/cfg/Tpl/JigsawUnit.h"
#include "tables/cfg/Tpl/Language.h"
#include "tables/cfg/Tpl/Map.h"
#include "tables/cfg/Tpl/Sundry.h"

namespace cfg {

class Tables {
 public:
  explicit Tables(const JsonLoader& loader);

  const std::shared_ptr<Tpl::Language>& Language() const { return m_Language; }
  const std::shared_ptr<Tpl::Map>& Map() const { return m_Map; }
  const std::shared_ptr<Tpl::JigsawUnit>& JigsawUnit() const { return m_JigsawUnit; }
  const std::shared_ptr<Tpl::Sundry>& Sundry() const { return m_Sundry; }

  // "Tpl.Language", "Tpl.Map", "Tpl.JigsawUnit", "Tpl.Sundry".
  const TableDictionary& Dictionary() const { return m_Dictionary; }

  void TranslateText(const TextTranslator& translator);

 private:
  std::shared_ptr<Tpl::Language> m_Language;
  std::shared_ptr<Tpl::Map> m_Map;
  std::shared_ptr<Tpl::JigsawUnit> m_JigsawUnit;
  std::shared_ptr<Tpl::Sundry> m_Sundry;
  TableDictionary m_Dictionary;
};

}  // namespace cfg
