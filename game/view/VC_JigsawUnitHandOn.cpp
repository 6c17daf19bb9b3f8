#include "game/view/VC_JigsawUnitHandOn.h"

#include "game/view/VC_JigsawUnitDrag.h"

void VC_JigsawUnitHandOn::OnBeginDrag(engine::PointerEventData& e) {
  auto drag = Target ? Target() : nullptr;
  if (!drag) return;
  // The piece itself decides (one drag at a time): only a finger it took on is handed on,
  // so a finger it refused neither moves nor drops the drag another finger holds.
  drag->OnBeginDrag(e);
  if (!drag->HeldBy(e)) return;
  m_Dragging = drag;
  m_PointerId = e.pointerId;
}

void VC_JigsawUnitHandOn::OnDrag(engine::PointerEventData& e) {
  if (e.pointerId != m_PointerId) return;
  if (auto drag = m_Dragging.lock()) drag->OnDrag(e);
}

void VC_JigsawUnitHandOn::OnEndDrag(engine::PointerEventData& e) {
  if (e.pointerId != m_PointerId) return;
  auto drag = m_Dragging.lock();
  m_Dragging.reset();
  if (drag) drag->OnEndDrag(e);
}
