#include "game/autoplay/AutoplayBot.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Camera.h"
#include "framework/core/IOrv_Mod_Data.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_UIButton.h"
#include "game/autoplay/AutoplayStrategy.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/SH_MapData.h"
#include "game/screen/PL_ConfirmDialog.h"
#include "game/screen/PL_HowToPlayPanel.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettingsPanel.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/screen/PL_StoreLoginPanel.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_NewPiecesButton.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_JigsawUnitItem.h"
#include "game/view/VC_JigsawUnitUnit.h"
#include "game/view/VC_Map.h"
#include "game/view/VC_RewardUnitGroup.h"

using namespace Orv_Runtime;

namespace {
constexpr int kPointer = 0;

// Shown and done opening: a press now counts.
bool Shown(const std::shared_ptr<Orv_UIPanel>& panel) {
  return panel && panel->Root() && panel->Root()->gameObject()->activeInHierarchy() && panel->TakesPresses();
}

engine::GameObject* ButtonObject(const std::shared_ptr<Orv_UIButton>& b) {
  if (!b || !b->Root()) return nullptr;
  engine::GameObject* go = b->Root()->gameObject();
  return go->activeInHierarchy() ? go : nullptr;
}
}  // namespace

std::shared_ptr<AutoplayBot> AutoplayBot::Launch(bool adviseOnly) {
  auto go = engine::GameObject::Create("AutoplayBot");
  engine::GameObject::DontDestroyOnLoad(go.get());
  auto bot = go->AddComponent<AutoplayBot>();
  bot->m_AdviseOnly = adviseOnly;
  return bot;
}

void AutoplayBot::AdviseSpots(PL_StartGamePanel& start) {
  // What a test may want that the bot never does itself: the settings and its language
  // buttons. Said again only when they move or change.
  std::string spots;
  auto add = [&](const char* name, engine::GameObject* go) {
    if (!go) return;
    const engine::Vec2 w = engine::EventSystem::ScreenToWindow(ScreenOf(go->transform()->position()));
    spots += std::string(name) + " " + std::to_string(std::lround(w.x)) + " " +
             std::to_string(std::lround(w.y)) + " ";
  };
  add("settings", ButtonObject(start.m_SettingsBtn));
  if (auto settings = Orv::UI->GetPanel<PL_SettingsPanel>(); Shown(settings)) {
    add("chinese", ButtonObject(settings->m_ChineseBtn));
    add("english", ButtonObject(settings->m_EnglishBtn));
    add("close", ButtonObject(settings->m_CloseBtn));
  }
  if (spots == m_LastSpots) return;
  m_LastSpots = spots;
  std::printf("quillet: advise spots %s\n", spots.c_str());
  std::fflush(stdout);
}

void AutoplayBot::Advise(const char* action, engine::Vec2 screen) const {
  const engine::Vec2 w = engine::EventSystem::ScreenToWindow(screen);
  std::printf("quillet: advise %s %d %d\n", action, static_cast<int>(std::lround(w.x)),
              static_cast<int>(std::lround(w.y)));
  std::fflush(stdout);
}

engine::Vec2 AutoplayBot::ScreenOf(engine::Vec3 world) const {
  engine::Camera* cam = Orv::UI ? Orv::UI->GetCamera(Orv_UILayerNames::Backgroud) : nullptr;
  if (!cam) return {world.x, world.y};
  const engine::Vec3 p = cam->WorldToScreenPoint(world);
  return {p.x, p.y};
}

void AutoplayBot::Update() {
  if (!Orv::UI) return;
  const double now = engine::Time::unscaledTime();
  if (now < m_WaitUntil) return;
  if (m_Phase == Phase::AwaitingDrag || m_Phase == Phase::AwaitingRelease) {
    StepAdvisedDrag();
    return;
  }
  if (m_Phase != Phase::Idle) {
    StepDrag();
    return;
  }
  if (TryUi()) return;
  TryPlay();
}

