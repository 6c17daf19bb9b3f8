#pragma once
// The way out of a stuck board on the game screen: the "New pieces" button with its price
// in seconds. It is dimmed while the run's clock cannot pay the price, and it swells and
// settles, again and again, while the board is stuck and the player can still pay.
#include <functional>
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {
class Orv_UIButton;
class Orv_UIImage;
class Orv_UITextmesh;
}  // namespace Orv_Runtime

class VC_NewPiecesButton : public Orv_Runtime::Orv_UIViewContainer, public Orv_Runtime::IOrv_EventHandler {
 public:
  // The node below the game screen's root.
  static constexpr const char* kPath = "NewPiecesBtn";

  std::function<void()> m_OnPress;

  ORV_EVENT_HANDLERS(VC_NewPiecesButton,
                     ORV_EVENT_HANDLE(Orv_Runtime::Orv_EventId::Of<Orv_Runtime::LanguageChangeEvent>(),
                                      OnLanguageChangeEvent))

  void OnCreated() override;
  void Dispose() override;
  void OnLanguageChangeEvent(const Orv_Runtime::Orv_ObjectPtr& argv);

  void SetAffordable(bool affordable);
  bool Affordable() const { return m_Affordable; }
  // Whether to draw the eye to it: the board is stuck and the price can be paid.
  void ShowStuck(bool stuck);
  bool ShowingStuck() const { return m_Stuck; }

  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_Button;
  std::shared_ptr<Orv_Runtime::Orv_UIImage> m_Image;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_Text;

 private:
  void ShowLabel();
  bool m_Affordable = true;
  bool m_Stuck = false;
};
