#pragma once
// Moves a piece with the pointer and reports the three drag steps to the piece view.
//
// One piece is dragged at a time, by one pointer: the pointer that began a drag holds it
// until it lifts. Meanwhile other pointers pick up no piece, and their moves and releases
// over the held piece are ignored; taps on buttons are not affected.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/input/EventHandlers.h"
#include "framework/ui/Orv_UIViewComponent.h"

class VC_JigsawUnitDrag : public Orv_Runtime::Orv_UIMonoViewComponent,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  using DragAction = std::function<void(engine::PointerEventData&)>;

  bool m_EnableDrag = true;
  bool m_StartDrag = false;
  engine::Vec3 m_PrePos;
  engine::Vec3 m_OriginQua;
  engine::Vec3 m_TargetQua;
  DragAction OnBeginDragAction;
  DragAction OnDragAction;
  DragAction OnEndDragAction;

  void OnCreated() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  bool WantsUpdate() const override { return false; }

  // The pointer's screen position as a world point at the depth of this object.
  engine::Vec3 PointerWorld(const engine::PointerEventData& e) const;
  // Whether some piece is being dragged now (by any pointer).
  static bool AnyDragging();
  // This drag, begun by the pointer of e, is the one in progress.
  bool HeldBy(const engine::PointerEventData& e) const;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Accepts(const engine::PointerEventData& e) const;
  void Release();

  int m_PointerId = 0;
  static inline engine::WeakRef<engine::Component> s_Held;
};
