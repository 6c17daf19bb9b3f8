/*
 * Takes a piece from spawning to landing: it draws a shape record, lays out the cells, follows the
 * finger and settles the drop. Other parts hear of the drag through events that carry this view or
 * its slot index. Two pieces of shared state decide a drop: the map's lit cells say whether this
 * piece has a valid place, and the record's IsUsing tells a piece already on the board from one
 * still resting in its holder. The drag component updates m_PrePos before it calls the handlers
 * here, and they build the position from it.
 */
#include "game/view/VC_JigsawUnit.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_ValueRef.h"
#include "framework/ui/Orv_SortOrderSet.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UILayoutGroup.h"
#include "game/model/Config.h"
#include "game/model/EventDefine.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/JigsawUnitDataManager.h"
#include "game/model/SH_MapData.h"
#include "game/model/UT_CommonTool.h"
#include "game/view/VC_JigsawUnitDrag.h"
#include "game/view/VC_JigsawUnitUnit.h"

using namespace Orv_Runtime;

void VC_JigsawUnit::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_LayoutGroup = GetViewComponent<Orv_UILayoutGroup>(Root(), {std::string("Unit")});
  if (m_LayoutGroup)
    m_LayoutGroup->InitLayoutView(
        0, [this](Orv_UILayoutGroup& g, int index, engine::GameObject* go) { OnGetUnitItem(&g, index, go); });
  m_Drag = GetViewComponent<VC_JigsawUnitDrag>(Root());
  if (m_Drag) {
    m_Drag->OnBeginDragAction = [this](engine::PointerEventData& e) { OnBeginDrag(e); };
    m_Drag->OnDragAction = [this](engine::PointerEventData& e) { OnDrag(e); };
    m_Drag->OnEndDragAction = [this](engine::PointerEventData& e) { OnEndDrag(e); };
  }
}

void VC_JigsawUnit::Dispose() {
  // Held in a shared pointer because the instance is given back only after the base Dispose. Its
  // tweens are killed first, or they would go on moving an instance that is no longer this view's.
  engine::GameObjectPtr obj = Root() ? Root()->gameObject()->shared_from_this() : nullptr;
  if (obj) engine::Tweens::Kill(obj->transform());
  Orv_UIViewContainer::Dispose();
  if (obj && Orv::Gobj) Orv::Gobj->ReleaseAssetInstance(obj);
}

void VC_JigsawUnit::SetHoldIndex(int index) {
  // Set before Shape(), which reads it twice: for the resting scale and, through InTray(), for the
  // choice of generator. A reward piece (-1) has shape number 1 and scale 0.7, a tray piece the
  // game's current number and the configured scale.
  m_HodeIndex = index;
  Shape(index == -1 ? 1 : Game::Instance()->GetShapeNum());
}

float VC_JigsawUnit::GetScale(int) const { return m_HodeIndex == -1 ? 0.7f : Config::JigsawUnitScale; }

void VC_JigsawUnit::Shape(int num) {
  m_ShapeNum = num;
  m_Scale = GetScale(num);
  m_ColorIndex = UT_CommonTool::NewRandom().Next(1, 6);
  auto* pieces = JigsawUnitDataManager::Instance();
  JigsawUnitData = InTray() ? pieces->GenTrayJigsawUnitData(num) : pieces->GenJigsawUnitData(num);
  JigsawUnitData->LinkEntityID = EntityID();
  ApplyShape();
}

void VC_JigsawUnit::ApplyShape() {
  if (!JigsawUnitData) return;
  // The shape is a list of rows, so 2 rows of 3 give h = 2, w = 3 and 6 grid items. An empty shape
  // gives 0 items. m_Size is the unscaled box; the root's scale shrinks it at rest.
  const int h = static_cast<int>(JigsawUnitData->Shape.size());
  const int w = h > 0 ? static_cast<int>(JigsawUnitData->Shape[0].size()) : 0;
  m_Size = {Config::GridWidth(w), Config::GridHeight(h)};
  if (m_LayoutGroup) {
    m_LayoutGroup->rectTransform()->SetSizeDelta(m_Size);
    // Filling the items reads the record and m_ColorIndex, so both must be set before the count.
    m_LayoutGroup->SetLayoutItemCount(h * w);
  }
  if (Root()) Root()->SetLocalScale({m_Scale, m_Scale, m_Scale});
  SetDragEnable(true);
}

