#include "game/view/VC_JigsawUnitDrag.h"

#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"

void VC_JigsawUnitDrag::OnCreated() {
  Orv_UIMonoViewComponent::OnCreated();
  if (transform()) m_OriginQua = m_TargetQua = transform()->localEulerAngles();
}

bool VC_JigsawUnitDrag::Accepts(const engine::PointerEventData& e) const {
  return m_EnableDrag && e.pressEventCamera() != nullptr && transform() != nullptr;
}

engine::Vec3 VC_JigsawUnitDrag::PointerWorld(const engine::PointerEventData& e) const {
  engine::Camera* cam = e.pressEventCamera();
  const engine::Vec3 own = cam->WorldToScreenPoint(transform()->position());
  return cam->ScreenToWorldPoint({e.position.x, e.position.y, own.z});
}

void VC_JigsawUnitDrag::OnBeginDrag(engine::PointerEventData& e) {
  if (!Accepts(e)) return;
  m_StartDrag = true;
  m_PrePos = PointerWorld(e);
  if (OnBeginDragAction) OnBeginDragAction(e);
}

void VC_JigsawUnitDrag::OnDrag(engine::PointerEventData& e) {
  if (!Accepts(e) || !m_StartDrag) return;
  const engine::Vec3 p = PointerWorld(e);
  if (p.x != m_PrePos.x || p.y != m_PrePos.y) {
    engine::Vec3 pos = transform()->position();
    pos.x += p.x - m_PrePos.x;
    pos.y += p.y - m_PrePos.y;
    transform()->SetPosition(pos);
    m_PrePos = p;
  }
  if (OnDragAction) OnDragAction(e);
}

void VC_JigsawUnitDrag::OnEndDrag(engine::PointerEventData& e) {
  if (!Accepts(e)) return;
  m_StartDrag = false;
  if (OnEndDragAction) OnEndDragAction(e);
}
