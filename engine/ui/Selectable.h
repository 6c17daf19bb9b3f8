#pragma once
// Interactive UI elements. A Selectable tints its target graphic by state (normal,
// highlighted, pressed, disabled); Button raises onClick on a click while interactable;
// Slider maps pointer presses and drags along its rect to a value between min and max.
#include "engine/core/WeakRef.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  Selectable() = default;
  Selectable(const Selectable& o);

  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool on);
  // Interactable and every parent allows interaction.
  bool IsInteractable() const;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Graphic* targetGraphic() const { return m_Target.Get().get(); }
  void SetTargetGraphic(const std::shared_ptr<Graphic>& g) { m_Target = g; }
  bool isPointerDown() const { return m_Down; }
  bool isPointerInside() const { return m_Inside; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnCloned(const CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ApplyState();

 private:
  bool m_Interactable = true;
  bool m_Down = false;
  bool m_Inside = false;
  WeakRef<Graphic> m_Target;
};

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks from code (keyboard, bots).
  void Press();
  // The listeners are not copied with the component (they capture their owners).
  Button() = default;
  Button(const Button& o) : Cloneable(o) {}
};

class Slider : public Cloneable<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Slider() = default;
  Slider(const Slider& o);

  UIEvent<float> onValueChanged;
  Direction direction = Direction::LeftToRight;

  float minValue() const { return m_Min; }
  void SetMinValue(float v);
  float maxValue() const { return m_Max; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return m_Whole; }
  void SetWholeNumbers(bool on);
  float value() const { return m_Value; }
  // Clamped (and rounded for whole numbers); listeners hear only real changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  // Fill rect: its anchors follow the value; handle rect: its anchor sits at the value.
  void SetFillRect(Transform* t);
  void SetHandleRect(Transform* t);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnCloned(const CloneMap& map) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  float m_Min = 0, m_Max = 1, m_Value = 0;
  bool m_Whole = false;
  WeakRef<GameObject> m_Fill, m_Handle;
};

}  // namespace engine
