#include "boot/ContentUpdate.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "boot/AddressMgr.h"
#include "boot/BootFailure.h"
#include "boot/BootLoadingPanel.h"
#include "boot/BootMain.h"
#include "boot/BootMainConfig.h"
#include "boot/BundleDownload.h"
#include "boot/BundleMgr.h"
#include "boot/CatalogRecord.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/net/RemoteCatalog.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "content update: ";

BootLoadingPanel* FindPanel() {
  if (BootMain::Instance && BootMain::Instance->loadingPanle) return BootMain::Instance->loadingPanle.get();
  auto found = engine::GameObject::FindObjectOfType<BootLoadingPanel>();
  return found ? found.get() : nullptr;
}

void ShowProgress(BootLoadingPanel* panel, int64_t done, int64_t total) {
  if (!panel) return;
  const float progress = total > 0 ? static_cast<float>(double(done) / double(total)) : 1.f;
  panel->SetProgressVal(progress);
  panel->SetPercen(ContentUpdate::SizeText(done) + " / " + ContentUpdate::SizeText(total));
}

long long VersionNumber(const std::string& v) {
  try {
    std::size_t used = 0;
    const long long n = std::stoll(v, &used);
    return used == v.size() ? n : 0;
  } catch (...) {
    return 0;
  }
}

// A bundle a catalog needs that is not sound where it would be read from.
struct NeededBundle {
  std::string m_Name, m_Url;
  MyContentBundleRequestOptions m_Options;
};

struct BundleCheck {
  std::vector<NeededBundle> m_Fetch;  // remote bundles to (re)fetch into the cache
  std::string m_Broken;               // a bundle no download can bring: the catalog is unusable
  bool Complete() const { return m_Fetch.empty() && m_Broken.empty(); }
};

// Checks every bundle of a catalog: built-in ones must be files of the application, remote
// ones sound files of the cache (a damaged one is moved aside and listed for fetching).
BundleCheck CheckBundles(const engine::CatalogData& data, const std::string& runtimePath,
                         const std::string& storeUrl) {
  BundleCheck check;
  BundleMgr& mgr = BundleMgr::Instance();
  const std::string token(engine::kRuntimePathToken);
  for (const auto& b : data.Bundles) {
    const std::string name = engine::FileNameOf(b.InternalId);
    const int64_t size = b.Options.BundleSize;
    // Files of the application are read whole against their catalog's CRC (1.8 MB for the
    // shipped content): damage of the same size is found here, not at the first load.
    auto localOk = [&](const std::string& path) {
      std::error_code ec;
      const auto got = fs::file_size(path, ec);
      if (ec || (size > 0 && static_cast<int64_t>(got) != size)) return false;
      if (b.Options.Crc == 0) return true;
      std::string error;
      auto bytes = engine::ReadFileBytes(path, error);
      return bytes && engine::Crc32(bytes->data(), bytes->size()) == b.Options.Crc;
    };
    if (mgr.CheckIsBuildInBundle(name)) {
      const std::string local = runtimePath + "/" + data.PlatformFolder + "/" + name;
      if (!localOk(local) && check.m_Broken.empty())
        check.m_Broken = "the shipped bundle " + local + " is missing or damaged";
      continue;
    }
    if (b.InternalId.rfind("http", 0) != 0) {
      std::string local = b.InternalId;
      if (local.rfind(token, 0) == 0) local = runtimePath + local.substr(token.size());
      if (!localOk(local) && check.m_Broken.empty())
        check.m_Broken = "the bundle " + local + " is missing or damaged";
      continue;
    }
    if (size > BundleDownload::kMaxBundleBytes) {
      if (check.m_Broken.empty())
        check.m_Broken = "the catalog claims " + std::to_string(size) + " bytes for bundle " + name +
                         ", more than a bundle may have (" +
                         ContentUpdate::SizeText(BundleDownload::kMaxBundleBytes) + ")";
      continue;
    }
    if (mgr.CheckCachedBundle(name, size, b.Options.Crc) == BundleMgr::CacheState::Sound) continue;
    check.m_Fetch.push_back(
        {name, storeUrl.empty() ? b.InternalId : Res::AddressMgr::MapToStore(storeUrl, b.InternalId),
         MyContentBundleRequestOptions::FromData(b.Options)});
  }
  return check;
}

