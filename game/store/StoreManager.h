#pragma once
// The game's wrapper around the store SDK: signs the player in and runs the store's age
// and play-time compliance check. The start button shows only once the check has passed.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "framework/core/Orv_Singleton.h"

class StoreManager : public Orv_Runtime::Orv_Singleton<StoreManager> {
 public:
  // Issued by the store per build; the application sets them from its settings before
  // the start screen opens. Never written into the code.
  static inline std::string ClientId;
  static inline std::string ClientToken;

  // Raised when the compliance check answers anything but the pass before the player has
  // passed; LastRefusal holds the answer.
  static constexpr const char* EventComplianceRefused = "EventComplianceRefused";
  // Raised when a sign-in failed (other than the player cancelling it), or succeeded only
  // until the game is closed; LastSignInProblem says which and why.
  static constexpr const char* EventSignInProblem = "EventSignInProblem";

  struct SignInProblem {
    bool held = false;   // signed in for this run only; else the sign-in failed
    std::string reason;  // the store's words
  };
  std::optional<SignInProblem> LastSignInProblem;

  // A compliance answer other than the pass, as the player is told about it.
  struct Refusal {
    int code = 0;
    // The store's own words, empty when it gave none.
    std::string message;
    // The store let go of the account: the player signs in again (else the account stays
    // and the check can simply be run again).
    bool signedOut = false;
    // Text keys: what happened (a format of the code for unknown codes), and what to do.
    std::string titleKey;
    std::string adviceKey;
  };
  // What the player is told for a code other than the pass.
  static Refusal RefusalFor(int code, const std::string& message);

  StoreManager();

  // True once the compliance check has passed; stays true for the rest of the process.
  bool IsCheckCompliance = false;
  // The last refusal since the last pass, if any.
  std::optional<Refusal> LastRefusal;
  std::function<void(int code, const std::string& errorMsg)> ComplianceCallback;

  // Initialises the store SDK (core options, then again with the compliance options) and
  // registers the compliance callback.
  void InitStore();
  // Interactive login, then the compliance check.
  engine::Task OnStoreLoginButtonClick();
  // The current account's compliance check; without an account the player is logged out.
  engine::Task StartCheckCompliance();
  void StartCheckCompliance(const std::string& userIdentifier);
  void Logout();

 private:
  void OnCompliance(int code, const std::string& errorMsg);
};
