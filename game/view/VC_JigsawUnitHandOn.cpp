#include "game/view/VC_JigsawUnitHandOn.h"

#include "game/view/VC_JigsawUnitDrag.h"

void VC_JigsawUnitHandOn::OnBeginDrag(engine::PointerEventData& e) {
  auto drag = Target ? Target() : nullptr;
  if (!drag) return;
  // The piece itself decides (one drag at a time); its moves and release then follow.
  drag->OnBeginDrag(e);
  if (drag->m_StartDrag) m_Dragging = drag;
}

void VC_JigsawUnitHandOn::OnDrag(engine::PointerEventData& e) {
  if (auto drag = m_Dragging.lock()) drag->OnDrag(e);
}

void VC_JigsawUnitHandOn::OnEndDrag(engine::PointerEventData& e) {
  auto drag = m_Dragging.lock();
  m_Dragging.reset();
  if (drag) drag->OnEndDrag(e);
}
