/*
 * Turns raw pointer events into clicks, long presses and double clicks, and drags an object along
 * with the pointer. A press starts the long-press timer; release, exit or click gives it back, and
 * if it fires first it sets a flag that makes the click handler return early. Double clicks are
 * counted inside a window opened by the first click. Timer callbacks hold weak references, so a
 * pending timer does not keep its component alive.
 */
#include "framework/ui/Orv_UIPointClick.h"

#include <cmath>

#include "engine/ui/Camera.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Timer.h"

namespace Orv_Runtime {

namespace {
// Nulling the caller's pointer along with the return keeps a pooled timer from being returned
// twice or touched after reuse.
void GiveBack(std::shared_ptr<Orv_Timer>& timer) {
  if (timer) timer->BackPool();
  timer = nullptr;
}
}  // namespace

void Orv_UIPointClick::OnPointerDown(engine::PointerEventData& eventData) {
  if (OnClickDown) OnClickDown(eventData);
  if (OnLongPress) StartLongTimePressCheck();
  // Each press starts unflagged; otherwise one long press would swallow the clicks of later
  // presses too.
  m_IsInvokeLongTime = false;
}

void Orv_UIPointClick::StartLongTimePressCheck() {
  GiveBack(m_LongPressInvokeTimer);
  std::weak_ptr<engine::Component> weak = weak_from_this();
  m_LongPressInvokeTimer = Orv::Timer->GetTimer(
      m_LongPressInvokeTime, true,
      [weak] {
        auto self = std::static_pointer_cast<Orv_UIPointClick>(weak.lock());
        // The component can be destroyed while something still holds it, so a successful lock is
        // not enough.
        if (!self || self->IsDestroyed()) return;
        // The fired one-shot goes back to its pool by itself.
        self->m_LongPressInvokeTimer = nullptr;
        self->LongTimePress();
      },
      true);
  m_LongPressInvokeTimer->Start();
}

void Orv_UIPointClick::LongTimePress() {
  // The handler may have been removed while the timer ran; the flag then stays clear and the click
  // goes through.
  if (!OnLongPress) return;
  m_IsInvokeLongTime = true;
  OnLongPress();
}

void Orv_UIPointClick::StopLongTimePressCheck() { GiveBack(m_LongPressInvokeTimer); }

void Orv_UIPointClick::OnPointerUp(engine::PointerEventData& eventData) {
  if (OnClickUp) OnClickUp(eventData);
  if (OnLongPress) StopLongTimePressCheck();
}

// Leaving the element cancels the long press, and coming back does not restart it before the next
// press.
void Orv_UIPointClick::OnPointerExit(engine::PointerEventData&) {
  if (OnLongPress) StopLongTimePressCheck();
}

// OnClick runs for both clicks of a double click. Clicks at 0 and 0.3 s give OnClick, then
// OnDoubleClick and OnClick. With the second at 0.6 s, the window has expired at 0.5 s, so that
// click opens a new one.
void Orv_UIPointClick::OnPointerClick(engine::PointerEventData& eventData) {
  if (m_IsInvokeLongTime) return;  // the long press of this press already fired
  if (OnDoubleClick) {
    if (!m_DoubleClickTimer) {
      std::weak_ptr<engine::Component> weak = weak_from_this();
      m_DoubleClickTimer = Orv::Timer->GetTimer(
          DoubleClickWindow, true,
          [weak] {
            auto self = std::static_pointer_cast<Orv_UIPointClick>(weak.lock());
            if (!self) return;
            self->m_DoubleClickTime = 0;
            self->m_DoubleClickTimer = nullptr;
          },
          true);
      m_DoubleClickTimer->Start();
    }
    ++m_DoubleClickTime;
    if (m_DoubleClickTime > 1) {
      // Count and timer are reset together before the callback, so a third click starts a fresh
      // pair.
      m_DoubleClickTime = 0;
      GiveBack(m_DoubleClickTimer);
      OnDoubleClick();
    }
  }
  if (OnClick) {
    if (Orv::Sound) Orv::Sound->PlayAudio(ClickSoundKey);
    OnClick(eventData);
  }
  if (OnLongPress) StopLongTimePressCheck();
}

void Orv_UIPointClick::OnDestroy() {
  GiveBack(m_LongPressInvokeTimer);
  GiveBack(m_DoubleClickTimer);
  Orv_UIMonoViewComponent::OnDestroy();
}

void Orv_UIDrag::OnCreated() {
  Orv_UIMonoViewComponent::OnCreated();
  if (engine::Transform* root = Root()) m_OriginQua = m_TargetQua = root->localEulerAngles();
}

engine::Vec3 Orv_UIDrag::PointerWorld(engine::PointerEventData& eventData) {
  engine::Transform* t = transform();
  engine::Camera* camera = eventData.pressEventCamera();
  // Without a camera the screen position itself serves as the world point, with the object's own
  // z.
  if (!camera || !t) return {eventData.position.x, eventData.position.y, t ? t->position().z : 0.f};
  const float depth = camera->WorldToScreenPoint(t->position()).z;
  return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, depth});
}

void Orv_UIDrag::OnBeginDrag(engine::PointerEventData& eventData) {
  m_StartDrag = true;
  m_PrePos = PointerWorld(eventData);
}

void Orv_UIDrag::OnDrag(engine::PointerEventData& eventData) {
  if (!m_StartDrag) return;
  engine::Vec3 point = PointerWorld(eventData);
  // Moving by the difference from the last point keeps the spot where the object was grabbed under
  // the pointer. From x 10 to x 13 the object shifts by 3, wherever its centre is.
  const float dx = point.x - m_PrePos.x, dy = point.y - m_PrePos.y, dz = point.z - m_PrePos.z;
  if (std::sqrt(dx * dx + dy * dy + dz * dz) <= 0.f) return;
  engine::Transform* t = transform();
  engine::Vec3 p = t->position();
  // Depth is left alone, so dragging does not change the object's z.
  t->SetPosition({p.x + dx, p.y + dy, p.z});
  m_PrePos = point;
}

void Orv_UIDrag::OnEndDrag(engine::PointerEventData&) { m_StartDrag = false; }

}  // namespace Orv_Runtime
