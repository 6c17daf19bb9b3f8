#pragma once
// Turns pointer input into handler calls. Mouse and touch events from SDL, and events
// injected by tests and bots (TestInput), go through one queue that the Input phase drains
// in order. Per pointer: enter/exit as the top-most hit changes; down on the nearest
// down-handler up the hierarchy; begin-drag once the pointer moved dragThreshold units from
// the press; drag; up, click (when released over the pressed object without dragging),
// drop and end-drag. Each pointer has its own press and drag.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/SdlForward.h"
#include "engine/input/EventData.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class EventSystem {
 public:
  static EventSystem& Instance();

  // Screen units a pointer must travel before a drag begins.
  float pixelDragThreshold = 10;
  bool enabled = true;

  // Translates one SDL event (mouse or touch) into the queue.
  void HandleSdlEvent(const SDL_Event& e);
  enum class PointerAction { Down, Move, Up, Cancel };
  void Enqueue(PointerAction action, int pointerId, Vec2 screenPos);
  // Drains the queue now (the Input phase calls it).
  void Process();
  // Every hit under a screen point, top-most first.
  void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
  // What finds the hits under a point (the UI's graphic raycasters install it when the
  // first one is enabled; input knows nothing of the UI). Without one nothing is hit.
  using RaycastAllFn = void (*)(Vec2 screenPoint, std::vector<RaycastResult>& out);
  static void SetRaycaster(RaycastAllFn raycaster);
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The live data of a pointer, or null when it is not known.
  PointerEventData* GetPointer(int pointerId);
  // Forgets all pointers (tests, scene changes) without sending events.
  void Reset();
  // Ends every press and drag in progress as cancelled (up and end-drag, no click, no drop);
  // done when the application goes to the background, whose fingers never lift here.
  void CancelAll();

  // SDL window coordinates -> screen space (letterbox and y flip handled).
  static Vec2 WindowToScreen(float windowX, float windowY);
  // The other way: a screen point (bottom-left origin, design units) in window coordinates
  // (top-left origin), where a real pointer would have to be.
  static Vec2 ScreenToWindow(Vec2 screen);

 private:
  struct Queued {
    PointerAction action;
    int id;
    Vec2 pos;
  };
  void OnDown(PointerEventData& p, Vec2 pos);
  void OnMove(PointerEventData& p, Vec2 pos);
  void OnUp(PointerEventData& p, Vec2 pos, bool cancelled);
  void Raycast(PointerEventData& p);
  void HandleEnterExit(PointerEventData& p, const std::shared_ptr<GameObject>& newEnter);
  int TouchId(int64_t finger, bool create);  // SDL_FingerID

  std::vector<Queued> m_Queue;
  std::vector<Queued> m_Processing;
  std::map<int, std::unique_ptr<PointerEventData>> m_Pointers;
  std::map<int64_t, int> m_Fingers;  // SDL_FingerID -> pointer id
  mutable std::vector<RaycastResult> m_Hits;
  bool m_InProcess = false;
  bool m_ResetPending = false;
};

// Sends events to handlers of one interface.
class ExecuteEvents {
 public:
  template <class H>
  static bool Execute(GameObject* obj, PointerEventData& e, void (H::*fn)(PointerEventData&));
  // The nearest object from obj upwards that has a handler of H (null when none).
  template <class H>
  static GameObject* GetEventHandler(GameObject* obj);
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* obj, PointerEventData& e,
                                      void (H::*fn)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(obj);
    if (target) Execute<H>(target, e, fn);
    return target;
  }
  template <class H>
  static bool CanHandle(GameObject* obj);
};

// Drives the real input path from code: tests and bots.
class TestInput {
 public:
  // Screen space (design units, y up from the bottom).
  static void PointerDown(int pointerId, Vec2 screenPos);
  static void PointerMove(int pointerId, Vec2 screenPos);
  static void PointerUp(int pointerId, Vec2 screenPos);
  // Design coordinates as an image editor shows them (y down from the top).
  static Vec2 FromDesign(Vec2 designTopLeft);
  // SDL-level events in window pixels (converted like real ones).
  static void PushMouseButton(bool down, int windowX, int windowY);
  static void PushMouseMotion(int windowX, int windowY);
  static void PushTouch(uint32_t sdlEventType, int64_t finger, float normX, float normY);
};

// Polled pointer state, for code that reads input directly.
class Input {
 public:
  static Vec2 mousePosition();
  static bool GetMouseButton(int button);
  static int touchCount();
  struct Touch {
    int fingerId;
    Vec2 position;
  };
  static Touch GetTouch(int index);
};

}  // namespace engine

#include "engine/input/ExecuteEvents.inl"
