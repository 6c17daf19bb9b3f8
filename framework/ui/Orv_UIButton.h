#pragma once
// A button whose listeners are added through this component. The click sound is always the
// first listener, added once, so it plays once per click and before the caller's handlers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_UIButton : public Orv_UIViewComponent {
 public:
  using Call = std::function<void()>;
  static constexpr const char* ClickSoundKey = "Common/Audio/click.mp3";

  // Args[0], when given, is the path of the label text below the button.
  void OnCreated() override;
  void Dispose() override;
  engine::Button* Target() const { return m_Button.Get().get(); }

  void SetButtonEnable(bool enable);
  bool GetButtonEnable() const;
  // Returns the listener's handle for RemoveListener.
  int AddListener(Call call);
  void RemoveListener(int handle);
  void RemoveAllListener();
  void ClickSound();
  // False while the panel that holds the button is still opening (a press then is ignored).
  bool TakesPresses();
  void SetI18nKey(const std::string& key);

  size_t ListenerCount() const { return m_ActionLink.size(); }
  const std::shared_ptr<Orv_UITextmesh>& TextLabel() const { return m_TextLabel; }

 private:
  engine::WeakRef<engine::Button> m_Button;
  // Handles of the listeners added here, the click sound's first.
  std::vector<int> m_ActionLink;
  int m_ClickSoundHandle = 0;
  std::shared_ptr<Orv_UITextmesh> m_TextLabel;
};

// A slider with an optional allowed sub-range: values outside [minLimit, maxLimit] snap back
// to the nearest limit, except the range ends themselves.
class Orv_UISlider : public Orv_UIViewComponent {
 public:
  using ValueAction = std::function<void(float)>;

  void OnCreated() override;
  void Dispose() override;
  engine::Slider* Target() const { return m_Slider.Get().get(); }

  void InitSlider(float min, float max, bool whole);
  void SetValue(float val);
  float GetValue() const;
  void SetMinMax(float min, float max);
  void SetMin(float min);
  void SetMax(float max);
  void SetWhole(bool whole);
  void SetMinMaxLimit(float minLimit, float maxLimit);
  int AddValueChangeListener(ValueAction action);
  void RemoveValueChangeListener(int handle);
  void OnLimitValueChange(float val);

 private:
  engine::WeakRef<engine::Slider> m_Slider;
  float m_Min = 0, m_Max = 1;
  float m_MinLimit = 0, m_MaxLimit = 1;
  int m_LimitHandle = 0;
};

}  // namespace Orv_Runtime
