// Newer tables from the content server: the server's version record is compared with ours
// table by table, newer tables are fetched into the cache folder, and the language table
// applies at once.
#include <filesystem>

#include "base/Files.h"
#include "boot/BootMainConfig.h"
#include "engine/core/Console.h"
#include "engine/net/Web.h"
#include "tables/SH_TableData.h"
#include "tables/TableTexts.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/TableText.h"
#include "tables/cfg/Tpl/Language.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutSeconds = 15;

std::string BaseUrl() {
  std::string base = BootMainConfig::OssVersionFileUrl;
  if (!base.empty() && base.back() != '/') base += '/';
  return base;
}

engine::WebOperation Fetch(const std::string& url) {
  engine::WebRequest r;
  r.m_Url = url;
  r.m_TimeoutSeconds = kTimeoutSeconds;
  r.m_MaxBodyBytes = std::size_t(16) << 20;
  return engine::Web::Send(std::move(r));
}

// The cache holds the old text or the new one, never half; a failure is logged with its reason.
bool WriteWhole(const fs::path& path, const std::string& text) {
  std::string error;
  if (base::WriteFileAtomic(path.string(), text, &error)) return true;
  engine::Console::Error(error);
  return false;
}

void SetVersion(TableVersionInfo& info, const std::string& name, const std::string& version) {
  for (auto& [n, v] : info.Versions)
    if (n == name) {
      v = version;
      return;
    }
  info.Versions.emplace_back(name, version);
}

}  // namespace

engine::Task SH_TableData::CheckConfigRemote() {
  const std::string url = BaseUrl() + TableDir + "/" + OssTableVersionFileName;
  engine::Console::Info("Load Table Version Url:" + url);
  engine::WebOperation request = Fetch(url);  // named: see DownLoadAndUpdateTable
  auto response = co_await request;
  if (!response->IsSuccess() || response->m_Body.empty()) co_return;
  std::string error;
  auto remote = TableVersionInfo::Parse(response->m_Body, &error);
  if (!remote) {
    if (!error.empty()) engine::Console::Warning("table versions at " + url + ": " + error);
    co_return;
  }

  // Only tables that arrived take the server's version; the others keep ours, so a table
  // that failed is fetched again next time.
  TableVersionInfo recorded = m_LocalTableVersion.value_or(TableVersionInfo{});
  bool changed = false;
  for (const auto& [name, version] : remote->Versions) {
    if (!TableTexts::IsTableName(name)) {
      engine::Console::Warning("table versions at " + url + ": ignoring the table name \"" + name + "\"");
      continue;
    }
    const auto& baseline = CompTableVersion(m_BundleTableVersion, m_LocalTableVersion, name) == 1
                               ? m_BundleTableVersion
                               : m_LocalTableVersion;
    if (CompTableVersion(remote, baseline, name) != 1) continue;
    auto arrived = std::make_shared<bool>(false);
    co_await DownLoadAndUpdateTable(name, version, arrived);
    if (*arrived) {
      SetVersion(recorded, name, version);
      changed = true;
    }
  }
  if (!changed) co_return;
  m_LocalTableVersion = recorded;
  WriteWhole(fs::path(TableCachePath) / OssTableVersionFileName, recorded.ToJson());
}

engine::Task SH_TableData::DownLoadAndUpdateTable(std::string name, std::string newMd5,
                                                  std::shared_ptr<bool> arrived) {
  if (arrived) *arrived = false;
  if (!TableTexts::IsTableName(name)) {
    engine::Console::Warning("not a table name: \"" + name + "\"");
    co_return;
  }
  const std::string file = name + ".json";
  const std::string url = BaseUrl() + TableDir + "/" + file;
  engine::Console::Info("Download Table Url:" + url);
  // A named awaiter: g++ 12 may destroy a temporary one twice.
  engine::WebOperation request = Fetch(url);
  auto response = co_await request;
  if (!response->IsSuccess() || response->m_Body.empty()) co_return;
  // A text that is not a valid table of that name never reaches the cache, where it would
  // replace a good one: it is checked the way the shipped tables are loaded.
  if (auto fault = TableTexts::Fault(name, response->m_Body)) {
    engine::Console::Error("table " + url + " is refused: " + *fault);
    co_return;
  }
  if (!WriteWhole(fs::path(TableCachePath) / file, response->m_Body)) co_return;
  UpdateTableConfig(name, response->m_Body);
  if (arrived) *arrived = true;
}

bool SH_TableData::UpdateTableConfig(const std::string& key, const std::string& config) {
  if (key != "TplLanguage") return true;  // the other tables keep their loaded contents
  try {
    auto language = std::make_shared<cfg::Tpl::Language>(cfg::ParseTableText(key, config));
    if (m_Datas) m_Datas->Language = std::move(language);
    return true;
  } catch (const std::exception& e) {
    engine::Console::Error("TplLanguage from the server is not a valid table: " + std::string(e.what()));
    return false;
  }
}