void VC_JigsawUnit::OnGetUnitItem(Orv_UILayoutGroup*, int index, engine::GameObject* go) {
  if (!go || !JigsawUnitData || JigsawUnitData->Shape.empty()) return;
  auto unit = GetViewComponent<VC_JigsawUnitUnit>(go->transform());
  if (!unit) return;
  const auto& shape = JigsawUnitData->Shape;
  const int w = static_cast<int>(shape[0].size());
  unit->SetColorIndex(m_ColorIndex);
  // Items run row by row: with w = 3, index 4 is row 1, column 1. Empty cells keep their item at
  // alpha 0, so the filled ones stay in their places in the grid.
  unit->SetAlpha(shape[index / w][index % w] != 0 ? 1.f : 0.f);
}

std::shared_ptr<VC_JigsawUnitUnit> VC_JigsawUnit::GetItem(int index) {
  engine::GameObject* item = m_LayoutGroup ? m_LayoutGroup->GetLayoutItem(index) : nullptr;
  return item ? GetViewComponent<VC_JigsawUnitUnit>(item->transform()) : nullptr;
}

void VC_JigsawUnit::SetDragEnable(bool enable) {
  // Works in mid-drag too: the drag component tests the flag at each step, and a drag switched off
  // ends without OnEndDrag being reported here.
  if (m_Drag) m_Drag->m_EnableDrag = enable;
}

bool VC_JigsawUnit::DragEnabled() const { return m_Drag && m_Drag->m_EnableDrag; }

void VC_JigsawUnit::DestroyView() { Destroy(); }

void VC_JigsawUnit::RaiseAboveLayer() {
  if (!Root() || !Orv::UI) return;
  auto order = GetViewComponent<Orv_SortOrderSet>(Root());
  // One above the piece's own layer, so that a dragged piece is drawn over its neighbours until
  // RemoveSortOrder().
  if (order) order->SetUISortOrder(Orv::UI->GetSortingOrder(LayerName()) + 1, true);
}

void VC_JigsawUnit::RemoveSortOrder() {
  if (Root()) RemoveViewComponent<Orv_SortOrderSet>(Root());
}

void VC_JigsawUnit::OnBeginDrag(engine::PointerEventData& e) {
  Orv::Sound->PlayAudio("Common/Audio/startDrag.mp3");
  // Full size must come before the lift, which measures the piece by its current world scale.
  if (Root()) Root()->SetLocalScale({1, 1, 1});
  RaiseAboveLayer();
  LiftAboveFinger(e);
  // Raised last, so listeners find the piece already enlarged and above the finger.
  Orv::Event->Call(EventDefine::EventJigsawUnitPickUp,
                   std::static_pointer_cast<Orv_Object>(shared_from_this()));
}

void VC_JigsawUnit::LiftAboveFinger(engine::PointerEventData& e) {
  engine::Transform* t = Root();
  if (!t || !m_Drag) return;
  // Centred over the finger, its lowest cells about one cell above it, so that neither the
  // piece nor its preview on the board is under the finger.
  const float unit = t->lossyScale().y;
  const engine::Vec3 finger = m_Drag->m_PrePos;
  // Half the height brings the lower edge level with the finger, one more cell lifts it clear.
  // With a height of 200, a cell of 100 and a world scale of 0.01, the rise is (100 + 100) * 0.01
  // = 2 world units.
  const float rise = (m_Size.y * 0.5f + static_cast<float>(Config::CellSize)) * unit;
  // The z part cancels the finger's depth when the two are added, so the piece keeps its own.
  m_GrabOffset = {0, rise, t->position().z - finger.z};
  FollowFinger(e);
}

