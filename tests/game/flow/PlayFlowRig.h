#pragma once
// A game booted to a signed-in start screen, with the moves of a run played through the
// real input path: presses on a piece's cells, drags over the board, releases.
#include <cmath>
#include <map>

#include "engine/ui/Text.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/autoplay/AutoplayStrategy.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/SH_MapData.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_JigsawUnitItem.h"
#include "game/view/VC_JigsawUnitUnit.h"
#include "game/view/VC_Map.h"
#include "game/view/VC_RewardUnitGroup.h"
#include "tests/game/flow/GameFlowRig.h"

namespace flowtest {

inline std::string TextOf(const std::shared_ptr<Orv_Runtime::Orv_UITextmesh>& t) {
  return t && t->Target() ? t->Target()->text() : std::string("<none>");
}
inline float Dist(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class PlayFlowRig : public GameFlowRig {
 protected:
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override {
    store.SetRememberedAccount(engine::store::StoreAccount{"o", "u", "Mia"});
    store.QueueComplianceCode(500);
  }
  std::shared_ptr<PL_JigsawGamePanel> Game_() { return Orv_Runtime::Orv::UI->GetPanel<PL_JigsawGamePanel>(); }

  void StartRun(bool startClock = true) {
    ASSERT_TRUE(RunUntil(
        [] {
          return Shown(Orv_Runtime::Orv::UI ? Orv_Runtime::Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr);
        },
        900));
    auto start = Orv_Runtime::Orv::UI->GetPanel<PL_StartGamePanel>();
    ASSERT_TRUE(RunUntil([&] { return Visible(start->m_StartBtn); }, 60));
    Tap(start->m_StartBtn);
    ASSERT_TRUE(RunUntil([&] { return Shown(Game_()) && SlotUnit(0) && SlotUnit(2); }, 300));
    Frames(3);
    if (startClock) StartClock();
  }
  std::shared_ptr<VC_JigsawUnit> SlotUnit(int i) {
    auto g = Game_();
    auto slot = g && g->m_JigsawUnitGroup ? g->m_JigsawUnitGroup->GetSlot(i) : nullptr;
    return slot ? slot->CurrentUnit() : nullptr;
  }
  engine::Vec3 CellPos(int index) { return Game_()->m_Map->GetCellObject(index)->transform()->position(); }

  // Presses a filled cell of the piece and drags its top-left box cell over `target`
  // (a board index, or any screen point when target is -1 and `away` is given), with the
  // finger `pointer`.
  void DragTo(const std::shared_ptr<VC_JigsawUnit>& piece, int target, bool release = true,
              engine::Vec2 away = {0, 0}, int pointer = 0) {
    const auto& shape = piece->JigsawUnitData->Shape;
    const int w = static_cast<int>(shape[0].size());
    int filled = 0;
    while (!shape[filled / w][filled % w]) ++filled;
    engine::Vec2 p = Screen(piece->GetItem(filled)->Root()->position());
    engine::TestInput::PointerDown(pointer, p);
    Frame();
    p.y += 24;
    engine::TestInput::PointerMove(pointer, p);
    Frame();
    const engine::Vec2 from = Screen(piece->GetItem(0)->Root()->position());
    const engine::Vec2 to = target >= 0 ? Screen(CellPos(target)) : away;
    p = p + (to - from);
    engine::TestInput::PointerMove(pointer, p);
    Frame();
    if (release) {
      engine::TestInput::PointerUp(pointer, p);
      Frame();
    }
    m_Pointer = m_At[pointer] = p;
  }
  // A finger pressed at `at`, moved diagonally by each of `steps`, then lifted there.
  void PressMoveLift(int pointer, engine::Vec2 at, std::initializer_list<float> steps) {
    engine::TestInput::PointerDown(pointer, at);
    Frame();
    engine::Vec2 p = at;
    for (float d : steps) {
      p = at + engine::Vec2{d, d};
      engine::TestInput::PointerMove(pointer, p);
      Frame();
    }
    engine::TestInput::PointerUp(pointer, p);
    Frame();
  }
  // The bot's choice among the pieces resting in available slots.
  bool NextMove(std::shared_ptr<VC_JigsawUnit>& piece, int& target) {
    std::vector<std::shared_ptr<VC_JigsawUnit>> pieces;
    std::vector<AutoplayGrid> shapes;
    for (int i = 0; i < 3; ++i) {
      auto slot = Game_()->m_JigsawUnitGroup->GetSlot(i);
      auto u = slot ? slot->CurrentUnit() : nullptr;
      if (slot && !slot->IsCountingDown() && u && !u->JigsawUnitData->IsUsing) {
        pieces.push_back(u);
        shapes.push_back(u->JigsawUnitData->Shape);
      }
    }
    auto move = AutoplayStrategy::Choose(SH_MapData::Instance()->MapDatas, shapes);
    if (!move) {
      auto rest = Game_()->m_RewardUnitGroup->RestingUnits();
      if (rest.empty()) return false;
      piece = rest.back();
      auto one = AutoplayStrategy::Choose(SH_MapData::Instance()->MapDatas, {{{1}}});
      if (!one) return false;
      target = one->startIndex;
      return true;
    }
    piece = pieces[move->candidate];
    target = move->startIndex;
    return piece != nullptr;
  }
  // A move that covers the last free cells of the board: a resting tray or reward piece
  // and the board cell for its top-left box cell.
  bool FinishingMove(std::shared_ptr<VC_JigsawUnit>& piece, int& target) {
    std::vector<std::shared_ptr<VC_JigsawUnit>> pieces = Game_()->m_RewardUnitGroup->RestingUnits();
    for (int i = 0; i < 3; ++i) {
      auto slot = Game_()->m_JigsawUnitGroup->GetSlot(i);
      auto u = slot ? slot->CurrentUnit() : nullptr;
      if (slot && !slot->IsCountingDown() && u && !u->JigsawUnitData->IsUsing) pieces.push_back(u);
    }
    const auto& board = SH_MapData::Instance()->MapDatas;
    int empty = 0;
    for (auto& row : board)
      for (int v : row) empty += v == 0;
    for (auto& u : pieces) {
      int cells = 0;
      for (auto& row : u->JigsawUnitData->Shape)
        for (int v : row) cells += v != 0;
      if (cells != empty) continue;
      for (int start = 0; start < static_cast<int>(board.size() * board[0].size()); ++start)
        if (AutoplayStrategy::Fits(board, u->JigsawUnitData->Shape, start)) {
          piece = u;
          target = start;
          return true;
        }
    }
    return false;
  }
  // Plays the board in play until one drop would complete it; that drop is returned.
  bool PlayUntilFinishingMove(std::shared_ptr<VC_JigsawUnit>& piece, int& target) {
    for (int i = 0; i < 40; ++i) {
      if (FinishingMove(piece, target)) return true;
      if (!NextMove(piece, target)) {
        Seconds(1);
        continue;
      }
      DragTo(piece, target);
      Seconds(0.4);
    }
    return false;
  }
  engine::Vec2 m_Pointer;
  std::map<int, engine::Vec2> m_At;  // where each finger was left by DragTo
};

}  // namespace flowtest
