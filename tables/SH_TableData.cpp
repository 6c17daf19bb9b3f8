/*
 * Builds the game's tables at start-up from shipped or cached texts, then answers localized-string
 * lookups from them. CoInitialize loads the texts and passes them to InitializeFromTexts, which
 * holds them in m_TableDataCache, reads both version records and builds the tables through
 * LoadJson. GetTplTableData picks the copy of each table by comparing those records, so they have
 * to be parsed before any table is built. The language is chosen last, when the tables are
 * installed; until then GetI18nString returns an empty string.
 */
#include "tables/SH_TableData.h"

#include <filesystem>

#include "base/Files.h"
#include "boot/AddressMgr.h"
#include "boot/AotConfig.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/Prefs.h"
#include "framework/core/IOrv_Mod_Event.h"
#include "framework/core/IOrv_Mod_Pool.h"
#include "framework/core/Orv.h"
#include "framework/res/util/Orv_PreferenceKeys.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "tables/LanguageNames.h"
#include "tables/TableNeedRemote.h"
#include "tables/TableTextLoad.h"
#include "tables/TableTexts.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/TableSetRules.h"
#include "tables/cfg/TableText.h"

namespace {

// "TableDatas/TplMap.json" -> "TplMap".
std::string FileStem(const std::string& key) { return std::filesystem::path(key).stem().string(); }

}  // namespace

SH_TableData::SH_TableData() {
  TableCachePath = (std::filesystem::path(engine::AppInfo::persistentDataPath()) / TableDir).string();
  // Without a data directory (tools) there is no cache; never create one in the working folder.
  if (engine::AppInfo::persistentDataPath().empty()) return;
  // The error_code overload reports failure instead of throwing, so a folder that cannot be
  // created costs a warning and start-up goes on.
  std::error_code ec;
  std::filesystem::create_directories(TableCachePath, ec);
  if (ec)
    engine::Console::Warning("table cache folder " + TableCachePath +
                             " could not be created: " + ec.message());
}

SH_TableData::~SH_TableData() {
  // The language utility must not keep pointing at a service that is gone.
  if (Orv_Runtime::Orv_I18NLanguageUtil::Config == this) Orv_Runtime::Orv_I18NLanguageUtil::Config = nullptr;
}

void SH_TableData::InitializeFromTexts(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& texts,
                                       const std::string& defaultLanguageName) {
  m_TableDataCache = std::make_unique<std::unordered_map<std::string, std::string>>();
  if (texts.size() != keys.size()) engine::Console::Error("检查是否有重复key值的文本资源");
  // Bounded by both sizes: after a mismatch the surplus keys or texts are dropped.
  for (size_t i = 0; i < texts.size() && i < keys.size(); ++i)
    m_TableDataCache->try_emplace(FileStem(keys[i]), texts[i]);

  // Read straight from the shipped texts, because GetTplTableData compares version records that
  // are not set yet.
  auto shipped = GetTplTableDataByBundle("TableVersionInfo");
  if (!shipped) throw cfg::SerializationException("TableVersionInfo", "missing from the shipped tables");
  std::string error;
  m_BundleTableVersion = TableVersionInfo::Parse(*shipped, &error);
  if (!m_BundleTableVersion)
    throw cfg::SerializationException("TableVersionInfo", error.empty() ? "holds no version record" : error);

  // With no cache file this returns the shipped record, so both records then match, every
  // comparison gives 0 and the shipped tables are used.
  auto local = GetTplTableDataByCache("TableVersionInfo");
  if (local && !local->empty()) {
    // A damaged cached record must not stop the game: the shipped tables still load.
    m_LocalTableVersion = TableVersionInfo::Parse(*local, &error);
    // A cached JSON null leaves the error empty and is passed over without a message.
    if (!m_LocalTableVersion && !error.empty())
      engine::Console::Error("cached table version record is unreadable (" + error + "); ignoring it");
  }

  // Each requested file goes through LoadJson to GetTplTableData, which compares the two version
  // records, so both must be read before this line.
  auto tables = std::make_shared<cfg::Tables>([this](const std::string& file) { return LoadJson(file); });
  // If this check throws, SetDatas is not reached and the new tables are not installed.
  cfg::TableSetRules::Check(*tables);
  SetDatas(TplDataMap::Init(std::move(tables)));
  // Frees the shipped texts. From here on GetTplTableDataByBundle finds nothing, so tables cannot
  // be rebuilt from them without another InitializeFromTexts.
  m_TableDataCache.reset();

  // Set before ChangeLanguage, whose event makes localized texts refresh.
  Orv_Runtime::Orv_I18NLanguageUtil::Config = this;
  // The player's saved choice holds; only a first start (nothing saved, or something that
  // is not a language) takes the given default.
  auto saved = Orv_Runtime::ParseLanguage(
      engine::Prefs::GetString(Orv_Runtime::Orv_PreferenceKeys::LanguagePreferenceKey));
  // ParseLanguage also accepts "MaxNum", the count marker, which has no texts of its own; a saved
  // "MaxNum" is treated as nothing saved.
  if (saved && *saved != Orv_Runtime::Language::Chinese && *saved != Orv_Runtime::Language::English)
    saved.reset();
  ChangeLanguage(
      saved ? *saved
            : Orv_Runtime::ParseLanguage(defaultLanguageName).value_or(Orv_Runtime::Language::Chinese));
}

