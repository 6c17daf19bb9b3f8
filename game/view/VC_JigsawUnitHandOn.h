#pragma once
// Lets a press anywhere in a piece's holder (a tray slot, the reward holder) drag the
// piece that rests there: the piece's own cells are small at their resting scale, the
// holder is the size of a finger. The holder's drags go to the piece's drag, which lifts
// the piece to the finger; presses on the piece itself reach the piece directly.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

class VC_JigsawUnitDrag;

class VC_JigsawUnitHandOn : public engine::Component,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
 public:
  // The drag of the piece a press should pick up now, or null (none resting, or the holder
  // does not give one out, as a slot counting down).
  std::function<std::shared_ptr<VC_JigsawUnitDrag>()> Target;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  bool WantsUpdate() const override { return false; }

 private:
  // The drag this holder handed on, and the finger it belongs to.
  std::weak_ptr<VC_JigsawUnitDrag> m_Dragging;
  int m_PointerId = 0;
};
