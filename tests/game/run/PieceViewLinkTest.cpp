// The models reach the view of a piece through its record's linked entity: placing a piece
// locks the one placed before it, and completing a board or clearing a run destroys the views.
#include <gtest/gtest.h>

#include "GameModelRig.h"
#include "engine/core/GameObject.h"
#include "framework/core/Orv_Entity.h"
#include "game/model/IJigsawUnitView.h"
#include "game/model/JigsawUnitData.h"

namespace {

class FakePieceView : public Orv_Runtime::Orv_Entity, public IJigsawUnitView {
 public:
  void SetDragEnable(bool enable) override { DragEnabled = enable; }
  void DestroyView() override {
    ++Destroyed;
    Destroy();
  }
  bool DragEnabled = true;
  int Destroyed = 0;
};

}  // namespace

class PieceViewLink : public GameModelRig {
 protected:
  struct Piece {
    std::shared_ptr<JigsawUnitData> record;
    std::shared_ptr<FakePieceView> view;
  };
  Piece Make(MapGrid shape) {
    Piece p;
    p.record = JigsawUnitDataManager::Instance()->GenJigsawUnitData(1);
    p.record->Shape = std::move(shape);
    m_Objects.push_back(engine::GameObject::Create("Piece"));
    p.view = Orv_Runtime::Orv_Entity::Create<FakePieceView>(m_Objects.back()->transform());
    p.record->LinkEntityID = p.view->EntityID();
    return p;
  }
  void Drop(const Piece& p, int start) {
    SH_MapData* map = SH_MapData::Instance();
    map->CheckLightMap(start, *p.record);
    ASSERT_FALSE(map->LightingDatas.empty());
    map->ApplyMapJigsawUnitLight(static_cast<int32_t>(p.record->ID()));
    map->ClearLightingMap();
  }
  std::vector<engine::GameObjectPtr> m_Objects;
};

TEST_F(PieceViewLink, OnlyTheLastPlacedPieceStaysMovable) {
  LoadTables();
  SH_MapData::Instance()->GeneratorMap(1);  // 2 x 3
  Piece a = Make({{1}}), b = Make({{1}}), c = Make({{1}});
  Drop(a, 0);
  Drop(b, 1);
  EXPECT_FALSE(a.view->DragEnabled);
  EXPECT_TRUE(b.view->DragEnabled);
  Drop(b, 2);  // moving the last piece again locks nothing
  EXPECT_TRUE(b.view->DragEnabled);
  Drop(c, 3);
  EXPECT_FALSE(b.view->DragEnabled);
  EXPECT_TRUE(c.view->DragEnabled);
}

TEST_F(PieceViewLink, CompletionAndClearDestroyTheViews) {
  LoadTables();
  Game::Instance()->StartGame();
  Piece a = Make({{1, 1, 1}}), b = Make({{1, 1, 1}}), waiting = Make({{1}});
  Drop(a, 0);
  Drop(b, 3);
  SH_MapData::Instance()->CheckMapComplete();
  EXPECT_EQ(a.view->Destroyed, 1);
  EXPECT_EQ(b.view->Destroyed, 1);
  EXPECT_EQ(waiting.view->Destroyed, 0);  // still in its tray slot
  Game::Instance()->ClearGame();
  EXPECT_EQ(waiting.view->Destroyed, 1);
  EXPECT_EQ(a.view->Destroyed, 1);  // already gone: not destroyed twice
  EXPECT_TRUE(waiting.record->Shape.empty());
}
