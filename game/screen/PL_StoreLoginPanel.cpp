/*
 * Shows the sign-in dialog and turns its outcome into a call of the stored answer. Present puts
 * the answer in a static slot and opens the panel; a button, the back key or the hiding of the
 * panel takes it out again. Taking it out empties the slot, so one answer runs at most once.
 */
#include "game/screen/PL_StoreLoginPanel.h"

#include "framework/core/Orv.h"
#include "framework/ui/Orv_UIButton.h"
#include "game/screen/UT_DialogStack.h"

using namespace Orv_Runtime;

PL_StoreLoginPanel::PL_StoreLoginPanel() {
  _m_LayerName = Orv_UILayerNames::Tip;
  _m_WindowGroupName = Orv_UIPanelGroupName::Login;
  _m_TemplatePath = "Windows/Start/StoreLoginPanel.prefab";
}

PL_StoreLoginPanel::Answer& PL_StoreLoginPanel::Pending() {
  static Answer answer;
  return answer;
}

void PL_StoreLoginPanel::Present(Answer answer) {
  // A dialog left open from an earlier request is refused first.
  if (auto previous = std::exchange(Pending(), nullptr)) previous(false, "");
  Pending() = std::move(answer);
  Orv::UI->OpenPanel<PL_StoreLoginPanel>();
}

void PL_StoreLoginPanel::OnCreated() {
  Orv_UIAniPanel::OnCreated();
  _m_AniNode = GetViewComponent<Orv_UIViewComponent>("Bg");
  m_SignInBtn = GetViewComponent<Orv_UIButton>("Bg/SignInBtn");
  m_CancelBtn = GetViewComponent<Orv_UIButton>("Bg/CancelBtn");
  if (m_SignInBtn) m_SignInBtn->AddListener([this] { Reply(true); });
  if (m_CancelBtn) m_CancelBtn->AddListener([this] { Reply(false); });
}

void PL_StoreLoginPanel::OnEnabled() {
  Orv_UIAniPanel::OnEnabled();
  // The back key counts as a press of Cancel for as long as the panel is shown.
  UT_DialogStack::Push(this, [this] { Reply(false); });
}

void PL_StoreLoginPanel::Dispose() {
  UT_DialogStack::Remove(this);
  Orv_UIAniPanel::Dispose();
}

void PL_StoreLoginPanel::OnDisabled() {
  Orv_UIAniPanel::OnDisabled();
  UT_DialogStack::Remove(this);
  // Closed without an answer: the login is cancelled.
  if (auto answer = std::exchange(Pending(), nullptr)) answer(false, "");
}

void PL_StoreLoginPanel::Reply(bool accepted) {
  // Taken before CloseSelf: should closing run OnDisabled at once, it finds the slot empty and
  // cannot report an accepted login as cancelled.
  auto answer = std::exchange(Pending(), nullptr);
  CloseSelf();
  if (answer) answer(accepted, "Player");
}
