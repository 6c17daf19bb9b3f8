/*
 * Wraps an engine button and an engine slider found on the root object, and keeps handles to the
 * listeners it adds. A button press passes TakesPresses before the click sound or a caller's
 * handler runs. The slider can carry one listener of its own that pulls values back into the
 * allowed sub-range. The lambdas hold the component weakly, so a listener left on the engine
 * object does not keep it alive.
 */
#include "framework/ui/Orv_UIButton.h"

#include <algorithm>
#include <any>

#include "framework/core/Orv.h"
#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {

void Orv_UIButton::OnCreated() {
  Orv_UIViewComponent::OnCreated();
  m_ActionLink.clear();
  if (engine::Transform* root = Root()) m_Button = root->gameObject()->GetComponent<engine::Button>();
  if (!Args().empty()) {
    const auto* path = std::any_cast<std::string>(&Args()[0]);
    // The pointer form of any_cast yields null unless the argument holds exactly a std::string; a
    // string literal stored as const char* therefore gives no label.
    if (path) m_TextLabel = GetViewComponent<Orv_UITextmesh>(*path, {});
  }
}

void Orv_UIButton::Dispose() {
  Orv_UIViewComponent::Dispose();
  RemoveAllListener();
}

void Orv_UIButton::SetButtonEnable(bool enable) {
  if (auto b = m_Button.Get()) b->SetInteractable(enable);
}

bool Orv_UIButton::GetButtonEnable() const {
  auto b = m_Button.Get();
  return b && b->interactable();
}

// Returns 0 when there is no button, a value RemoveListener ignores. The first call registers two
// listeners, sound and handler, so ListenerCount is then 2.
int Orv_UIButton::AddListener(Call call) {
  auto button = m_Button.Get();
  if (!button) return 0;
  // The sound is added when it has no handle or its handle is no longer in the list, and always
  // ahead of the caller's handler.
  if (m_ClickSoundHandle == 0 ||
      std::find(m_ActionLink.begin(), m_ActionLink.end(), m_ClickSoundHandle) == m_ActionLink.end()) {
    std::weak_ptr<Orv_Entity> weak = weak_from_this();
    m_ClickSoundHandle = button->onClick.AddListener([weak] {
      auto self = std::static_pointer_cast<Orv_UIButton>(weak.lock());
      if (self && self->TakesPresses()) self->ClickSound();
    });
    m_ActionLink.push_back(m_ClickSoundHandle);
  }
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  const int handle = button->onClick.AddListener([weak, call = std::move(call)] {
    auto self = std::static_pointer_cast<Orv_UIButton>(weak.lock());
    if (self && !self->TakesPresses()) return;
    if (call) call();
  });
  m_ActionLink.push_back(handle);
  return handle;
}

void Orv_UIButton::RemoveListener(int handle) {
  if (handle == 0 || handle == m_ClickSoundHandle) return;  // the click sound stays
  if (auto button = m_Button.Get()) button->onClick.RemoveListener(handle);
  std::erase(m_ActionLink, handle);
}

void Orv_UIButton::RemoveAllListener() {
  if (auto button = m_Button.Get()) button->onClick.RemoveAllListeners();
  m_ActionLink.clear();
  // Resetting the handle makes the next AddListener register the click sound first again.
  m_ClickSoundHandle = 0;
}

// Walks up the holders, and the nearest panel decides. A button held by no panel always takes
// presses.
bool Orv_UIButton::TakesPresses() {
  for (IOrv_Component* h = Holder(); h; h = h->Holder())
    if (auto* panel = dynamic_cast<Orv_UIPanel*>(h)) return panel->TakesPresses();
  return true;
}

void Orv_UIButton::ClickSound() {
  if (Orv::Sound) Orv::Sound->PlayAudio(ClickSoundKey);
}

void Orv_UIButton::SetI18nKey(const std::string& key) {
  if (m_TextLabel) m_TextLabel->SetI18nKey(key);
}

void Orv_UISlider::OnCreated() {
  Orv_UIViewComponent::OnCreated();
  if (engine::Transform* root = Root()) m_Slider = root->gameObject()->GetComponent<engine::Slider>();
}

void Orv_UISlider::Dispose() {
  Orv_UIViewComponent::Dispose();
  if (auto s = m_Slider.Get()) s->onValueChanged.RemoveAllListeners();
  m_LimitHandle = 0;
}

// Also resets the lower limit, so SetMinMaxLimit has to come after SetMin, SetMax or InitSlider to
// have an effect.
void Orv_UISlider::SetMin(float min) {
  m_Min = m_MinLimit = min;
  if (auto s = m_Slider.Get()) s->SetMinValue(min);
}

void Orv_UISlider::SetMax(float max) {
  m_Max = m_MaxLimit = max;
  if (auto s = m_Slider.Get()) s->SetMaxValue(max);
}

void Orv_UISlider::SetMinMax(float min, float max) {
  SetMin(min);
  SetMax(max);
}

void Orv_UISlider::SetWhole(bool whole) {
  if (auto s = m_Slider.Get()) s->SetWholeNumbers(whole);
}

void Orv_UISlider::InitSlider(float min, float max, bool whole) {
  SetMinMax(min, max);
  SetWhole(whole);
}

void Orv_UISlider::SetValue(float val) {
  auto s = m_Slider.Get();
  if (!s) return;
  // Listeners below get the value read back from the slider, which may differ from val.
  s->SetValue(val);
  // Listeners hear of every SetValue, also one that changed nothing.
  s->onValueChanged.Invoke(s->value());
}

float Orv_UISlider::GetValue() const {
  auto s = m_Slider.Get();
  return s ? s->value() : 0.f;
}

void Orv_UISlider::SetMinMaxLimit(float minLimit, float maxLimit) {
  m_MinLimit = minLimit;
  m_MaxLimit = maxLimit;
  auto s = m_Slider.Get();
  if (!s) return;
  // The old limit listener goes first, so repeated calls leave just one.
  if (m_LimitHandle) s->onValueChanged.RemoveListener(m_LimitHandle);
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  m_LimitHandle = s->onValueChanged.AddListener([weak](float v) {
    if (auto self = std::static_pointer_cast<Orv_UISlider>(weak.lock())) self->OnLimitValueChange(v);
  });
}

int Orv_UISlider::AddValueChangeListener(ValueAction action) {
  auto s = m_Slider.Get();
  return s ? s->onValueChanged.AddListener(std::move(action)) : 0;
}

void Orv_UISlider::RemoveValueChangeListener(int handle) {
  if (auto s = m_Slider.Get()) s->onValueChanged.RemoveListener(handle);
}

// With range 0 to 10 and limits 2 to 8, a value of 1 becomes 2 and 9 becomes 8, while 0 and 10
// stay. The range ends are those last given to SetMin and SetMax, 0 and 1 at first, and are not
// read from the slider.
void Orv_UISlider::OnLimitValueChange(float val) {
  if (val == m_Min || val == m_Max) return;  // the range ends are exempt
  auto s = m_Slider.Get();
  if (!s) return;
  if (val < m_MinLimit)
    s->SetValue(m_MinLimit);
  else if (val > m_MaxLimit)
    s->SetValue(m_MaxLimit);
}

}  // namespace Orv_Runtime