cfg::Json SH_TableData::LoadJson(const std::string& file) {
  auto text = GetTplTableData(file);
  if (!text) throw cfg::SerializationException(file, "missing from the shipped tables");
  return cfg::ParseTableText(file, *text);
}

std::optional<std::string> SH_TableData::GetTplTableData(const std::string& tpl) {
  bool remote = false;
  for (const auto& name : TableNeedRemote::Tpls) remote |= name == tpl;
  // The cached copy is considered only for a table listed in TableNeedRemote and only when its
  // edition is higher: cached "b-5" against shipped "a-4" gives 1, while equal or undecidable
  // versions give 0 and keep the shipped copy.
  if (remote && CompTableVersion(m_LocalTableVersion, m_BundleTableVersion, tpl) == 1) {
    auto cached = GetTplTableDataByCache(tpl);
    auto fault = cached ? TableTexts::Fault(tpl, *cached) : std::optional<std::string>("missing");
    if (!fault) return cached;
    // A damaged cached copy must not stop every start: the shipped copy serves, and the
    // table counts as not fetched, so the next check downloads it again.
    engine::Console::Warning("cached table " + tpl + " is damaged (" + *fault +
                             "); the shipped copy is used");
    // Without this entry CheckConfigRemote takes the shipped version as its baseline, so a newer
    // server edition is fetched again. Only the record in memory changes here.
    if (m_LocalTableVersion)
      std::erase_if(m_LocalTableVersion->Versions, [&](auto& v) { return v.first == tpl; });
  }
  return GetTplTableDataByBundle(tpl);
}

std::optional<std::string> SH_TableData::GetTplTableDataByCache(const std::string& tpl) {
  // The name becomes part of a path, so one that breaks the table name rule skips the disk and is
  // looked up among the shipped texts only.
  if (TableTexts::IsTableName(tpl)) {
    const std::filesystem::path path = std::filesystem::path(TableCachePath) / (tpl + ".json");
    if (auto text = base::ReadFile(path.string())) return text;
  }
  return GetTplTableDataByBundle(tpl);
}

std::optional<std::string> SH_TableData::GetTplTableDataByBundle(const std::string& tpl) {
  // Null before InitializeFromTexts and again once it has finished.
  if (!m_TableDataCache) return std::nullopt;
  auto it = m_TableDataCache->find(tpl);
  if (it == m_TableDataCache->end()) return std::nullopt;
  return it->second;
}

std::string SH_TableData::GetI18nString(const std::string& key) {
  if (!m_Datas || !m_Datas->Language) return "";
  auto record = m_Datas->Language->GetOrDefault(key);
  if (!record) return "";
  switch (CurLanguage) {
    case Orv_Runtime::Language::English:
      return record->English;
    case Orv_Runtime::Language::Chinese:
      return record->Chinese;
    default:
      return "";
  }
}

// Tells a missing key from an empty translation, since GetI18nString returns an empty string for
// both.
bool SH_TableData::HasI18nString(const std::string& key) {
  return m_Datas && m_Datas->Language && m_Datas->Language->GetOrDefault(key) != nullptr;
}

void SH_TableData::ChangeLanguage(Orv_Runtime::Language language) {
  // Assigned before the event goes out, so a listener that looks up a string already gets the new
  // language.
  CurLanguage = language;
  engine::Prefs::SetString(Orv_Runtime::Orv_PreferenceKeys::LanguagePreferenceKey,
                           std::string(Orv_Runtime::LanguageName(language)));
  engine::Prefs::Save();
  // Localized texts and images refresh on this event.
  if (Orv_Runtime::Orv::Pool && Orv_Runtime::Orv::Event) {
    auto changed = Orv_Runtime::Orv::Pool->Get<Orv_Runtime::LanguageChangeEvent>();
    Orv_Runtime::Orv::Event->Call(Orv_Runtime::Orv_EventId::Of<Orv_Runtime::LanguageChangeEvent>(), changed);
  }
}

engine::Task SH_TableData::CoInitialize() {
  TableTextLoad::Texts texts;
  co_await TableTextLoad::Load(&texts);
  // Without table keys the service stays without tables and the language is left unchanged.
  if (texts.m_Keys.empty()) co_return;
  if (texts.m_Texts.size() != texts.m_Keys.size()) engine::Console::Error("检查是否有重复key值的文本资源");
  // Passes m_Loaded rather than m_Keys: it is filled in step with m_Texts, so index i matches in
  // both even when some text failed to load.
  InitializeFromTexts(texts.m_Loaded, texts.m_Texts,
                      DefaultLanguageName.empty() ? AotConfig::DefaultLanguage : DefaultLanguageName);
}
