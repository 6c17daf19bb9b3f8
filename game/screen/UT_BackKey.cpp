/*
 * Gives one press of the back key to the first taker in a fixed order: the pause cover, the
 * topmost dialog, the settlement card, the game screen, the start screen. The order follows what
 * lies on top, and a press that was taken goes no further.
 */
#include "game/screen/UT_BackKey.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/BackKey.h"
#include "framework/core/Orv.h"
#include "game/model/GameTextKeys.h"
#include "game/screen/PL_ConfirmDialog.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/screen/UT_DialogStack.h"
#include "game/view/VC_PauseOverlay.h"

using namespace Orv_Runtime;

namespace {
// Null unless the panel exists, has a root and that root is active in the hierarchy, so a panel
// that is kept but hidden takes no key press.
template <class P>
std::shared_ptr<P> ShownPanel() {
  auto panel = Orv::UI ? Orv::UI->GetPanel<P>() : nullptr;
  return panel && panel->Root() && panel->Root()->gameObject()->activeInHierarchy() ? panel : nullptr;
}
}  // namespace

void UT_BackKey::Install() {
  // A second listener would make one press act twice.
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::AddBackKeyListener([] { Press(); });
}

void UT_BackKey::Press() {
  if (!Orv::UI) return;
  // The "Tap to continue" cover lies above every dialog: the key lifts it as a tap does.
  if (auto game = ShownPanel<PL_JigsawGamePanel>();
      game && game->m_PauseOverlay && game->m_PauseOverlay->IsShown()) {
    game->m_PauseOverlay->Continue();
    return;
  }
  if (UT_DialogStack::BackTopmost()) return;
  if (auto settlement = ShownPanel<PL_SettlementPanel>()) {
    settlement->OnSure();
    return;
  }
  if (auto game = ShownPanel<PL_JigsawGamePanel>()) {
    game->OnGiveUp();
    return;
  }
  if (ShownPanel<PL_StartGamePanel>())
    PL_ConfirmDialog::Ask(std::string(GameTextKeys::QuitQuestion),
                          [] { engine::Application::Instance().Quit(0); });
}