// The catalog the application ships, as read at start: what a start falls back to.
std::optional<engine::CatalogData> g_Shipped;

// Content about to be used is tried whole, not only counted: every downloaded bundle's zip
// directory is read (a bundle the catalog gives no CRC may hold anything), and the tables
// must load. The catalog is left serving `data`; the caller restores the previous one when
// a fault comes back.
engine::Task Probe(const engine::CatalogData& data, const std::string& runtimePath, std::string* fault) {
  BundleMgr& mgr = BundleMgr::Instance();
  for (const auto& b : data.Bundles) {
    const std::string name = engine::FileNameOf(b.InternalId);
    if (b.InternalId.rfind("http", 0) != 0 || mgr.CheckIsBuildInBundle(name)) continue;
    std::string error;
    auto archive =
        engine::BundleArchive::FromFile(mgr.GetBundleCachePath() + "/" + name, b.Options.Crc, error);
    // Without a CRC of the whole bundle only its entries' own CRCs can tell: read them all.
    if (archive && b.Options.Crc == 0)
      for (const auto& entry : archive->EntryNames())
        if (!archive->Read(entry, error)) {
          error = entry + ": " + error;
          archive.reset();
          break;
        }
    if (!archive) {
      mgr.MoveAside(name);
      *fault = "the bundle " + name + " is not a readable archive (" + error + ")";
      co_return;
    }
  }
  engine::ContentCatalog::Instance().ApplyCatalog(data, runtimePath);
  if (ContentUpdate::s_CheckTables) co_await ContentUpdate::s_CheckTables(fault);
  engine::ContentCatalog::Instance().CloseIdleBundles();
}

std::vector<std::string> CachedBundleNames(const engine::CatalogData& data) {
  std::vector<std::string> names;
  for (const auto& b : data.Bundles)
    if (b.InternalId.rfind("http", 0) == 0) names.push_back(engine::FileNameOf(b.InternalId));
  return names;
}

// Nobody is there to answer a dialog: headless runs and the bot.
bool NobodyWatches() {
  return engine::CommandLine::Has("--autoplay") || engine::CommandLine::Has("--headless");
}
// The download question is answered with yes without showing it.
bool AnswersDownloadItself() { return ContentUpdate::s_AutoConfirm || NobodyWatches(); }

}  // namespace