bool AutoplayBot::TryClick(engine::GameObject* target) {
  if (!target) return false;
  const engine::Vec2 p = ScreenOf(target->transform()->position());
  ++m_Clicks;
  if (m_AdviseOnly) {
    // Asked again only if the screen still shows the same after a while.
    Advise("click", p);
    m_WaitUntil = engine::Time::unscaledTime() + 3.0;
    return true;
  }
  engine::TestInput::PointerDown(kPointer, p);
  engine::TestInput::PointerUp(kPointer, p);
  m_WaitUntil = engine::Time::unscaledTime() + ThinkSeconds * 3;
  return true;
}

bool AutoplayBot::TryUi() {
  if (auto login = Orv::UI->GetPanel<PL_StoreLoginPanel>(); Shown(login))
    return TryClick(ButtonObject(login->m_SignInBtn));
  // The store's notices and the first start's card are read and closed, the notice first:
  // it opens over the card. The bot's own give-up question is answered yes.
  if (auto dialog = Orv::UI->GetPanel<PL_ConfirmDialog>(); Shown(dialog)) {
    if (TryClick(ButtonObject(dialog->m_OkBtn))) return true;
    return TryClick(ButtonObject(dialog->m_YesBtn));
  }
  if (auto card = Orv::UI->GetPanel<PL_HowToPlayPanel>(); Shown(card))
    return TryClick(ButtonObject(card->m_OkBtn));

  auto settlement = Orv::UI->GetPanel<PL_SettlementPanel>();
  if (Shown(settlement)) {
    if (!m_SettlementSeen) {
      // Look at the result for a moment, as a player would.
      m_SettlementSeen = true;
      ++m_Runs;
      m_WaitUntil = engine::Time::unscaledTime() + 1.0;
      return true;
    }
    m_SettlementSeen = false;
    return TryClick(ButtonObject(m_Runs % 2 == 1 ? settlement->m_AgainBtn : settlement->m_SureBtn));
  }
  m_SettlementSeen = false;

  if (Shown(Orv::UI->GetPanel<PL_JigsawGamePanel>())) return false;

  auto start = Orv::UI->GetPanel<PL_StartGamePanel>();
  if (!Shown(start)) return true;  // still starting up
  if (m_AdviseOnly) AdviseSpots(*start);
  if (TryClick(ButtonObject(start->m_StartBtn))) return true;
  if (TryClick(ButtonObject(start->m_LoginBtn))) return true;
  return true;  // the compliance check is running
}

