#pragma once
// The start screen: the best count, the login button while the player is not signed in
// or the compliance check has not passed, and the start button once it has.
#include <memory>

#include "engine/core/Task.h"
#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_UIPanel.h"
#include "game/model/EventDefine.h"
#include "game/store/StoreManager.h"

namespace Orv_Runtime {
class Orv_UITextmesh;
class Orv_UIButton;
}  // namespace Orv_Runtime

class PL_StartGamePanel : public Orv_Runtime::Orv_UIPanel, public Orv_Runtime::IOrv_EventHandler {
 public:
  PL_StartGamePanel();

  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_StartBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_LoginBtn;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_HightestText;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_SettingsBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_HelpBtn;

  ORV_EVENT_HANDLERS(PL_StartGamePanel,
                     ORV_EVENT_HANDLE(EventDefine::EventCheckedCompliance, OnEventCheckedCompliance),
                     ORV_EVENT_HANDLE(StoreManager::EventComplianceRefused, OnEventComplianceRefused),
                     ORV_EVENT_HANDLE(StoreManager::EventSignInProblem, OnEventSignInProblem),
                     ORV_EVENT_HANDLE(Orv_Runtime::Orv_EventId::Of<Orv_Runtime::LanguageChangeEvent>(),
                                      OnLanguageChangeEvent))

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;
  engine::Task BeginStoreSession();
  engine::Task StartCheckCompliance();
  void OnEventCheckedCompliance(const Orv_Runtime::Orv_ObjectPtr& data);
  // Tells the player what the store answered and turns the login button into the way on.
  void OnEventComplianceRefused(const Orv_Runtime::Orv_ObjectPtr& data);
  // Tells the player why the sign-in failed, or that it holds only until the game is closed.
  void OnEventSignInProblem(const Orv_Runtime::Orv_ObjectPtr& data);
  void OnLanguageChangeEvent(const Orv_Runtime::Orv_ObjectPtr& data);
  void OnStartClick();
  void OnLoginClick();

 private:
  void UpdateHightest();
  // Centres the crown and the best count together on the screen.
  void CentreBestRow();
  // The login button's label and hint: sign in, or run the check again with advice.
  void ShowLoginAs(const std::string& labelKey, const std::string& hintKey);
  // Runs a store step as a frame task on the panel's object.
  void Run(engine::Task task);
  bool m_Listening = false;
};
