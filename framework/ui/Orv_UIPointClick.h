#pragma once
// Gestures on one element: click, down, up, long press (0.5 s by default, real time) and
// double click (two clicks inside 0.5 s). A long press swallows the click that ends it.
#include <functional>
#include <memory>

#include "engine/input/EventHandlers.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_Timer;

class Orv_UIPointClick : public Orv_UIMonoViewComponent,
                         public engine::IPointerClickHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
 public:
  using PointerAction = std::function<void(engine::PointerEventData&)>;
  PointerAction OnClick;
  PointerAction OnClickDown;
  PointerAction OnClickUp;
  std::function<void()> OnLongPress;
  std::function<void()> OnDoubleClick;
  float m_LongPressInvokeTime = 0.5f;

  static constexpr float DoubleClickWindow = 0.5f;
  static constexpr const char* ClickSoundKey = "Common/Audio/click.mp3";

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void StartLongTimePressCheck();
  void LongTimePress();
  void StopLongTimePressCheck();

  bool WantsUpdate() const override { return false; }
  int DoubleClickCount() const { return m_DoubleClickTime; }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<Orv_Timer> m_LongPressInvokeTimer;
  bool m_IsInvokeLongTime = false;
  int m_DoubleClickTime = 0;
  std::shared_ptr<Orv_Timer> m_DoubleClickTimer;
};

// Moves its object with the pointer in the plane of the screen.
class Orv_UIDrag : public Orv_UIMonoViewComponent,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  void OnCreated() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  bool IsDragging() const { return m_StartDrag; }
  bool WantsUpdate() const override { return false; }

 private:
  // The pointer's screen position as a world point at the object's own depth.
  engine::Vec3 PointerWorld(engine::PointerEventData& eventData);

  bool m_StartDrag = false;
  engine::Vec3 m_PrePos;
  engine::Vec3 m_OriginQua;
  engine::Vec3 m_TargetQua;
};

}  // namespace Orv_Runtime
