#pragma once
// A store whose every answer is scripted by a test: each call of Login and
// GetCurrentAccount takes the next queued answer (or stays pending until Answer...),
// and the compliance check answers the queued code on Step or at once. Every call is
// recorded so tests can check what the game asked.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/StoreSdk.h"

namespace engine::store {

class ScriptedStoreSdk : public IStoreSdk {
 public:
  // --- script
  // Queued answers for the next calls; with none queued the call stays pending.
  void QueueLogin(StoreAccountResult result) { m_LoginAnswers.push_back(std::move(result)); }
  void QueueAccount(StoreAccountResult result) { m_AccountAnswers.push_back(std::move(result)); }
  // The account that GetCurrentAccount reports when nothing is queued (none: pending).
  void SetRememberedAccount(std::optional<StoreAccount> account) {
    m_Remembered = std::move(account);
    m_HasRemembered = true;
  }
  // Codes sent, one per StartCompliance, in order; with none queued the check stays open.
  void QueueComplianceCode(int code, std::string message = {}) {
    m_Codes.push_back({code, std::move(message)});
  }
  // Makes Init throw (a store that refuses the options).
  void FailInit(std::string error) { m_InitError = std::move(error); }

  // Completes the oldest pending call of that kind; false when none is pending.
  bool AnswerLogin(StoreAccountResult result);
  bool AnswerAccount(StoreAccountResult result);
  // Sends a compliance code through the registered callback now.
  void SendCompliance(int code, const std::string& message = {});

  // --- record
  int initCount = 0;
  std::vector<StoreOptions> initOptions;
  std::vector<std::vector<ComplianceOptions>> initCompliance;
  std::vector<std::vector<std::string>> loginScopes;
  int accountRequests = 0;
  int logoutCount = 0;
  std::vector<std::string> complianceUsers;
  bool HasCallback() const { return static_cast<bool>(m_Callback); }
  size_t PendingLogins() const { return m_PendingLogins.size(); }
  size_t PendingAccounts() const { return m_PendingAccounts.size(); }

  // --- IStoreSdk
  void Init(const StoreOptions& options, const std::vector<ComplianceOptions>& compliance) override;
  void RegisterComplianceCallback(ComplianceCallback callback) override { m_Callback = std::move(callback); }
  void StartCompliance(const std::string& userIdentifier) override;
  Async<StoreAccountResult> Login(const std::vector<std::string>& scopes) override;
  Async<StoreAccountResult> GetCurrentAccount() override;
  void Logout() override;

 private:
  std::deque<StoreAccountResult> m_LoginAnswers, m_AccountAnswers;
  std::deque<std::shared_ptr<AsyncSource<StoreAccountResult>>> m_PendingLogins, m_PendingAccounts;
  std::deque<std::pair<int, std::string>> m_Codes;
  std::optional<StoreAccount> m_Remembered;
  bool m_HasRemembered = false;
  std::string m_InitError;
  ComplianceCallback m_Callback;
};

}  // namespace engine::store
