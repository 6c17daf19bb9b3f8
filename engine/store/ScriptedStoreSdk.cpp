#include "engine/store/ScriptedStoreSdk.h"

#include <stdexcept>

namespace engine::store {

void ScriptedStoreSdk::Init(const StoreOptions& options, const std::vector<ComplianceOptions>& compliance) {
  ++initCount;
  initOptions.push_back(options);
  initCompliance.push_back(compliance);
  if (!m_InitError.empty()) throw std::runtime_error(m_InitError);
}

void ScriptedStoreSdk::StartCompliance(const std::string& userIdentifier) {
  complianceUsers.push_back(userIdentifier);
  if (m_Codes.empty()) return;
  auto [code, message] = m_Codes.front();
  m_Codes.pop_front();
  SendCompliance(code, message);
}

void ScriptedStoreSdk::SendCompliance(int code, const std::string& message) {
  if (m_Callback) m_Callback(code, message);
}

Async<StoreAccountResult> ScriptedStoreSdk::Login(const std::vector<std::string>& scopes) {
  loginScopes.push_back(scopes);
  if (!m_LoginAnswers.empty()) {
    auto r = m_LoginAnswers.front();
    m_LoginAnswers.pop_front();
    if (r.Ok() && r.account) m_Remembered = r.account, m_HasRemembered = true;
    return Async<StoreAccountResult>::FromValue(r);
  }
  auto s = std::make_shared<AsyncSource<StoreAccountResult>>();
  m_PendingLogins.push_back(s);
  return s->GetAsync();
}

Async<StoreAccountResult> ScriptedStoreSdk::GetCurrentAccount() {
  ++accountRequests;
  if (!m_AccountAnswers.empty()) {
    auto r = m_AccountAnswers.front();
    m_AccountAnswers.pop_front();
    return Async<StoreAccountResult>::FromValue(r);
  }
  if (m_HasRemembered)
    return Async<StoreAccountResult>::FromValue(m_Remembered ? StoreAccountResult::WithAccount(*m_Remembered)
                                                             : StoreAccountResult::NoAccount());
  auto s = std::make_shared<AsyncSource<StoreAccountResult>>();
  m_PendingAccounts.push_back(s);
  return s->GetAsync();
}

void ScriptedStoreSdk::Logout() {
  ++logoutCount;
  m_Remembered.reset();
  m_HasRemembered = true;
}

bool ScriptedStoreSdk::AnswerLogin(StoreAccountResult result) {
  if (m_PendingLogins.empty()) return false;
  auto s = m_PendingLogins.front();
  m_PendingLogins.pop_front();
  if (result.Ok() && result.account) m_Remembered = result.account, m_HasRemembered = true;
  s->SetResult(std::move(result));
  return true;
}

bool ScriptedStoreSdk::AnswerAccount(StoreAccountResult result) {
  if (m_PendingAccounts.empty()) return false;
  auto s = m_PendingAccounts.front();
  m_PendingAccounts.pop_front();
  s->SetResult(std::move(result));
  return true;
}

}  // namespace engine::store