bool AutoplayBot::TryPlay() {
  auto panel = Orv::UI->GetPanel<PL_JigsawGamePanel>();
  if (!panel || !panel->m_JigsawUnitGroup || !panel->m_Map) return false;
  const auto& board = SH_MapData::Instance()->MapDatas;
  if (board.empty()) return false;
  // The next board is still popping in, or the run has ended and its card is on its way.
  if (panel->m_Map->Celebrating() || Game::Instance()->IsRunOver()) return false;

  std::vector<std::shared_ptr<VC_JigsawUnit>> pieces;
  std::vector<AutoplayGrid> shapes;
  auto offer = [&](const std::shared_ptr<VC_JigsawUnit>& u) {
    if (!u || !u->Root() || !u->JigsawUnitData || u->JigsawUnitData->IsUsing || !u->DragEnabled()) return;
    if (!u->Root()->gameObject()->activeInHierarchy()) return;
    pieces.push_back(u);
    shapes.push_back(u->JigsawUnitData->Shape);
  };
  for (int i = 0; i < panel->m_JigsawUnitGroup->SlotCount(); ++i) {
    auto slot = panel->m_JigsawUnitGroup->GetSlot(i);
    if (slot && !slot->IsCountingDown()) offer(slot->CurrentUnit());
  }
  // Near the end of a board, look for a sequence that covers it; a reward piece may be part
  // of it (it stands for as many one-cell pieces as are in stock).
  std::optional<AutoplayMove> move;
  {
    std::vector<AutoplayGrid> all = shapes;
    auto resting = panel->m_RewardUnitGroup ? panel->m_RewardUnitGroup->RestingUnits()
                                            : std::vector<std::shared_ptr<VC_JigsawUnit>>{};
    for (size_t i = 0; i < resting.size() && i < 3; ++i) all.push_back({{1}});
    if (auto finish = AutoplayStrategy::Finish(board, all)) {
      if (finish->candidate < static_cast<int>(pieces.size())) {
        move = finish;
      } else {
        pieces.push_back(resting.back());
        move = AutoplayMove{static_cast<int>(pieces.size()) - 1, finish->startIndex, finish->score};
      }
    }
  }
  if (!move) move = AutoplayStrategy::Choose(board, shapes);
  if (!move && panel->m_RewardUnitGroup && Game::Instance()->RewardUnitNum > 0) {
    auto resting = panel->m_RewardUnitGroup->RestingUnits();
    if (!resting.empty()) {
      pieces.clear();
      shapes.clear();
      offer(resting.back());  // the top of the stack is the one a press picks up
      move = AutoplayStrategy::Choose(board, shapes);
    }
  }
  if (!move) {
    // Nothing fits: the last piece placed may still be moved; move it where it makes room.
    const auto& using_ = SH_MapData::Instance()->UsingJigsaws;
    std::vector<AutoplayGrid> offered = shapes;
    if (Game::Instance()->RewardUnitNum > 0) offered.push_back({{1}});
    if (!using_.empty() && !offered.empty()) {
      auto record = Orv::Data->Get<JigsawUnitData>(using_.back(), false);
      auto placed = record ? std::dynamic_pointer_cast<VC_JigsawUnit>(record->GetLinkView()) : nullptr;
      if (placed && placed->DragEnabled() && placed->Root()) {
        if (auto to = AutoplayStrategy::Unblock(board, using_.back(), record->Shape,
                                                record->SnapMapStartIndex, offered)) {
          pieces.assign(1, placed);
          move = AutoplayMove{0, *to, 0};
        }
      }
    }
  }
  if (!move && panel->m_NewPieces && panel->m_NewPieces->ShowingStuck()) {
    // Stuck, with the way out on offer: a new tray for a few seconds of the clock.
    m_StuckChecks = 0;
    if (TryClick(ButtonObject(panel->m_NewPieces->m_Button))) return true;
  }
  if (!move) {
    // Still nothing: wait for a slot to refresh; after a long wait give the run up.
    if (++m_StuckChecks > static_cast<int>(6.0 / ThinkSeconds)) {
      m_StuckChecks = 0;
      TryClick(ButtonObject(panel->m_GiveupBtn));
      return true;
    }
    m_WaitUntil = engine::Time::unscaledTime() + ThinkSeconds;
    return false;
  }
  m_StuckChecks = 0;
  auto piece = pieces[move->candidate];
  // Press on a filled cell of the piece.
  const auto& shape = piece->JigsawUnitData->Shape;
  const int w = static_cast<int>(shape[0].size());
  int filled = 0;
  for (int i = 0; i < static_cast<int>(shape.size()) * w; ++i)
    if (shape[i / w][i % w]) {
      filled = i;
      break;
    }
  auto cell = piece->GetItem(filled);
  if (!cell || !cell->Root()) return false;
  m_Piece = piece;
  m_TargetIndex = move->startIndex;
  m_Pointer = ScreenOf(cell->Root()->position());
  if (m_AdviseOnly) {
    Advise("press", m_Pointer);
    m_PieceAtPress = ScreenOf(piece->GetItem(0)->Root()->position());
    m_Phase = Phase::AwaitingDrag;
    m_AdviceDeadline = engine::Time::unscaledTime() + 5.0;
    return true;
  }
  engine::TestInput::PointerDown(kPointer, m_Pointer);
  m_Phase = Phase::Pressing;
  return true;
}