void VC_JigsawUnit::FollowFinger(engine::PointerEventData& e) {
  engine::Transform* t = Root();
  engine::Camera* cam = e.pressEventCamera();
  if (!t || !m_Drag || !cam) return;
  // An absolute position, which replaces the step the drag component has just made. A push back
  // from a screen edge therefore never adds up: the piece is over the finger again once there is
  // room.
  engine::Vec3 pos = m_Drag->m_PrePos + m_GrabOffset;
  // Kept whole on the screen: the piece's box is pushed back inside each edge it crosses.
  const engine::Vec2 half = m_Size * 0.5f * t->lossyScale().x;
  const engine::Vec3 low = cam->WorldToScreenPoint({pos.x - half.x, pos.y - half.y, pos.z});
  const engine::Vec3 high = cam->WorldToScreenPoint({pos.x + half.x, pos.y + half.y, pos.z});
  const engine::Vec2 screen = engine::ScreenSize();
  engine::Vec2 shift{0, 0};
  // In pixels, for each axis by itself. On a screen 1080 wide, a box from -30 to 170 moves by 30,
  // and one from 900 to 1100 by -20. A box larger than the screen is not pushed on that axis, as
  // it could not fit inside both edges.
  if (high.x - low.x <= screen.x) shift.x = low.x < 0 ? -low.x : (high.x > screen.x ? screen.x - high.x : 0);
  if (high.y - low.y <= screen.y) shift.y = low.y < 0 ? -low.y : (high.y > screen.y ? screen.y - high.y : 0);
  if (shift.x != 0 || shift.y != 0) {
    // The shift is in pixels, so it is applied to the screen point and turned back into a world
    // point at the same depth.
    const engine::Vec3 at = cam->WorldToScreenPoint(pos);
    pos = cam->ScreenToWorldPoint({at.x + shift.x, at.y + shift.y, at.z});
  }
  t->SetPosition(pos);
}

void VC_JigsawUnit::OnDrag(engine::PointerEventData& e) {
  FollowFinger(e);
  if (Game::Instance()->IsRunOver()) return;  // no preview once the run has ended
  // Sent after the move, so the preview is worked out from the piece's new position.
  Orv::Event->Call(EventDefine::EventCheckJigsawUnitInMap,
                   std::static_pointer_cast<Orv_Object>(shared_from_this()));
}

void VC_JigsawUnit::OnEndDrag(engine::PointerEventData& e) {
  Orv::Sound->PlayAudio("Common/Audio/endDrag.mp3");
  auto self = std::static_pointer_cast<Orv_Object>(shared_from_this());
  SH_MapData* map = SH_MapData::Instance();
  if (Game::Instance()->IsRunOver()) {
    // Held while the run ended: the drop counts for nothing; the piece goes back to where it
    // rested, its slot or its cells.
    map->ClearLightingMap();
    if (JigsawUnitData->IsUsing)
      Orv::Event->Call(EventDefine::EventSnapJigsawUnit, self);
    else
      BackHolder();
    return;
  }
  // Read before a cancelled drag clears the cells, so it can still be true afterwards; the placing
  // test below therefore checks the cancel flag again.
  const bool own = map->HasLightingFor(static_cast<int32_t>(JigsawUnitData->ID()));
  // A drag the system cancelled (the application went to the background) places nothing.
  if (e.cancelled && own) map->ClearLightingMap();
  // Only this piece's own preview places it; cells lit for another piece count as none.
  if (own && !e.cancelled) {
    // Sent only when a piece first leaves its holder: moving one already on the board must not
    // refill a slot. The test has to come before IsUsing is set. A reward piece sends -1, which is
    // no slot's index.
    if (!JigsawUnitData->IsUsing)
      Orv::Event->Call(EventDefine::EventHolderJigsawUnitUpdate, Orv_ValueRef<int>::Pack(m_HodeIndex));
    JigsawUnitData->IsUsing = true;
    // The record and the map are brought up to date before the snap event, so its listeners see
    // the finished placement.
    JigsawUnitData->SnapMapStartIndex = map->CurCheckStartIndex;
    map->ApplyMapJigsawUnitLight(static_cast<int32_t>(JigsawUnitData->ID()));
    Orv::Event->Call(EventDefine::EventSnapJigsawUnit, self);
  } else if (!JigsawUnitData->IsUsing) {
    BackHolder();
  } else {
    // The record still has the start index of its last placement, so the same event sends the
    // piece back to its old cells.
    Orv::Event->Call(EventDefine::EventSnapJigsawUnit, self);
  }
}

void VC_JigsawUnit::BackHolder() {
  engine::Transform* t = Root();
  if (!t) return;
  // The completion callback holds a raw this, so the weak pointer is tested before it is used. The
  // raised order is kept until the piece is back in its holder.
  auto weak = std::weak_ptr<Orv_Entity>(shared_from_this());
  auto seq = engine::Tweens::CreateSequence();
  seq->Append(engine::Tweens::AnchorPos(t, {0, 0}, 0.5f));
  seq->Join(engine::Tweens::Scale(t, m_Scale, 0.5f));
  seq->SetTarget(t);
  seq->SetLink(t->gameObject());
  seq->OnComplete([this, weak] {
    if (weak.lock()) RemoveSortOrder();
  });
}

