#pragma once
// The game screen's "Tap to continue" cover. When the application goes to the background
// during a run it shows at once and holds the framework's pause (countdown, slot refresh
// timers, tweens and sounds stand still), and keeps holding it after the application comes
// back, until the player taps it. It covers the whole screen above every dialog, so no
// other press gets through meanwhile.
#include <functional>
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/core/Orv_EventId.h"
#include "framework/core/Orv_Lifecycle.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace engine {
class Transform;
}
namespace Orv_Runtime {
class Orv_UITextmesh;
}

class VC_PauseOverlay : public Orv_Runtime::Orv_UIViewContainer, public Orv_Runtime::IOrv_EventHandler {
 public:
  // Builds the cover's objects, hidden, as the child "PauseOverlay" of `parent`; the screen
  // then takes the view of that child.
  static void Build(engine::Transform* parent);
  static constexpr const char* kName = "PauseOverlay";

  // Whether a run is going on: only then does going to the background pause it.
  std::function<bool()> m_InPlay;

  ORV_EVENT_HANDLERS(VC_PauseOverlay,
                     ORV_EVENT_HANDLE(Orv_Runtime::Orv_EventId::Of<Orv_Runtime::Orv_LifecycleEvent>(),
                                      OnLifecycleEvent))

  void OnCreated() override;
  void OnDisabled() override;
  void Dispose() override;
  void OnLifecycleEvent(const Orv_Runtime::Orv_ObjectPtr& data);

  // Shows the cover and holds the pause.
  void Pause();
  // The tap: hides the cover and lets the run go on.
  void Continue();
  bool IsShown() const { return m_Shown; }

  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_Text;

 private:
  bool m_Shown = false;
};
