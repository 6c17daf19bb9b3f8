#include "boot/ContentUpdate.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "boot/AddressMgr.h"
#include "boot/BootLoadingPanel.h"
#include "boot/BootMain.h"
#include "boot/BootMainConfig.h"
#include "boot/BundleDownload.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/net/RemoteCatalog.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "content update: ";

// The kept catalog files as they were before this run touched them, so that a declined or
// failed update leaves the device exactly as it was.
struct KeptCatalog {
  std::string m_Dir;
  std::optional<std::string> m_Json, m_Hash;

  static std::optional<std::string> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const fs::path& p, const std::optional<std::string>& bytes) {
    std::error_code ec;
    if (!bytes) {
      fs::remove(p, ec);
      return;
    }
    std::ofstream(p, std::ios::binary | std::ios::trunc) << *bytes;
  }
  fs::path Json() const { return fs::path(m_Dir) / (std::string(engine::kRemoteCatalogName) + ".json"); }
  fs::path Hash() const { return fs::path(m_Dir) / (std::string(engine::kRemoteCatalogName) + ".hash"); }
  void Save() {
    m_Json = Read(Json());
    m_Hash = Read(Hash());
  }
  void Restore() const {
    Put(Hash(), std::nullopt);  // the hash last: a half-restored pair never matches
    Put(Json(), m_Json);
    Put(Hash(), m_Hash);
  }
};

BootLoadingPanel* FindPanel() {
  if (BootMain::Instance && BootMain::Instance->loadingPanle) return BootMain::Instance->loadingPanle.get();
  auto found = engine::GameObject::FindObjectOfType<BootLoadingPanel>();
  return found ? found.get() : nullptr;
}

void ShowProgress(BootLoadingPanel* panel, float progress) {
  if (!panel) return;
  panel->SetProgressVal(progress);
  panel->SetPercen(std::to_string(static_cast<int>(progress * 100.f + 0.5f)) + "%");
}

}  // namespace

void ContentUpdate::RegisterOptions() {
  engine::CommandLine::AddOption(
      {"--content-url", "URL", "update the content from this content store at start"});
  engine::CommandLine::AddOption({"--content-confirm", "", "download a content update without asking"});
}

bool ContentUpdate::ReadOptions(std::string& error) {
  if (auto url = engine::CommandLine::Get("--content-url")) {
    if (url->rfind("http://", 0) != 0 && url->rfind("https://", 0) != 0) {
      error = "--content-url: must be an http or https address, got \"" + *url + "\"";
      return false;
    }
    std::string base = *url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    BootMainConfig::OssResDownloadUrl = base;
  }
  s_AutoConfirm = engine::CommandLine::Has("--content-confirm");
  return true;
}

const char* ContentUpdate::ToString(Outcome outcome) {
  switch (outcome) {
    case Outcome::NotRun:
      return "not run";
    case Outcome::NoStore:
      return "no store";
    case Outcome::Unreachable:
      return "unreachable";
    case Outcome::UpToDate:
      return "up to date";
    case Outcome::Declined:
      return "declined";
    case Outcome::Downloaded:
      return "downloaded";
    case Outcome::Failed:
      return "failed";
  }
  return "?";
}

