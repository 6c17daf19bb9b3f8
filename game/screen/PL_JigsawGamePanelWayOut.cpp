// The game screen's fairness to a person: the clock that waits for the first pick-up, and
// the "New pieces" way out of a stuck board.
#include "framework/core/IOrv_Mod_Sound.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/model/NewPiecesRule.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/view/VC_ClockWait.h"
#include "game/view/VC_JigsawUnitDrag.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_NewPiecesButton.h"

using namespace Orv_Runtime;

void PL_JigsawGamePanel::BindWayOut() {
  m_NewPieces = GetViewComponent<VC_NewPiecesButton>(VC_NewPiecesButton::kPath);
  if (m_NewPieces) m_NewPieces->m_OnPress = [this] { OnNewPieces(); };
  m_ClockWait = GetViewComponent<VC_ClockWait>(VC_ClockWait::kPath);
  if (m_ClockWait) m_ClockWait->m_OnPickUp = [this] { StartTimer(); };
}

void PL_JigsawGamePanel::WaitForFirstPickUp() {
  StopTimer();
  const int seconds = Game::Instance()->GameTime;
  if (m_TimerText) m_TimerText->SetText(std::to_string(seconds) + "s");
  if (m_NewPieces) {
    m_NewPieces->ShowStuck(false);
    m_NewPieces->SetAffordable(NewPiecesAffordable());
  }
  // Without the note the clock starts at once, as it always did.
  if (m_ClockWait)
    m_ClockWait->Wait();
  else
    StartTimer();
}

bool PL_JigsawGamePanel::ClockWaiting() const { return m_ClockWait && m_ClockWait->Waiting(); }

void PL_JigsawGamePanel::WaitNoMore() {
  if (m_ClockWait) m_ClockWait->Stop();
}

bool PL_JigsawGamePanel::NewPiecesAffordable() const {
  return NewPiecesRule::Affordable(Game::Instance()->GameTime);
}

void PL_JigsawGamePanel::OnNewPieces() {
  Game* game = Game::Instance();
  // Only while the clock runs, and never under a piece being held.
  if (!m_Timer || game->IsRunOver() || !m_JigsawUnitGroup || VC_JigsawUnitDrag::AnyDragging()) return;
  if (!NewPiecesAffordable()) {
    if (Orv::Sound) Orv::Sound->PlayAudio("Common/Audio/endDrag.mp3");
    return;
  }
  game->GameTime -= NewPiecesRule::kCostSeconds;
  // The label shows the seconds left as of the last tick: the price comes off it now.
  if (m_TimerText) m_TimerText->SetText(std::to_string(game->GameTime + 1) + "s");
  m_JigsawUnitGroup->ReplaceAll();
  if (m_NewPieces) {
    m_NewPieces->ShowStuck(false);
    m_NewPieces->SetAffordable(NewPiecesAffordable());
  }
  if (Orv::Sound) Orv::Sound->PlayAudio("Common/Audio/startDrag.mp3");
}
