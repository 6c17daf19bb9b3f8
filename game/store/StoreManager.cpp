/*
 * Runs the store's sign-in and compliance check and turns their results into fields and events. A
 * login that gives an account leads to a new read of the current account, whose unionId starts the
 * check; the answer comes back later through the registered callback to OnCompliance. The refusal
 * and sign-in problem fields are set before their events are raised, so a listener can read them
 * at once. Exceptions from the SDK calls are caught and end up in the log or in a failed result.
 */
#include "game/store/StoreManager.h"

#include <exception>

#include "base/Guard.h"
#include "engine/core/Console.h"
#include "engine/store/StoreSdk.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Format.h"
#include "game/model/EventDefine.h"
#include "game/model/GameTextKeys.h"
#include "game/store/StoreLog.h"

using engine::store::StoreSdk;

namespace {
const std::vector<std::string> kLoginScopes{"public_profile"};
}

StoreManager::StoreManager() {
  // This callback and the one given to the SDK both hold this, so the manager must outlive their
  // use.
  ComplianceCallback = [this](int code, const std::string& errorMsg) { OnCompliance(code, errorMsg); };
}

void StoreManager::InitStore() {
  try {
    engine::store::StoreOptions options;
    options.clientId = ClientId;
    options.clientToken = ClientToken;
    options.region = engine::store::StoreRegion::China;
    options.preferredLanguage = engine::store::StoreLanguage::SimplifiedChinese;
    options.enableLog = false;
    auto& sdk = StoreSdk::Get();
    sdk.Init(options, {});
    engine::store::ComplianceOptions compliance;
    compliance.showSwitchAccountButton = false;
    compliance.useAgeRange = true;
    sdk.Init(options, {compliance});
    // The member is looked up at each answer: a ComplianceCallback assigned later takes effect,
    // and an empty one drops the answer.
    sdk.RegisterComplianceCallback([this](int code, const std::string& msg) {
      if (ComplianceCallback) ComplianceCallback(code, msg);
    });
  } catch (...) {
    StoreLog("store initialisation failed: " + base::CurrentExceptionText());
  }
}

engine::Task StoreManager::OnStoreLoginButtonClick() {
  engine::store::StoreAccountResult result;
  try {
    result = co_await StoreSdk::Get().Login(kLoginScopes);
  } catch (...) {
    // A throw becomes a failed result, so it takes the same path below as an error the store
    // returned.
    result = engine::store::StoreAccountResult::Failed(base::CurrentExceptionText());
  }
  // A result that is Ok but carries no account is handled as a failure as well; with no error text
  // it gets the fallback reason.
  if (!result.Ok() || !result.account) {
    StoreLog("用户登录取消或错误");
    // A cancel is the player's own answer; anything else is told, or the button would
    // seem to do nothing.
    if (result.status != engine::store::StoreStatus::Cancelled) {
      const std::string reason = result.error.empty() ? "the store gave no account" : result.error;
      engine::Console::Warning("store: sign-in failed: " + reason);
      LastSignInProblem = SignInProblem{false, reason};
      if (Orv_Runtime::Orv::Event) Orv_Runtime::Orv::Event->Call(EventSignInProblem);
    }
    co_return;
  }
  if (!result.notice.empty()) {
    engine::Console::Warning("store: signed in until the game is closed: " + result.notice);
    LastSignInProblem = SignInProblem{true, result.notice};
    if (Orv_Runtime::Orv::Event) Orv_Runtime::Orv::Event->Call(EventSignInProblem);
  } else {
    // Only a sign-in without a notice clears the problem; a cancelled one leaves the earlier
    // problem as it was.
    LastSignInProblem.reset();
  }
  co_await StartCheckCompliance();
}

engine::Task StoreManager::StartCheckCompliance() {
  engine::store::StoreAccountResult result;
  try {
    result = co_await StoreSdk::Get().GetCurrentAccount();
  } catch (...) {
    result = engine::store::StoreAccountResult::Failed(base::CurrentExceptionText());
  }
  // A failed read stops here and keeps the player signed in. Logout follows only when the read
  // succeeded and found no account.
  if (!result.Ok()) {
    StoreLog(Orv_Runtime::Orv_Format("获取用户信息出现异常：{0}", {result.error}));
    co_return;
  }
  if (result.account)
    StartCheckCompliance(result.account->unionId);
  else
    Logout();
}

void StoreManager::StartCheckCompliance(const std::string& userIdentifier) {
  try {
    StoreSdk::Get().StartCompliance(userIdentifier);
  } catch (...) {
    StoreLog(Orv_Runtime::Orv_Format("获取用户信息出现异常：{0}", {base::CurrentExceptionText()}));
  }
}

void StoreManager::Logout() {
  try {
    StoreSdk::Get().Logout();
  } catch (...) {
    StoreLog("store logout failed: " + base::CurrentExceptionText());
  }
}

// Builds the refusal without touching the manager's state. The advice number becomes part of the
// key, so 49 gives "Quillet_Text_49". The first three cases set signedOut; the others leave it
// false. An unknown code gets the general title and keeps its number in r.code.
StoreManager::Refusal StoreManager::RefusalFor(int code, const std::string& message) {
  namespace K = GameTextKeys;
  Refusal r;
  r.code = code;
  r.message = message;
  auto keys = [&r](std::string_view title, int advice) {
    r.titleKey = std::string(title);
    r.adviceKey = "Quillet_Text_" + std::to_string(advice);
  };
  switch (code) {
    case engine::store::ComplianceCode::LoggedOut:
      keys(K::SignedOutTitle, 49);
      r.signedOut = true;
      break;
    case engine::store::ComplianceCode::SwitchAccount:
      keys(K::SwitchAccountTitle, 51);
      r.signedOut = true;
      break;
    case engine::store::ComplianceCode::RealNameStop:
      keys(K::RealNameTitle, 53);
      r.signedOut = true;
      break;
    case engine::store::ComplianceCode::PeriodRestrict:
      keys(K::PlayPeriodTitle, 55);
      break;
    case engine::store::ComplianceCode::DurationLimit:
      keys(K::PlayTimeUpTitle, 57);
      break;
    default:
      keys(K::OtherRefusalTitle, 59);
      break;
  }
  return r;
}

void StoreManager::OnCompliance(int code, const std::string& errorMsg) {
  // Once the check has passed, later refusals are neither stored nor announced, but the switch
  // below still acts on them: 1000 logs out and 1100 raises EventQuitGame.
  if (code != engine::store::ComplianceCode::Passed && !IsCheckCompliance) {
    // Told to the player before anything else happens, so the start screen can say what
    // happened and offer the way on (sign in again, or run the check again).
    LastRefusal = RefusalFor(code, errorMsg);
    Orv_Runtime::Orv::Event->Call(EventComplianceRefused);
  }
  switch (code) {
    case 500:
      // The flag is set and the old refusal cleared before the event, so listeners see the
      // finished state.
      IsCheckCompliance = true;
      LastRefusal.reset();
      Orv_Runtime::Orv::Event->Call(EventDefine::EventCheckedCompliance);
      break;
    case 1000:
    case 1001:
    case 9002:
      Logout();
      break;
    case 1100:
      Orv_Runtime::Orv::Event->Call(EventDefine::EventQuitGame);
      break;
    case 1200:
      break;
    default:
      StoreLog("其他可选回调");
      break;
  }
}
