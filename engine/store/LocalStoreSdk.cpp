#include "engine/store/LocalStoreSdk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "base/Files.h"
#include "base/Hex.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"

namespace engine::store {
namespace fs = std::filesystem;

namespace {
std::string StoreDir() {
  const std::string& dir = AppInfo::persistentDataPath();
  return (dir.empty() ? std::string(".") : dir) + "/store";
}

std::optional<int>& CodeOverride() {
  static std::optional<int> code;
  return code;
}

// A signed-in account that could not be written: it lasts as long as the process.
std::optional<StoreAccount>& HeldAccount() {
  static std::optional<StoreAccount> account;
  return account;
}

LocalStoreSdk::LoginPresenter& Presenter() {
  static LocalStoreSdk::LoginPresenter presenter;
  return presenter;
}

bool ReadFile(const std::string& path, std::string& text) {
  auto bytes = base::ReadFile(path);
  if (bytes) text = std::move(*bytes);
  return bytes.has_value();
}

// Temp file, fsync, rename: a crash leaves the old file or the new one. Owner-only: the
// account file holds the player's token.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  return base::WriteFileAtomic(path, text, &error, 0600);
}

std::string RandomHex(int bytes) {
  std::random_device rd;
  std::vector<uint8_t> raw(static_cast<size_t>(std::max(bytes, 0)));
  for (auto& b : raw) b = static_cast<uint8_t>(rd() & 0xFF);
  return base::HexEncode(raw);
}

// Runs fn on the next frame, as the real store answers from its own callbacks.
void Later(std::function<void()> fn) {
  Tasks::Start([](std::function<void()> f) -> Task {
    co_await NextFrame{};
    f();
  }(std::move(fn)));
}
}  // namespace

std::string LocalStoreSettings::FilePath() { return StoreDir() + "/settings.json"; }

LocalStoreSettings LocalStoreSettings::Load() {
  LocalStoreSettings s;
  std::string text;
  if (!ReadFile(FilePath(), text)) return s;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Console::Error("store settings " + FilePath() + ": not a JSON object; using the defaults");
    return s;
  }
  if (auto it = doc.find("compliance_code"); it != doc.end()) {
    if (it->is_number_integer())
      s.complianceCode = it->get<int>();
    else
      Console::Error("store settings " + FilePath() + ": \"compliance_code\" is not an integer; using 500");
  }
  if (auto it = doc.find("compliance_message"); it != doc.end() && it->is_string())
    s.complianceMessage = it->get<std::string>();
  return s;
}

LocalStoreSdk::LocalStoreSdk() = default;

std::string LocalStoreSdk::AccountFilePath() { return StoreDir() + "/account.json"; }

void LocalStoreSdk::SetLoginPresenter(LoginPresenter presenter) { Presenter() = std::move(presenter); }
void LocalStoreSdk::SetComplianceCodeOverride(std::optional<int> code) { CodeOverride() = code; }

void LocalStoreSdk::Init(const StoreOptions& options, const std::vector<ComplianceOptions>& compliance) {
  m_Options = options;
  if (!compliance.empty()) m_Compliance = compliance;
  m_Initialized = true;
  if (options.enableLog) Console::Info("local store: initialised for client \"" + options.clientId + "\"");
}

void LocalStoreSdk::RegisterComplianceCallback(ComplianceCallback callback) {
  m_Callback = std::move(callback);
}

void LocalStoreSdk::StartCompliance(const std::string& userIdentifier) {
  if (!m_Initialized) throw std::runtime_error("local store: StartCompliance before Init");
  if (userIdentifier.empty())
    throw std::runtime_error("local store: StartCompliance without a user identifier");
  LocalStoreSettings settings = LocalStoreSettings::Load();
  if (CodeOverride()) settings.complianceCode = *CodeOverride();
  ComplianceCallback cb = m_Callback;
  Later([cb, settings] {
    if (cb) cb(settings.complianceCode, settings.complianceMessage);
  });
}

Async<StoreAccountResult> LocalStoreSdk::Login(const std::vector<std::string>& scopes) {
  if (!m_Initialized)
    return Async<StoreAccountResult>::FromValue(StoreAccountResult::Failed("local store: Login before Init"));
  auto source = std::make_shared<AsyncSource<StoreAccountResult>>();
  auto finish = [source](bool accepted, const std::string& name) {
    if (source->IsDone()) return;
    if (!accepted) {
      source->SetResult(StoreAccountResult::Cancelled());
      return;
    }
    StoreAccount account;
    account.openId = RandomHex(16);
    account.unionId = RandomHex(16);
    account.name = name.empty() ? "Player" : name;
    std::string error;
    auto result = StoreAccountResult::WithAccount(account);
    if (!WriteAccount(account, error)) {
      // A full or read-only data folder must not keep the player out: the account holds
      // for this run, and the player is told it will not be remembered.
      HeldAccount() = account;
      result.notice = "the account cannot be remembered on this device (" + error + ")";
    } else {
      HeldAccount().reset();
    }
    source->SetResult(std::move(result));
  };
  if (Presenter())
    Presenter()(finish);
  else
    finish(true, "Player");
  return source->GetAsync();
}

Async<StoreAccountResult> LocalStoreSdk::GetCurrentAccount() {
  if (!m_Initialized)
    return Async<StoreAccountResult>::FromValue(
        StoreAccountResult::Failed("local store: GetCurrentAccount before Init"));
  if (HeldAccount())
    return Async<StoreAccountResult>::FromValue(StoreAccountResult::WithAccount(*HeldAccount()));
  std::string error;
  auto account = ReadAccount(error);
  if (!error.empty()) return Async<StoreAccountResult>::FromValue(StoreAccountResult::Failed(error));
  if (!account) return Async<StoreAccountResult>::FromValue(StoreAccountResult::NoAccount());
  return Async<StoreAccountResult>::FromValue(StoreAccountResult::WithAccount(*account));
}

void LocalStoreSdk::Logout() {
  HeldAccount().reset();
  std::error_code ec;
  fs::remove(AccountFilePath(), ec);
}

std::optional<StoreAccount> LocalStoreSdk::ReadAccount(std::string& error) {
  std::string text;
  if (!ReadFile(AccountFilePath(), text)) return std::nullopt;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  auto field = [&](const char* name) -> std::string {
    auto it = doc.find(name);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (doc.is_discarded() || !doc.is_object() || field("unionId").empty()) {
    error = "store account " + AccountFilePath() + ": not a valid account record";
    return std::nullopt;
  }
  return StoreAccount{field("openId"), field("unionId"), field("name")};
}

bool LocalStoreSdk::WriteAccount(const StoreAccount& account, std::string& error) {
  nlohmann::ordered_json doc;
  doc["openId"] = account.openId;
  doc["unionId"] = account.unionId;
  doc["name"] = account.name;
  return WriteFileAtomically(AccountFilePath(), doc.dump(2) + "\n", error);
}

}  // namespace engine::store