void VC_JigsawUnit::SnapOffset(engine::Vec3 offset, std::function<void()> endCb) {
  engine::Transform* t = Root();
  if (!t) return;
  auto weak = std::weak_ptr<Orv_Entity>(shared_from_this());
  engine::Vec3 target = t->position() + offset;
  auto move = engine::Tweens::Move(t, target, 0.3f);
  move->SetTarget(t);
  move->SetLink(t->gameObject());
  move->OnComplete([this, weak, endCb] {
    // Called before the weak pointer is tested, because the callback may itself dispose of the
    // piece; the rest then has to be skipped.
    if (endCb) endCb();
    if (weak.lock()) {
      RemoveSortOrder();
      Pop();
    }
  });
}

void VC_JigsawUnit::Pop() {
  engine::Transform* t = Root();
  if (!t || !t->gameObject()->activeInHierarchy()) return;
  // The current scale is taken as the one to return to, so no other scale tween should be running.
  // From 1 it goes to 1.12 and back in 0.22 s.
  const engine::Vec3 rest = t->localScale();
  auto seq = engine::Tweens::CreateSequence();
  seq->Append(engine::Tweens::Scale(t, rest * 1.12f, 0.08f)->SetEase(engine::Ease::OutQuad));
  seq->Append(engine::Tweens::Scale(t, rest, 0.14f)->SetEase(engine::Ease::InOutQuad));
  seq->SetTarget(t);
  seq->SetLink(t->gameObject());
}

void VC_JigsawUnit::ShowStuck() {
  engine::Transform* t = Root();
  if (!t || !JigsawUnitData || JigsawUnitData->Shape.empty()) return;
  const auto& shape = JigsawUnitData->Shape;
  const int w = static_cast<int>(shape[0].size());
  for (int i = 0; i < static_cast<int>(shape.size()) * w; ++i)
    if (auto unit = GetItem(i))
      unit->SetColor(engine::Color{0.45f, 0.47f, 0.55f, shape[i / w][i % w] != 0 ? 0.8f : 0.f});
  const engine::Vec2 rest = t->anchoredPosition();
  auto seq = engine::Tweens::CreateSequence();
  // Each offset is from the resting place, not from the one before, so the last, 0, puts the piece
  // back exactly. Six steps of 0.06 s make 0.36 s.
  const float offsets[] = {14, -14, 10, -10, 5, 0};
  for (float dx : offsets) seq->Append(engine::Tweens::AnchorPos(t, {rest.x + dx, rest.y}, 0.06f));
  seq->SetTarget(t);
  seq->SetLink(t->gameObject());
}

void VC_JigsawUnit::Spawn(const std::shared_ptr<Orv_Entity>& owner,
                          const std::shared_ptr<Orv_UIEmptyComponent>& hold, int holdIndex,
                          std::function<void(const std::shared_ptr<VC_JigsawUnit>&)> placed) {
  // Held weakly, so that a pending load does not keep a closed screen alive.
  std::weak_ptr<Orv_Entity> weakOwner = owner;
  std::weak_ptr<Orv_UIEmptyComponent> weakHold = hold;
  Orv::Gobj->GetAssetInstance(
      "Common/Prefabs/JigsawUnit.prefab",
      [weakOwner, weakHold, holdIndex, placed = std::move(placed)](engine::GameObjectPtr go) {
        if (!go) return;
        auto owner = weakOwner.lock();
        auto hold = weakHold.lock();
        if (!owner || !hold || !hold->Root()) {
          Orv::Gobj->ReleaseAssetInstance(go);
          return;
        }
        go->transform()->SetParent(hold->Root(), false);
        go->transform()->SetLocalPosition({0, 0, 0});
        auto unit = owner->GetViewComponent<VC_JigsawUnit>(go->transform());
        if (!unit) return;
        // Shaped before it is handed over, so the receiver can read its final size and scale. The
        // locked owner lives through the call, which lets placed use it by a raw pointer.
        unit->SetHoldIndex(holdIndex);
        placed(unit);
      });
}
