/*
 * Shows the instruction card and keeps a close action on the dialog stack while it is enabled, so
 * that the stack as well as the button can close it.
 */
#include "game/screen/PL_HowToPlayPanel.h"

#include "engine/core/Prefs.h"
#include "framework/core/Orv.h"
#include "framework/res/util/Orv_PreferenceKeys.h"
#include "framework/ui/Orv_UIButton.h"
#include "game/screen/UT_DialogStack.h"
#include "game/view/VC_HowToDemo.h"

using namespace Orv_Runtime;

PL_HowToPlayPanel::PL_HowToPlayPanel() {
  _m_LayerName = Orv_UILayerNames::NormalOne;
  _m_WindowGroupName = Orv_UIPanelGroupName::None;
  _m_TemplatePath = "Windows/Common/HowToPlayPanel.prefab";
}

void PL_HowToPlayPanel::ShowOnFirstStart() {
  const std::string& key = Orv_PreferenceKeys::FirstStartUpAppPreferenceKey;
  if (engine::Prefs::HasKey(key)) return;
  // Only the key's presence counts, not its value. It is saved before the card opens, so the card
  // does not open by itself again even if the game stops while it is up.
  engine::Prefs::SetInt(key, 1);
  engine::Prefs::Save();
  Orv::UI->OpenPanel<PL_HowToPlayPanel>();
}

void PL_HowToPlayPanel::OnCreated() {
  Orv_UIAniPanel::OnCreated();
  _m_AniNode = GetViewComponent<Orv_UIViewComponent>("Bg");
  m_OkBtn = GetViewComponent<Orv_UIButton>("Bg/OkBtn");
  m_Demo = GetViewComponent<VC_HowToDemo>("Bg/Demo");
  if (m_OkBtn) m_OkBtn->AddListener([this] { CloseSelf(); });
}

void PL_HowToPlayPanel::OnEnabled() {
  Orv_UIAniPanel::OnEnabled();
  UT_DialogStack::Push(this, [this] { CloseSelf(); });
}

void PL_HowToPlayPanel::OnDisabled() {
  Orv_UIAniPanel::OnDisabled();
  UT_DialogStack::Remove(this);
}

void PL_HowToPlayPanel::Dispose() {
  // Covers a panel that is disposed without being disabled first.
  UT_DialogStack::Remove(this);
  Orv_UIAniPanel::Dispose();
}