std::string ContentUpdate::SizeText(int64_t bytes) {
  char text[32];
  if (bytes < 1024 * 1024)
    std::snprintf(text, sizeof text, "%lld KB", static_cast<long long>((bytes + 1023) / 1024));
  else
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

std::string ContentUpdate::ConfirmText(int64_t bytes) {
  const std::string size = SizeText(bytes);
  return "发现新内容（" + size + "），是否下载？\nNew content is available (" + size + "). Download it now?";
}

void ContentUpdate::Start(std::function<void()> then) {
  engine::Tasks::Start(Run(std::move(then)), BootMain::HostObject());
}

engine::Task ContentUpdate::Run(std::function<void()> then) {
  s_Bytes = 0;
  auto& catalog = engine::ContentCatalog::Instance();
  BundleDownload::Install();
  const std::string cacheDir = engine::HttpRemoteCatalog::DefaultCacheDir();

  // What an earlier run downloaded applies first: the cached bundles belong to it.
  std::string keptError;
  if (engine::HttpRemoteCatalog::ApplyCachedCatalog(catalog, cacheDir, &keptError))
    engine::Console::Info(std::string(kLog) + "using the content downloaded earlier (version " +
                          catalog.Data().ContentVersion + ")");
  else if (!keptError.empty())
    engine::Console::Warning(kLog + keptError);

  const std::string url = BootMainConfig::OssResDownloadUrl;
  auto finish = [&](Outcome outcome, const std::string& line) {
    s_Outcome = outcome;
    if (!line.empty()) engine::Console::Info(kLog + line);
  };

  if (url.empty()) {
    finish(Outcome::NoStore, "no content store is set; starting with the installed content");
    if (then) then();
    co_return;
  }

  auto& address = Res::AddressMgr::Instance();
  address.SetDownloadResUrl(url);  // also installs the remote catalog
  BootLoadingPanel* panel = FindPanel();
  if (panel) panel->SetTipInfo("检查更新… Checking for updates…");

  auto check = address.CheckCatalogUpdate();
  co_await *check;
  auto names = check->GetResAs<engine::StringList>();
  if (!names) {
    finish(Outcome::Unreachable, "the content store at " + url + " cannot be reached (" +
                                     check->GetHandle().Error() + "); starting with the installed content");
    if (then) then();
    co_return;
  }

  // Kept so that a declined or failed update can put everything back.
  const engine::CatalogData previous = catalog.Data();
  const std::string runtimePath = catalog.RuntimePath();
  KeptCatalog kept{cacheDir, {}, {}};
  kept.Save();
  bool catalogChanged = false;
  if (!names->Items.empty()) {
    auto download = address.DownloadCatalogs(names->Items);
    co_await *download;
    if (download->GetHandle().Status() != engine::OpStatus::Succeeded) {
      finish(Outcome::Unreachable, "the catalog of " + url + " could not be downloaded (" +
                                       download->GetHandle().Error() +
                                       "); starting with the installed content");
      if (then) then();
      co_return;
    }
    catalogChanged = true;
  }
  auto restore = [&] {
    if (!catalogChanged) return;
    catalog.ApplyCatalog(previous, runtimePath);
    kept.Restore();
  };

  // Every asset of the catalog: which of their bundles are neither installed nor cached.
  std::vector<std::string> keys;
  for (const auto& a : catalog.Data().Assets) keys.push_back(a.Key);
  address.contentList =
      std::make_shared<std::vector<engine::LocationPtr>>(catalog.Locate(keys, engine::MergeMode::Union));
  const int missing = address.GetNeedUpdateContentList();
  if (missing <= 0) {
    finish(Outcome::UpToDate,
           missing < 0 ? "cannot tell which bundles are missing; starting with what is installed"
                       : "the content is up to date (version " + catalog.Data().ContentVersion + ")");
    if (then) then();
    co_return;
  }
  const int64_t size = address.GetNeedDownloadSize();
  std::set<const engine::ResourceLocation*> distinct;
  for (const auto& l : *address.contentList) distinct.insert(l.get());
  const std::string count = std::to_string(distinct.size());

  // Ask. Without a boot screen, or when nobody is there to answer, the download goes ahead.
  auto answer = std::make_shared<std::optional<bool>>();
  if (panel && !s_AutoConfirm) {
    panel->ShowConfirmNode(
        ConfirmText(size), [answer] { *answer = true; }, [answer] { *answer = false; });
    // A named awaiter: g++ 12 destroys the captures of a temporary one twice.
    engine::WaitUntil answered([answer] { return answer->has_value(); });
    co_await answered;
  } else {
    engine::Console::Info(std::string(kLog) + "downloading " + count + " bundles (" + SizeText(size) +
                          ") without asking");
    *answer = true;
  }
  if (!**answer) {
    restore();
    finish(Outcome::Declined, "the download was declined; starting with the installed content");
    if (then) then();
    co_return;
  }

  if (panel) panel->SetTipInfo("下载中… Downloading…");
  auto bundles = address.DownloadBundleAsync();
  while (!bundles->IsFinish()) {
    ShowProgress(panel, bundles->Pregress());
    co_await engine::NextFrame{};
  }
  const bool ok = bundles->GetHandle().Status() == engine::OpStatus::Succeeded;
  const std::string error = bundles->GetHandle().Error();
  address.ReleaseByHandle(bundles->GetHandle());  // the bundles are cached; nothing holds them now
  bundles->Recyle();
  if (!ok) {
    restore();
    finish(Outcome::Failed, "the download failed (" + error + "); starting with the installed content");
    if (then) then();
    co_return;
  }
  ShowProgress(panel, 1.f);
  s_Bytes = size;
  finish(Outcome::Downloaded, "downloaded " + count + " bundles (" + SizeText(size) + "); content version " +
                                  catalog.Data().ContentVersion);
  if (then) then();
}
