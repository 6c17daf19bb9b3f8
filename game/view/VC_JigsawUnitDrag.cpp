#include "game/view/VC_JigsawUnitDrag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Camera.h"

void VC_JigsawUnitDrag::OnCreated() {
  Orv_UIMonoViewComponent::OnCreated();
  if (transform()) m_OriginQua = m_TargetQua = transform()->localEulerAngles();
}

bool VC_JigsawUnitDrag::Accepts(const engine::PointerEventData& e) const {
  return m_EnableDrag && e.pressEventCamera() != nullptr && transform() != nullptr;
}

bool VC_JigsawUnitDrag::HeldBy(const engine::PointerEventData& e) const {
  return m_StartDrag && e.pointerId == m_PointerId && s_Held.Get().get() == this;
}

bool VC_JigsawUnitDrag::AnyDragging() {
  auto held = s_Held.Get();
  if (!held) return false;
  auto* drag = static_cast<VC_JigsawUnitDrag*>(held.get());
  // The hold lasts only while the input system still drags this piece with that pointer
  // (itself or a slot around it that hands its drags on): a pointer forgotten without a
  // release, or a piece switched off mid-drag, frees it.
  const engine::PointerEventData* p = engine::EventSystem::Instance().GetPointer(drag->m_PointerId);
  bool live = drag->m_StartDrag && p && p->dragging && p->pointerDrag;
  if (live) {
    engine::GameObject* o = drag->gameObject();
    while (o && o != p->pointerDrag.get()) o = o->ParentObject();
    live = o != nullptr;
  }
  if (!live) drag->Release();
  return live;
}

void VC_JigsawUnitDrag::Release() {
  m_StartDrag = false;
  if (s_Held.Get().get() == this) s_Held.Reset();
}

void VC_JigsawUnitDrag::OnDisable() {
  Release();
  Orv_UIMonoViewComponent::OnDisable();
}

void VC_JigsawUnitDrag::OnDestroy() {
  Release();
  Orv_UIMonoViewComponent::OnDestroy();
}

engine::Vec3 VC_JigsawUnitDrag::PointerWorld(const engine::PointerEventData& e) const {
  engine::Camera* cam = e.pressEventCamera();
  const engine::Vec3 own = cam->WorldToScreenPoint(transform()->position());
  return cam->ScreenToWorldPoint({e.position.x, e.position.y, own.z});
}

void VC_JigsawUnitDrag::OnBeginDrag(engine::PointerEventData& e) {
  if (!Accepts(e) || AnyDragging()) return;
  m_StartDrag = true;
  m_PointerId = e.pointerId;
  s_Held = std::static_pointer_cast<engine::Component>(shared_from_this());
  m_PrePos = PointerWorld(e);
  if (OnBeginDragAction) OnBeginDragAction(e);
}

void VC_JigsawUnitDrag::OnDrag(engine::PointerEventData& e) {
  if (!Accepts(e) || !HeldBy(e)) return;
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
  if (!HeldBy(e)) return;
  // A drag switched off meanwhile lets go of the hold without reporting the end.
  const bool accepted = Accepts(e);
  Release();
  if (accepted && OnEndDragAction) OnEndDragAction(e);
}