void ContentUpdate::RegisterOptions() {
  engine::CommandLine::AddOption(
      {"--content-url", "URL", "update the content from this content store at start"});
  engine::CommandLine::AddOption({"--content-confirm", "", "download a content update without asking"});
  engine::CommandLine::AddOption(
      {"--content-stall", "SECONDS",
       "give up on a content download that receives nothing this long (default 10)"});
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
  if (auto stall = engine::CommandLine::Get("--content-stall")) {
    char* end = nullptr;
    const long v = std::strtol(stall->c_str(), &end, 10);
    if (stall->empty() || *end != '\0' || v < 1 || v > 3600) {
      error = "--content-stall: must be a number of seconds from 1 to 3600, got \"" + *stall + "\"";
      return false;
    }
    BundleDownload::s_StallSeconds = static_cast<int>(v);
  }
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
    case Outcome::Offline:
      return "offline";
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

std::string ContentUpdate::FailureText(const std::string& problem) {
  // The dialog is small: the reason in a few words; the whole of it is in the log.
  const bool silent = problem.find("stalled") != std::string::npos ||
                      problem.find("timeout") != std::string::npos ||
                      problem.find("cannot be reached") != std::string::npos;
  return silent ? "内容商店没有响应。\nThe content store does not answer."
                : "内容更新失败。\nThe content update failed.";
}

std::string ContentUpdate::ConfirmText(int64_t bytes) {
  const std::string size = SizeText(bytes);
  return "发现新内容（" + size + "），是否下载？\nNew content is available (" + size + "). Download it now?";
}

bool ContentUpdate::FallBackToShipped(const std::string& why) {
  auto& catalog = engine::ContentCatalog::Instance();
  auto sameBundles = [](const engine::CatalogData& a, const engine::CatalogData& b) {
    if (a.Bundles.size() != b.Bundles.size()) return false;
    for (size_t i = 0; i < a.Bundles.size(); ++i)
      if (a.Bundles[i].InternalId != b.Bundles[i].InternalId) return false;
    return true;
  };
  if (!g_Shipped || sameBundles(catalog.Data(), *g_Shipped)) return false;
  engine::Console::Warning(std::string(kLog) + "the content in use (version " +
                           catalog.Data().ContentVersion + ") cannot start: " + why +
                           "; it is dropped and the shipped content (version " + g_Shipped->ContentVersion +
                           ") is used");
  CatalogRecord::Drop(engine::HttpRemoteCatalog::DefaultCacheDir());
  catalog.ApplyCatalog(*g_Shipped, catalog.RuntimePath());
  return true;
}

int ContentUpdate::DeadlineSeconds() { return 2 * BundleDownload::s_StallSeconds; }

void ContentUpdate::Start(std::function<void()> then) {
  engine::Tasks::Start(Run(std::move(then)), BootMain::HostObject());
}

engine::Task ContentUpdate::Run(std::function<void()> then) {
  s_Bytes = 0;
  auto& catalog = engine::ContentCatalog::Instance();
  auto& bundles = BundleMgr::Instance();
  BundleDownload::Install();
  const std::string cacheDir = engine::HttpRemoteCatalog::DefaultCacheDir();
  const std::string url = BootMainConfig::OssResDownloadUrl;
  BootLoadingPanel* panel = FindPanel();
  auto finish = [&](Outcome outcome, const std::string& line) {
    s_Outcome = outcome;
    if (!line.empty()) engine::Console::Info(kLog + line);
  };

  // What a start may run: the catalog the record names, when every bundle of it is sound,
  // else the shipped one. Nothing half-downloaded is ever applied.
  const bool shippedRead = catalog.IsInitialized();
  const engine::CatalogData shipped = catalog.Data();
  const std::string runtimePath = catalog.RuntimePath();
  const BundleCheck shippedCheck = shippedRead ? CheckBundles(shipped, runtimePath, "") : BundleCheck{};
  const bool shippedSound = shippedRead && shippedCheck.Complete();
  if (shippedRead) g_Shipped = shipped;

  std::string keptError;
  auto kept = CatalogRecord::LoadCurrent(cacheDir, &keptError);
  if (!kept && !keptError.empty()) {
    engine::Console::Warning(kLog + keptError + "; it is dropped");
    CatalogRecord::Drop(cacheDir);
  }
  if (kept && shippedRead &&
      VersionNumber(kept->m_Data.ContentVersion) < VersionNumber(shipped.ContentVersion)) {
    engine::Console::Info(std::string(kLog) + "the content downloaded earlier (version " +
                          kept->m_Data.ContentVersion + ") is older than the application's (" +
                          shipped.ContentVersion + "); it is dropped");
    CatalogRecord::Drop(cacheDir);
    kept.reset();
  }
  bool keptApplied = false;
  if (kept) {
    const BundleCheck keptCheck = CheckBundles(kept->m_Data, runtimePath, url);
    std::string keptFault;
    if (keptCheck.Complete()) co_await Probe(kept->m_Data, runtimePath, &keptFault);
    if (keptCheck.Complete() && keptFault.empty()) {
      keptApplied = true;
      engine::Console::Info(std::string(kLog) + "using the content downloaded earlier (version " +
                            kept->m_Data.ContentVersion + ")");
    } else if (!keptFault.empty()) {
      // Kept by an earlier run, but the game cannot start on it: never again.
      engine::Console::Warning(std::string(kLog) + "the content downloaded earlier (version " +
                               kept->m_Data.ContentVersion + ") cannot be used: " + keptFault +
                               "; it is dropped");
      CatalogRecord::Drop(cacheDir);
      kept.reset();
      if (shippedRead) catalog.ApplyCatalog(shipped, runtimePath);
    } else if (!keptCheck.m_Broken.empty()) {
      engine::Console::Warning(std::string(kLog) + "the content downloaded earlier (version " +
                               kept->m_Data.ContentVersion + ") cannot be used: " + keptCheck.m_Broken);
      CatalogRecord::Drop(cacheDir);
      kept.reset();
    } else {
      engine::Console::Warning(std::string(kLog) + "the content downloaded earlier (version " +
                               kept->m_Data.ContentVersion + ") lacks " +
                               std::to_string(keptCheck.m_Fetch.size()) + " sound bundles; " +
                               (url.empty() ? "starting with the shipped content" : "fetching them again"));
    }
  }
  auto runnable = [&] { return keptApplied || shippedSound; };
  auto giveUp = [&] {
    if (panel) panel->HidePlayOffline();
    BootFailure::Report(
        !shippedRead ? "the content catalog of " + engine::AppInfo::contentPath() + " cannot be read"
        : !shippedCheck.m_Broken.empty() ? shippedCheck.m_Broken
                                         : "no complete content is installed and none could be downloaded");
  };

  if (url.empty()) {
    if (!runnable()) {
      giveUp();
      co_return;
    }
    finish(Outcome::NoStore, "no content store is set; starting with the installed content");
    if (then) then();
    co_return;
  }

  auto& address = Res::AddressMgr::Instance();
  address.SetDownloadResUrl(url);  // also installs the remote catalog
  auto remote = address.remoteCatalog;

  const int deadline = DeadlineSeconds();
  if (remote) remote->m_TimeoutSeconds = deadline;
  // "Play offline" stays offered while the update runs, whenever the installed content can
  // start; pressing it ends the update at once.
  auto offline = std::make_shared<bool>(false);
  auto offerOffline = [&] {
    if (panel && !NobodyWatches() && runnable()) panel->ShowPlayOffline([offline] { *offline = true; });
  };
  auto playOffline = [&] {
    finish(Outcome::Offline, "the player chose to play offline; starting with the installed content");
  };
  // Waits for a store operation until it ends, the player leaves, or the deadline passes.
  auto bounded = [offline](const Res::AddressMgr::OpInfo& op, std::chrono::steady_clock::time_point until) {
    return engine::WaitUntil([op, until, offline] {
      return op->IsFinish() || *offline || std::chrono::steady_clock::now() >= until;
    });
  };
  const std::string late =
      "the content store at " + url + " stalled: no answer within " + std::to_string(deadline) + " s";

  for (;;) {  // one pass per try; "Try again" starts another
    std::string problem;
    if (panel) panel->SetTipInfo("检查更新… Checking for updates…");
    offerOffline();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(deadline);
    auto check = address.CheckCatalogUpdate();
    engine::WaitUntil checked = bounded(check, until);
    co_await checked;
    if (*offline) {
      playOffline();
      break;
    }
    if (!check->IsFinish()) {
      problem = late;
      finish(Outcome::Unreachable, "");
    }
    auto names = problem.empty() ? check->GetResAs<engine::StringList>() : nullptr;
    struct Target {
      engine::CatalogData m_Data;
      std::string m_Json, m_Hash;  // empty for the kept catalog: its record stays
    };
    std::optional<Target> target;
    if (!problem.empty()) {
      // The store stalled: there is no answer to read.
    } else if (!names) {
      problem = "the content store at " + url + " cannot be reached (" + check->GetHandle().Error() + ")";
      finish(Outcome::Unreachable, "");
    } else if (!names->Items.empty()) {
      auto download = address.DownloadCatalogs(names->Items);
      engine::WaitUntil downloaded = bounded(download, until);
      co_await downloaded;
      if (*offline) {
        playOffline();
        break;
      }
      if (!download->IsFinish()) {
        problem = late;
        finish(Outcome::Unreachable, "");
      } else if (download->GetHandle().Status() != engine::OpStatus::Succeeded || !remote ||
                 !remote->Downloaded()) {
        problem =
            "the catalog of " + url + " could not be downloaded (" + download->GetHandle().Error() + ")";
        finish(Outcome::Unreachable, "");
      } else {
        const auto& got = *remote->Downloaded();
        target = Target{got.m_Data, got.m_Json, got.m_Hash};
      }
    } else if (kept && !keptApplied) {
      target = Target{kept->m_Data, "", ""};  // the store still serves it: repair it
    }

    if (problem.empty() && !target) {
      if (!runnable()) {
        giveUp();
        co_return;
      }
      finish(Outcome::UpToDate, "the content is up to date (version " + catalog.Data().ContentVersion + ")");
      break;
    }

    if (problem.empty()) {
      const BundleCheck need = CheckBundles(target->m_Data, runtimePath, url);
      if (!need.m_Broken.empty()) {
        // A catalog that cannot work is refused; trying again would change nothing.
        if (!runnable()) {
          giveUp();
          co_return;
        }
        finish(Outcome::Failed, "the store's catalog (version " + target->m_Data.ContentVersion +
                                    ") is refused: " + need.m_Broken +
                                    "; starting with the installed content");
        break;
      }
      if (!need.m_Fetch.empty()) {
        BundleFetchSet fetch;
        for (const auto& n : need.m_Fetch) fetch.Add(n.m_Name, n.m_Url, n.m_Options);
        const int64_t size = fetch.TotalBytes();
        const std::string count = std::to_string(need.m_Fetch.size());
        auto answer = std::make_shared<std::optional<bool>>();
        if (panel && !AnswersDownloadItself()) {
          panel->SetAnswerLabels("OK", "Cancel");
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
          if (!runnable()) {
            giveUp();
            co_return;
          }
          finish(Outcome::Declined, "the download was declined; starting with the installed content");
          break;
        }
        if (panel) panel->SetTipInfo("下载中… Downloading…");
        offerOffline();
        fetch.SetDeadline(deadline);
        while (!fetch.Step() && !*offline) {
          ShowProgress(panel, fetch.DoneBytes(), size);
          co_await engine::NextFrame{};
        }
        if (*offline) {
          fetch.Abort();  // what is in the cache stays for the next try
          playOffline();
          break;
        }
        if (fetch.Failed()) {
          problem = "the download failed (" + fetch.Error() + ")";
          finish(Outcome::Failed, "");
        } else {
          ShowProgress(panel, size, size);
          s_Bytes = size;
          finish(Outcome::Downloaded, "downloaded " + count + " bundles (" + SizeText(size) +
                                          "); content version " + target->m_Data.ContentVersion);
        }
      } else {
        finish(Outcome::UpToDate, "");
      }
    }

    if (problem.empty()) {
      // Every bundle is in: tried whole before the switch. Content the game cannot start on
      // is refused like a broken catalog, and the installed content stays in use.
      const engine::CatalogData previous = catalog.Data();
      std::string fault;
      co_await Probe(target->m_Data, runtimePath, &fault);
      if (!fault.empty()) {
        catalog.ApplyCatalog(previous, runtimePath);
        if (target->m_Hash.empty()) {  // the kept catalog itself
          CatalogRecord::Drop(cacheDir);
          kept.reset();
        }
        if (!runnable()) {
          BootFailure::Report("the store's content (version " + target->m_Data.ContentVersion +
                              ") cannot be used: " + fault + "; no complete content is installed");
          co_return;
        }
        finish(Outcome::Failed, "the store's catalog (version " + target->m_Data.ContentVersion +
                                    ") is refused: " + fault + "; starting with the installed content");
        break;
      }
    }

    if (problem.empty()) {
      // The switch. The record goes last; old versions go after it.
      std::string error;
      if (!target->m_Hash.empty() &&
          !CatalogRecord::Switch(cacheDir, target->m_Json, target->m_Hash, &error)) {
        problem = "the new catalog cannot be kept (" + error + ")";
        finish(Outcome::Failed, "");
      } else {
        catalog.ApplyCatalog(target->m_Data, runtimePath);
        keptApplied = true;
        bundles.KeepOnly(CachedBundleNames(target->m_Data));
        if (s_Outcome == Outcome::UpToDate)
          finish(Outcome::UpToDate,
                 "the content is up to date (version " + target->m_Data.ContentVersion + ")");
        break;
      }
    }

    // The store failed or stalled: try again, or play what is installed.
    if (panel) panel->HidePlayOffline();
    if (panel && !NobodyWatches() && runnable()) {
      auto retry = std::make_shared<std::optional<bool>>();
      panel->SetAnswerLabels("Try again", "Play offline");
      panel->ShowConfirmNode(
          FailureText(problem), [retry] { *retry = true; }, [retry] { *retry = false; });
      engine::WaitUntil answered([retry] { return retry->has_value(); });
      co_await answered;
      panel->SetAnswerLabels("OK", "Cancel");
      if (**retry) continue;
    }
    if (!runnable()) {
      BootFailure::Report(problem + "; no complete content is installed");
      co_return;
    }
    engine::Console::Info(kLog + problem + "; starting with the installed content");
    break;
  }
  if (panel) panel->HidePlayOffline();
  if (then) then();
}
