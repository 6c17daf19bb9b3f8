/*
 * Tracks pointer state on interactive elements and turns it into a tint, a click event or a slider
 * value. The pointer handlers update the down and inside flags, then ApplyState picks one colour
 * and starts a fade on the target graphic. Slider values pass through Set, which limits, stores,
 * shows and then announces them; drags reach it as a normalized position.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"

namespace engine {

void ReportListenerError(const char* what) {
  Console::Error(std::string("UI event listener threw: ") + what);
}

// The down and inside flags are not copied, so a clone starts unpressed even if its source is
// held.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      transition(o.transition),
      colors(o.colors),
      m_Interactable(o.m_Interactable),
      m_Target(o.m_Target) {}

// Until this runs, the copy still refers to its source's graphic.
void Selectable::OnCloned(const CloneMap& map) { m_Target = map.Map(m_Target); }

void Selectable::Awake() {
  // A target set earlier wins; the graphic on the same object is only the fallback.
  if (!m_Target) m_Target = GetComponent<Graphic>();
}
void Selectable::OnEnable() { ApplyState(); }
void Selectable::OnDisable() {
  // Cleared so that a control enabled again later does not still look pressed or highlighted.
  m_Down = m_Inside = false;
  ApplyState();
}

void Selectable::SetInteractable(bool on) {
  m_Interactable = on;
  // The inside flag stays, so turning interaction back on under a resting pointer shows the
  // highlight at once.
  if (!on) m_Down = false;
  ApplyState();
}

bool Selectable::IsInteractable() const { return m_Interactable && IsActiveAndEnabled(); }

void Selectable::ApplyState() {
  Graphic* g = targetGraphic();
  if (!g || transition != Transition::ColorTint) return;
  // The order is the priority: a pressed control keeps its pressed colour even after the pointer
  // leaves it.
  Color c = !m_Interactable ? colors.disabledColor
            : m_Down        ? colors.pressedColor
            : m_Inside      ? colors.highlightedColor
                            : colors.normalColor;
  // Alpha is scaled too: a multiplier of 0.5 turns opaque white into half-transparent grey.
  c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
       c.a * colors.colorMultiplier};
  g->CrossFadeColor(c, colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  m_Down = true;
  ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
  // Unlike a press, a release is taken without an interactable check, so the flag is cleared in
  // any state.
  m_Down = false;
  ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  m_Inside = true;
  ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
  m_Inside = false;
  ApplyState();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  // Pointer clicks and clicks from code share this check.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

// onValueChanged is left out, so a cloned slider starts without listeners.
Slider::Slider(const Slider& o)
    : Cloneable(o),
      direction(o.direction),
      m_Min(o.m_Min),
      m_Max(o.m_Max),
      m_Value(o.m_Value),
      m_Whole(o.m_Whole),
      m_Fill(o.m_Fill),
      m_Handle(o.m_Handle) {}

void Slider::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  m_Fill = map.MapObject(m_Fill.Get());
  m_Handle = map.MapObject(m_Handle.Get());
}

void Slider::SetFillRect(Transform* t) {
  m_Fill = t ? t->gameObject()->shared_from_this() : nullptr;
  UpdateVisuals();
}
void Slider::SetHandleRect(Transform* t) {
  m_Handle = t ? t->gameObject()->shared_from_this() : nullptr;
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  m_Min = v;
  Set(m_Value, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  m_Max = v;
  Set(m_Value, true);
  // Set returns early when the value still fits, yet its relative position has moved: value 4 in 0
  // to 10 sits at 0.4, but at 0.5 once the maximum is 8.
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  m_Whole = on;
  Set(m_Value, true);
  UpdateVisuals();
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (m_Max == m_Min) return 0;
  return Clamp01((m_Value - m_Min) / (m_Max - m_Min));
}
void Slider::SetNormalizedValue(float n) { SetValue(Lerp(m_Min, m_Max, Clamp01(n))); }

void Slider::Set(float v, bool notify) {
  // Limits may be given in reverse, but std::clamp needs them in order.
  const float lo = std::min(m_Min, m_Max), hi = std::max(m_Min, m_Max);
  v = std::clamp(v, lo, hi);
  if (m_Whole) v = std::round(v);
  // Also ends the recursion when a listener sets the same value again.
  if (v == m_Value) return;
  m_Value = v;
  UpdateVisuals();
  // Comes last, so listeners see the new value and the updated visuals.
  if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (auto f = m_Fill.Get()) {
    Vec2 mn = f->transform()->anchorMin(), mx = f->transform()->anchorMax();
    float& a0 = axis ? mn.y : mn.x;
    float& a1 = axis ? mx.y : mx.x;
    // Reversed fills grow from the far end: at 0.3 the anchors span 0.7 to 1.
    if (reverse) {
      a0 = 1 - n;
      a1 = 1;
    } else {
      a0 = 0;
      a1 = n;
    }
    f->transform()->SetAnchors(mn, mx);
  }
  if (auto h = m_Handle.Get()) {
    Vec2 mn = h->transform()->anchorMin(), mx = h->transform()->anchorMax();
    const float p = reverse ? 1 - n : n;
    (axis ? mn.y : mn.x) = p;
    (axis ? mx.y : mx.x) = p;
    h->transform()->SetAnchors(mn, mx);
  }
}

// Inverts the whole local-to-screen transform, so a rotated or scaled slider still follows the
// pointer. On a track from -100 with width 200, local x 50 gives 0.75, or 0.25 when reversed.
void Slider::UpdateDrag(const PointerEventData& e) {
  // The slider's own rect is the track.
  Transform* area = transform();
  Vec2 local;
  Camera* cam = e.pressEventCamera();
  Affine2D toScreen = area->LocalToWorld();
  if (cam) toScreen = cam->WorldToScreenMatrix(area->position().z) * toScreen;
  if (toScreen.Determinant() == 0) return;
  local = toScreen.Inverse().Apply(e.position);
  const Rect r = area->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                     : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  n = Clamp01(n);
  SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base sets the pressed state first; the value then jumps to the pointer without waiting for
  // a drag.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateDrag(e);
}

}  // namespace engine
