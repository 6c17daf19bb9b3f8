/*
 * Hears the piece pick-up event from creation to disposal, but acts on it only after Wait(), until
 * a pick-up, Stop() or disabling clears the flag.
 */
#include "game/view/VC_ClockWait.h"

#include "framework/core/IOrv_Mod_Event.h"
#include "framework/core/Orv.h"

using namespace Orv_Runtime;

void VC_ClockWait::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  Orv::Event->Add(this);
}

void VC_ClockWait::OnDisabled() {
  Orv_UIViewContainer::OnDisabled();
  m_Waiting = false;
}

void VC_ClockWait::Dispose() {
  if (Orv::Event) Orv::Event->Remove(this);
  Orv_UIViewContainer::Dispose();
}

void VC_ClockWait::Wait() {
  m_Waiting = true;
  SetActive(true);
}

void VC_ClockWait::Stop() {
  m_Waiting = false;
  SetActive(false);
}

void VC_ClockWait::OnEventJigsawUnitPickUp(const Orv_ObjectPtr&) {
  if (!m_Waiting) return;
  // Stopped before the callback, so a callback that calls Wait() again is not undone.
  Stop();
  if (m_OnPickUp) m_OnPickUp();
}
