#pragma once
// The table service: loads the shipped tables once at start-up, keeps them for the whole
// program, answers localized-text lookups and switches the current language. Newer tables
// fetched from the content server land in the cache folder (TableCachePath).
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "framework/core/Orv_SocketHandlerData.h"
#include "framework/ui/IOrv_LanguageConfig.h"
#include "framework/ui/Language.h"
#include "tables/TableVersionInfo.h"
#include "tables/TplDataMap.h"
#include "tables/cfg/Json.h"

class SH_TableData : public Orv_Runtime::Orv_SocketHandlerData<SH_TableData>,
                     public Orv_Runtime::IOrv_LanguageConfig {
 public:
  static inline const std::string OssTableVersionFileName = "TableVersionInfo.json";
  static inline const std::string TableDir = "TableVersion";
  // The content label of the shipped table texts.
  static inline const std::string TableDataLabel = "TableDatas";

  static inline Orv_Runtime::Language CurLanguage = Orv_Runtime::Language::Chinese;
  // Name of the language chosen after loading; empty takes the boot configuration's default.
  static inline std::string DefaultLanguageName;

  SH_TableData();
  ~SH_TableData() override;

  std::string TableCachePath;
  std::optional<TableVersionInfo> m_BundleTableVersion;
  std::optional<TableVersionInfo> m_LocalTableVersion;
  // The shipped texts by file name; alive only while loading.
  std::unique_ptr<std::unordered_map<std::string, std::string>> m_TableDataCache;

  const std::shared_ptr<TplDataMap>& Datas() const { return m_Datas; }

  // Frame task: reads every text labelled "TableDatas" from the content catalog, then
  // builds the tables (InitializeFromTexts).
  engine::Task CoInitialize();

  // The loading steps after the texts have arrived: `keys[i]` is the content key of
  // `texts[i]`. The first text of a file name wins. Throws cfg::SerializationException when
  // a shipped table or the shipped version record is missing or malformed.
  void InitializeFromTexts(const std::vector<std::string>& keys, const std::vector<std::string>& texts,
                           const std::string& defaultLanguageName = "Chinese");

  cfg::Json LoadJson(const std::string& file);
  std::optional<std::string> GetTplTableData(const std::string& tpl);
  std::optional<std::string> GetTplTableDataByCache(const std::string& tpl);
  std::optional<std::string> GetTplTableDataByBundle(const std::string& tpl);

  static int CompTableVersion(const TableVersionInfo* a, const TableVersionInfo* b, const std::string& tpl) {
    return ::CompTableVersion(a, b, tpl);
  }
  static int CompTableVersion(const std::optional<TableVersionInfo>& a,
                              const std::optional<TableVersionInfo>& b, const std::string& tpl) {
    return ::CompTableVersion(a ? &*a : nullptr, b ? &*b : nullptr, tpl);
  }

  // --- newer tables from the content server (SH_TableDataRemote.cpp)
  // Frame task: fetches the server's version record and every table newer than ours.
  engine::Task CheckConfigRemote();
  // Frame task: fetches one table into the cache; *arrived (when given) tells whether it did.
  engine::Task DownLoadAndUpdateTable(std::string name, std::string newMd5 = {},
                                      std::shared_ptr<bool> arrived = nullptr);
  // Applies a fetched table text at once; only "TplLanguage" is applied. False when the
  // text is not a valid table of that name.
  bool UpdateTableConfig(const std::string& key, const std::string& config);

  std::string GetI18nString(const std::string& key) override;
  bool HasI18nString(const std::string& key) override;

  // Switches the language, stores its name in the preference store and announces it.
  static void ChangeLanguage(Orv_Runtime::Language language);

 protected:
  // Installs freshly built tables (the loading steps, and tests).
  void SetDatas(std::shared_ptr<TplDataMap> datas) { m_Datas = std::move(datas); }

 private:
  std::shared_ptr<TplDataMap> m_Datas;
};
