#pragma once
// The desktop stand-in for the outside store. The signed-in account is kept in
// "<persistent data>/store/account.json", so a second start finds it without a press.
// Interactive sign-in asks a presenter (the game shows a small dialog); without one the
// local player is signed in at once. The compliance check answers the code of its
// settings ("<persistent data>/store/settings.json", key "compliance_code", default 500)
// on the next frame, as a real store answers later.
#include <functional>
#include <optional>
#include <string>

#include "engine/store/StoreSdk.h"

namespace engine::store {

struct LocalStoreSettings {
  int complianceCode = ComplianceCode::Passed;
  std::string complianceMessage;
  // Reads the settings file of the data folder; absent file: defaults. A malformed file
  // is reported (naming the file) and the defaults are used.
  static LocalStoreSettings Load();
  static std::string FilePath();
};

class LocalStoreSdk : public IStoreSdk {
 public:
  // Answers the sign-in: accepted with a display name, or refused (cancelled).
  using LoginAnswer = std::function<void(bool accepted, const std::string& name)>;
  using LoginPresenter = std::function<void(LoginAnswer answer)>;

  LocalStoreSdk();

  void Init(const StoreOptions& options, const std::vector<ComplianceOptions>& compliance) override;
  void RegisterComplianceCallback(ComplianceCallback callback) override;
  void StartCompliance(const std::string& userIdentifier) override;
  Async<StoreAccountResult> Login(const std::vector<std::string>& scopes) override;
  Async<StoreAccountResult> GetCurrentAccount() override;
  void Logout() override;

  // The game's sign-in dialog; empty: sign in at once.
  static void SetLoginPresenter(LoginPresenter presenter);
  // Overrides the compliance code of the settings file (the --store-code option).
  static void SetComplianceCodeOverride(std::optional<int> code);

  bool Initialized() const { return m_Initialized; }
  const StoreOptions& Options() const { return m_Options; }
  static std::string AccountFilePath();

 private:
  static std::optional<StoreAccount> ReadAccount(std::string& error);
  static bool WriteAccount(const StoreAccount& account, std::string& error);

  bool m_Initialized = false;
  StoreOptions m_Options;
  std::vector<ComplianceOptions> m_Compliance;
  ComplianceCallback m_Callback;
};

}  // namespace engine::store
