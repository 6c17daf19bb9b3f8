#pragma once
// Placed beside a button's image in content: shows the pressed sprite while a pointer
// holds the button down, and the normal sprite again on release.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace Orv_Runtime {
class Orv_UIImage;
}

class MC_PressedSprite : public engine::Cloneable<MC_PressedSprite>,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  MC_PressedSprite() = default;
  MC_PressedSprite(const MC_PressedSprite& o)
      : Cloneable(o), NormalSprite(o.NormalSprite), PressedSprite(o.PressedSprite) {}

  std::string NormalSprite;
  std::string PressedSprite;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  bool IsPressed() const { return m_Pressed; }
  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Show(bool pressed);
  std::shared_ptr<Orv_Runtime::Orv_UIImage> m_Image;
  bool m_Pressed = false;
};
