#pragma once
// The start screen: the best count, the login button while the player is not signed in
// or the compliance check has not passed, and the start button once it has.
#include <memory>

#include "engine/core/Task.h"
#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Orv_UIPanel.h"
#include "game/model/EventDefine.h"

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

  ORV_EVENT_HANDLERS(PL_StartGamePanel,
                     ORV_EVENT_HANDLE(EventDefine::EventCheckedCompliance, OnEventCheckedCompliance))

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;
  engine::Task BeginStoreSession();
  engine::Task StartCheckCompliance();
  void OnEventCheckedCompliance(const Orv_Runtime::Orv_ObjectPtr& data);
  void OnStartClick();
  void OnLoginClick();

 private:
  // Runs a store step as a frame task on the panel's object.
  void Run(engine::Task task);
  bool m_Listening = false;
};
