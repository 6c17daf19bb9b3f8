#pragma once
// The outside game store's SDK, as the game reaches it: initialise, sign in, current
// account, log out, and the age and play-time compliance check. One implementation is
// installed at a time (the local desktop store by default; tests install a scripted one).
//
// Asynchronous answers are engine::Async results completed on the main thread; the
// compliance outcome arrives later through the registered callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace engine::store {

enum class StoreRegion { China, Global };
enum class StoreLanguage { SimplifiedChinese, English };

struct StoreOptions {
  std::string clientId;
  std::string clientToken;
  StoreRegion region = StoreRegion::China;
  StoreLanguage preferredLanguage = StoreLanguage::SimplifiedChinese;
  bool enableLog = false;
};

struct ComplianceOptions {
  bool showSwitchAccountButton = false;
  bool useAgeRange = true;
};

struct StoreAccount {
  std::string openId;
  std::string unionId;
  std::string name;
};

enum class StoreStatus { Ok, Cancelled, Failed };

// One answer of the store: a status, the account when there is one, and the error text.
struct StoreAccountResult {
  StoreStatus status = StoreStatus::Ok;
  std::optional<StoreAccount> account;
  std::string error;
  // Signed in, but with something the player should know (the account is held only until
  // the game is closed, and why); empty otherwise.
  std::string notice;
  bool Ok() const { return status == StoreStatus::Ok; }

  static StoreAccountResult WithAccount(StoreAccount a) { return {StoreStatus::Ok, std::move(a), {}, {}}; }
  static StoreAccountResult NoAccount() { return {StoreStatus::Ok, std::nullopt, {}, {}}; }
  static StoreAccountResult Cancelled() {
    return {StoreStatus::Cancelled, std::nullopt, "cancelled by the player", {}};
  }
  static StoreAccountResult Failed(std::string error) {
    return {StoreStatus::Failed, std::nullopt, std::move(error), {}};
  }
};

using ComplianceCallback = std::function<void(int code, const std::string& message)>;

class IStoreSdk {
 public:
  virtual ~IStoreSdk() = default;
  // Throws std::runtime_error naming the bad option (for example a missing client id).
  virtual void Init(const StoreOptions& options, const std::vector<ComplianceOptions>& compliance) = 0;
  virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
  // Starts the compliance check for a user; the code arrives through the callback.
  virtual void StartCompliance(const std::string& userIdentifier) = 0;
  // Interactive sign-in with the given permission scopes.
  virtual Async<StoreAccountResult> Login(const std::vector<std::string>& scopes) = 0;
  // The remembered account, or none.
  virtual Async<StoreAccountResult> GetCurrentAccount() = 0;
  virtual void Logout() = 0;
};

// The installed implementation.
class StoreSdk {
 public:
  // The installed store; the local desktop store when none was installed.
  static IStoreSdk& Get();
  static std::shared_ptr<IStoreSdk> Shared();
  // Installs another implementation (null puts the local desktop store back).
  static void Install(std::shared_ptr<IStoreSdk> sdk);
};

// Compliance result codes the store sends.
namespace ComplianceCode {
inline constexpr int Passed = 500;
inline constexpr int LoggedOut = 1000;
inline constexpr int SwitchAccount = 1001;
inline constexpr int PeriodRestrict = 1100;
inline constexpr int DurationLimit = 1200;
inline constexpr int RealNameStop = 9002;
}  // namespace ComplianceCode

}  // namespace engine::store
