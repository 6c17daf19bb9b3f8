#pragma once
// The desktop store's sign-in dialog: the local store asks the game to show it for an
// interactive login, and the player's answer goes back to the store.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {
class Orv_UIButton;
}

class PL_StoreLoginPanel : public Orv_Runtime::Orv_UIAniPanel {
 public:
  using Answer = std::function<void(bool accepted, const std::string& name)>;
  PL_StoreLoginPanel();

  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_SignInBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_CancelBtn;

  // The local store's login presenter: opens the dialog and answers on a press.
  static void Present(Answer answer);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;

 private:
  void Reply(bool accepted);
  static Answer& Pending();
};