void AutoplayBot::StepAdvisedDrag() {
  const double now = engine::Time::unscaledTime();
  auto piece = m_Piece.lock();
  auto panel = Orv::UI->GetPanel<PL_JigsawGamePanel>();
  auto first = piece && piece->Root() ? piece->GetItem(0) : nullptr;
  engine::GameObject* target = panel && panel->m_Map ? panel->m_Map->GetCellObject(m_TargetIndex) : nullptr;
  if (!first || !first->Root() || !target || now > m_AdviceDeadline) {
    m_Phase = Phase::Idle;  // the run ended, or the advice was not taken: look again
    m_WaitUntil = now + ThinkSeconds;
    return;
  }
  if (m_Phase == Phase::AwaitingDrag) {
    // The piece jumps above the finger when the drag begins.
    const engine::Vec2 pressed = ScreenOf(first->Root()->position());
    if (std::fabs(pressed.x - m_PieceAtPress.x) + std::fabs(pressed.y - m_PieceAtPress.y) < 4) return;
    // Where the pointer is now (pressed, then 24 window pixels up), moved by what keeps the
    // piece's first cell over the target cell, all in window coordinates.
    using engine::EventSystem;
    const engine::Vec2 pointer = EventSystem::ScreenToWindow(m_Pointer) - engine::Vec2{0, 24};
    const engine::Vec2 to =
        pointer + (EventSystem::ScreenToWindow(ScreenOf(target->transform()->position())) -
                   EventSystem::ScreenToWindow(pressed));
    std::printf("quillet: advise release %d %d\n", static_cast<int>(std::lround(to.x)),
                static_cast<int>(std::lround(to.y)));
    std::fflush(stdout);
    m_Phase = Phase::AwaitingRelease;
    m_AdviceDeadline = now + 5.0;
    return;
  }
  // Released: the piece no longer follows the pointer once it snapped or went back.
  if (!piece->JigsawUnitData || !piece->JigsawUnitData->IsUsing) {
    if (now + 4.0 > m_AdviceDeadline) {
      m_Phase = Phase::Idle;
      m_WaitUntil = now + 0.3 + ThinkSeconds * 2;
    }
    return;
  }
  ++m_Moves;
  m_Phase = Phase::Idle;
  m_WaitUntil = now + 0.3 + ThinkSeconds * 2;
}

void AutoplayBot::StepDrag() {
  auto piece = m_Piece.lock();
  auto panel = Orv::UI->GetPanel<PL_JigsawGamePanel>();
  if (!piece || !panel || !panel->m_Map || !piece->Root()) {
    // The run ended under the drag: let go where the pointer is.
    engine::TestInput::PointerUp(kPointer, m_Pointer);
    m_Phase = Phase::Idle;
    return;
  }
  switch (m_Phase) {
    case Phase::Pressing:
      // Past the drag threshold: the drag begins and the piece grows to full size.
      m_Pointer.y += 24;
      engine::TestInput::PointerMove(kPointer, m_Pointer);
      m_Phase = Phase::Dragging;
      break;
    case Phase::Dragging: {
      auto first = piece->GetItem(0);
      engine::GameObject* target = panel->m_Map->GetCellObject(m_TargetIndex);
      if (first && first->Root() && target) {
        const engine::Vec2 from = ScreenOf(first->Root()->position());
        const engine::Vec2 to = ScreenOf(target->transform()->position());
        m_Pointer = m_Pointer + (to - from);
      }
      engine::TestInput::PointerMove(kPointer, m_Pointer);
      m_Phase = Phase::Releasing;
      break;
    }
    case Phase::Releasing:
      engine::TestInput::PointerUp(kPointer, m_Pointer);
      m_Phase = Phase::Settling;
      // The snap takes 0.3 s; the board is checked when it ends.
      m_WaitUntil = engine::Time::unscaledTime() + 0.3 + ThinkSeconds * 2;
      break;
    case Phase::Settling:
      ++m_Moves;
      m_Phase = Phase::Idle;
      break;
    case Phase::Idle:
    case Phase::AwaitingDrag:
    case Phase::AwaitingRelease:
      break;
  }
}
