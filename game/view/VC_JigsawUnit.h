#pragma once
// One piece: a grid of cell views in the piece's bounding box (empty box cells are
// transparent), dragged from its tray slot or the reward holder onto the board.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/input/EventData.h"
#include "framework/ui/Orv_UIViewComponent.h"
#include "game/model/IJigsawUnitView.h"

namespace engine {
class GameObject;
}
namespace Orv_Runtime {
class Orv_Entity;
class Orv_UIEmptyComponent;
class Orv_UILayoutGroup;
}  // namespace Orv_Runtime
class JigsawUnitData;
class VC_JigsawUnitDrag;
class VC_JigsawUnitUnit;

class VC_JigsawUnit : public Orv_Runtime::Orv_UIViewContainer, public IJigsawUnitView {
 public:
  std::shared_ptr<Orv_Runtime::Orv_UILayoutGroup> m_LayoutGroup;
  std::shared_ptr<VC_JigsawUnitDrag> m_Drag;
  std::shared_ptr<::JigsawUnitData> JigsawUnitData;
  engine::Vec2 m_Size;
  int m_ShapeNum = 0;
  float m_Scale = 1;
  int m_HodeIndex = -1;
  int m_ColorIndex = 1;

  void OnCreated() override;
  void Dispose() override;

  // Instantiates the piece template under `hold` as a view of `owner`, shaped for slot
  // `holdIndex` (-1: reward piece), and hands it to `placed`. An instance that arrives
  // after the owner or the hold is gone goes straight back to the object asset module.
  static void Spawn(const std::shared_ptr<Orv_Runtime::Orv_Entity>& owner,
                    const std::shared_ptr<Orv_Runtime::Orv_UIEmptyComponent>& hold, int holdIndex,
                    std::function<void(const std::shared_ptr<VC_JigsawUnit>&)> placed);

  // Slot index, -1 for a reward piece; shapes a new piece for it.
  void SetHoldIndex(int index);
  void Shape(int num);
  // Lays the cell grid out for the record's shape, at the resting scale, draggable.
  void ApplyShape();
  float GetScale(int shapeNum) const;
  engine::Vec2 GetSize() const { return m_Size; }
  void OnGetUnitItem(Orv_Runtime::Orv_UILayoutGroup* layoutGroup, int index, engine::GameObject* go);
  // The cell view of grid item `index` (0 is the box's top-left cell, filled or not).
  std::shared_ptr<VC_JigsawUnitUnit> GetItem(int index);
  void SetDragEnable(bool enable) override;
  bool InTray() const override { return m_HodeIndex >= 0; }
  bool DragEnabled() const;
  // Back into the slot: anchored position (0, 0) and the resting scale, in 0.5 s.
  void BackHolder();
  // A 0.3 s move of the world position by `offset`; then endCb.
  void SnapOffset(engine::Vec3 offset, std::function<void()> endCb);
  void DestroyView() override;
  // No move is left for this piece: it shakes and dims.
  void ShowStuck();
  // A short swell and settle, played when the piece has landed on the board.
  void Pop();

  void OnBeginDrag(engine::PointerEventData& e);
  void OnDrag(engine::PointerEventData& e);
  void OnEndDrag(engine::PointerEventData& e);

 private:
  void RaiseAboveLayer();
  void RemoveSortOrder();
  void LiftAboveFinger(engine::PointerEventData& e);
  // Puts the piece at the finger plus the grab offset, kept inside the screen.
  void FollowFinger(engine::PointerEventData& e);

  engine::Vec3 m_GrabOffset;
};
