/*
 * Builds the tables one after another from the loader's documents and registers each under its
 * dictionary name. The dictionary gets raw pointers, while the shared_ptr members own the tables.
 */
#include "tables/cfg/Tables.h"

#include "tables/cfg/SerializationException.h"

namespace cfg {
namespace {

template <class TTable>
std::shared_ptr<TTable> Build(const JsonLoader& loader, const std::string& file) {
  // Stays outside the try: ParseTableText already locates its errors at the file, and a second
  // prefix would double the name.
  Json root = loader(file);
  try {
    return std::make_shared<TTable>(root);
  } catch (SerializationException& e) {
    e.Prepend(file);
    throw;
  }
}

}  // namespace

Tables::Tables(const JsonLoader& loader) {
  m_Language = Build<Tpl::Language>(loader, "TplLanguage");
  m_Dictionary["Tpl.Language"] = m_Language.get();
  m_Map = Build<Tpl::Map>(loader, "TplMap");
  m_Dictionary["Tpl.Map"] = m_Map.get();
  m_JigsawUnit = Build<Tpl::JigsawUnit>(loader, "JigsawUnit");
  m_Dictionary["Tpl.JigsawUnit"] = m_JigsawUnit.get();
  m_Sundry = Build<Tpl::Sundry>(loader, "TplSundry");
  m_Dictionary["Tpl.Sundry"] = m_Sundry.get();

  // Resolving waits until the dictionary is full, so a record can look up a table that was loaded
  // after its own.
  m_Language->Resolve(m_Dictionary);
  m_Map->Resolve(m_Dictionary);
  m_JigsawUnit->Resolve(m_Dictionary);
}

void Tables::TranslateText(const TextTranslator& translator) {
  m_Language->TranslateText(translator);
  m_Map->TranslateText(translator);
  m_JigsawUnit->TranslateText(translator);
}

}  // namespace cfg
