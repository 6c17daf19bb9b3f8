#pragma once
// The note that a run's clock is waiting: a run starts with the board and the tray shown and
// the clock held, and the first piece picked up starts it, so that no second is lost while
// the player is still reading the screen.
#include <functional>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Orv_UIViewComponent.h"
#include "game/model/EventDefine.h"

class VC_ClockWait : public Orv_Runtime::Orv_UIViewContainer, public Orv_Runtime::IOrv_EventHandler {
 public:
  // The node below the game screen's root.
  static constexpr const char* kPath = "ClockWait";

  // Called once, at the first pick-up after Wait().
  std::function<void()> m_OnPickUp;

  ORV_EVENT_HANDLERS(VC_ClockWait,
                     ORV_EVENT_HANDLE(EventDefine::EventJigsawUnitPickUp, OnEventJigsawUnitPickUp))

  void OnCreated() override;
  void OnDisabled() override;
  void Dispose() override;
  void OnEventJigsawUnitPickUp(const Orv_Runtime::Orv_ObjectPtr& argv);

  // Shows the note and waits for a pick-up.
  void Wait();
  // Hides it without starting anything.
  void Stop();
  bool Waiting() const { return m_Waiting; }

 private:
  bool m_Waiting = false;
};
