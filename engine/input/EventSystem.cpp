/*
 * Turns SDL mouse and touch events into pointer events on scene objects. HandleSdlEvent converts
 * positions and queues entries during event dispatch; Process, hooked to the input phase, drains
 * the queue, and each entry updates its pointer's PointerEventData by a raycast and then calls the
 * handlers found up the hierarchy. A touch's data lives from its first processed entry to its up
 * or cancel, while the mouse's stays for hovering. Handlers may call Reset or queue more input, so
 * Process works on a swapped-out queue and puts off clearing the pointers. Polled and test input
 * share this state and queue.
 */
#include "engine/input/EventSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

void ReportHandlerError(const char* what) { Console::Error(std::string("pointer handler threw: ") + what); }

EventSystem& EventSystem::Instance() {
  static EventSystem s;
  return s;
}

namespace {
constexpr int kMouseId = -1;
Vec2 g_Mouse;
bool g_MouseButtons[3] = {false, false, false};
}  // namespace

void InstallInputSystem() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto& app = Application::Instance();
  app.AddEventHandler([](const SDL_Event& e) { EventSystem::Instance().HandleSdlEvent(e); });
  Lifecycle::AddListener([](LifecycleEvent e) {
    if (e == LifecycleEvent::WillEnterBackground) EventSystem::Instance().CancelAll();
  });
  app.AddHook(FramePhase::Input, [] { EventSystem::Instance().Process(); });
}

Vec2 EventSystem::WindowToScreen(float wx, float wy) {
  float lx = wx, ly = wy;
  if (SDL_Renderer* r = Application::Instance().renderer())
    SDL_RenderWindowToLogical(r, static_cast<int>(wx), static_cast<int>(wy), &lx, &ly);
  // Logical y runs down and screen y runs up: at a height of 1000, 200 becomes 800.
  return {lx, ScreenSize().y - ly};
}

Vec2 EventSystem::ScreenToWindow(Vec2 screen) {
  const float ly = ScreenSize().y - screen.y;
  int wx = static_cast<int>(screen.x), wy = static_cast<int>(ly);
  if (SDL_Renderer* r = Application::Instance().renderer())
    SDL_RenderLogicalToWindow(r, screen.x, ly, &wx, &wy);
  return {static_cast<float>(wx), static_cast<float>(wy)};
}

int EventSystem::TouchId(SDL_FingerID finger, bool create) {
  auto it = m_Fingers.find(finger);
  if (it != m_Fingers.end()) return it->second;
  // Unknown finger; differs from the mouse's -1, and HandleSdlEvent drops negative ids.
  if (!create) return -2;
  // Smallest id not in use, like a phone's finger ids.
  int id = 0;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, i] : m_Fingers)
      if (i == id) taken = true;
    // Leaves before ++id, so id is the free one: with 0 and 2 in use, 1 is returned.
    if (!taken) break;
  }
  m_Fingers[finger] = id;
  return id;
}

void EventSystem::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events under this id; the finger events below already
      // cover them.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      // Mouse events arrive in logical (design) coordinates already.
      const Vec2 p{static_cast<float>(e.button.x), ScreenSize().y - static_cast<float>(e.button.y)};
      g_Mouse = p;
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      g_MouseButtons[b] = e.type == SDL_MOUSEBUTTONDOWN;
      // Other buttons change only the polled state and never reach the handlers.
      if (b == 0)
        Enqueue(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, kMouseId, p);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      const Vec2 p{static_cast<float>(e.motion.x), ScreenSize().y - static_cast<float>(e.motion.y)};
      g_Mouse = p;
      Enqueue(PointerAction::Move, kMouseId, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, so they need its size; the design size
      // stands in without a window.
      int ww = kDesignWidth, wh = kDesignHeight;
      if (SDL_Window* w = Application::Instance().window()) SDL_GetWindowSize(w, &ww, &wh);
      const Vec2 p = WindowToScreen(e.tfinger.x * ww, e.tfinger.y * wh);
      const int id = TouchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      if (e.type == SDL_FINGERDOWN) Enqueue(PointerAction::Down, id, p);
      if (e.type == SDL_FINGERMOTION) Enqueue(PointerAction::Move, id, p);
      if (e.type == SDL_FINGERUP) {
        Enqueue(PointerAction::Up, id, p);
        // The id is free at once; a new touch may reuse it in the same frame, as the queued Up is
        // processed before that Down.
        m_Fingers.erase(e.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
}

void EventSystem::Enqueue(PointerAction action, int id, Vec2 pos) { m_Queue.push_back({action, id, pos}); }

PointerEventData* EventSystem::GetPointer(int id) {
  auto it = m_Pointers.find(id);
  return it == m_Pointers.end() ? nullptr : it->second.get();
}

void EventSystem::Reset() {
  m_Queue.clear();
  m_Fingers.clear();
  // A handler may reset while its pointer's data is in use: finish the event first.
  if (m_InProcess) {
    // Process then skips the remaining entries and clears the pointers itself.
    m_ResetPending = true;
    return;
  }
  m_Pointers.clear();
}

// Queues the endings at each pointer's last position; handlers hear of them in the next Process.
void EventSystem::CancelAll() {
  for (auto& [id, p] : m_Pointers)
    if (p->pointerPress || p->pointerDrag) Enqueue(PointerAction::Cancel, id, p->position);
  // Their fingers are gone: a late lift or move of them is not a new press.
  m_Fingers.clear();
}

void EventSystem::Process() {
  // Handlers may enqueue while the loop below runs; their entries go into the other buffer and
  // wait for the next call.
  m_Processing.swap(m_Queue);
  m_Queue.clear();
  m_InProcess = true;
  for (const Queued& q : m_Processing) {
    if (!enabled || m_ResetPending) break;
    auto& slot = m_Pointers[q.id];
    if (!slot) {
      slot = std::make_unique<PointerEventData>();
      slot->pointerId = q.id;
      slot->position = q.pos;
    }
    PointerEventData& p = *slot;
    p.Reset();
    switch (q.action) {
      case PointerAction::Down:
        OnDown(p, q.pos);
        break;
      case PointerAction::Move:
        OnMove(p, q.pos);
        break;
      case PointerAction::Up:
        OnUp(p, q.pos, false);
        break;
      case PointerAction::Cancel:
        OnUp(p, q.pos, true);
        break;
    }
    // A finished touch is forgotten; the mouse keeps hovering.
    if ((q.action == PointerAction::Up || q.action == PointerAction::Cancel) && q.id != kMouseId)
      m_Pointers.erase(q.id);
  }
  m_InProcess = false;
  m_Processing.clear();
  if (m_ResetPending) {
    m_ResetPending = false;
    m_Pointers.clear();
  }
}

namespace {
// Constant-initialized, so it is set before any raycaster can be enabled.
EventSystem::RaycastAllFn s_Raycaster = nullptr;
}  // namespace

void EventSystem::SetRaycaster(RaycastAllFn raycaster) { s_Raycaster = raycaster; }

void EventSystem::RaycastAll(Vec2 sp, std::vector<RaycastResult>& out) const {
  out.clear();
  if (s_Raycaster) s_Raycaster(sp, out);
}

bool EventSystem::IsPointerOverGameObject(int id) const {
  auto it = m_Pointers.find(id);
  return it != m_Pointers.end() && it->second->pointerEnter != nullptr;
}

void EventSystem::Raycast(PointerEventData& p) {
  RaycastAll(p.position, m_Hits);
  if (m_Hits.empty())
    p.pointerCurrentRaycast.Clear();
  else
    p.pointerCurrentRaycast = m_Hits.front();
}

namespace {
bool IsAncestorOrSelf(GameObject* a, GameObject* b) {
  for (GameObject* o = b; o; o = o->ParentObject())
    if (o == a) return true;
  return false;
}
// The nearest ancestor of a that also holds b, or null for separate trees, in which case both
// chains are exited and entered up to their roots.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* o = a; o; o = o->ParentObject())
    if (IsAncestorOrSelf(o, b)) return o;
  return nullptr;
}
}  // namespace

// Going from panel/a to panel/b exits a and enters b; panel, being common to both, hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& p, const std::shared_ptr<GameObject>& newEnter) {
  if (newEnter == p.pointerEnter) return;
  GameObject* common =
      (newEnter && p.pointerEnter) ? CommonRoot(p.pointerEnter.get(), newEnter.get()) : nullptr;
  // Exit from the old object up to (not including) the common ancestor.
  if (p.pointerEnter) {
    auto old = p.pointerEnter;
    for (GameObject* o = old.get(); o && o != common; o = o->ParentObject()) {
      ExecuteEvents::Execute<IPointerExitHandler>(o, p, &IPointerExitHandler::OnPointerExit);
      std::erase_if(p.hovered, [o](const std::shared_ptr<GameObject>& h) { return h.get() == o; });
    }
  }
  // Switched between the two loops, so exit handlers still see the old object and enter handlers
  // the new one.
  p.pointerEnter = newEnter;
  if (newEnter) {
    for (GameObject* o = newEnter.get(); o && o != common; o = o->ParentObject()) {
      p.hovered.push_back(o->shared_from_this());
      ExecuteEvents::Execute<IPointerEnterHandler>(o, p, &IPointerEnterHandler::OnPointerEnter);
    }
  }
}

void EventSystem::OnDown(PointerEventData& p, Vec2 pos) {
  p.delta = {0, 0};
  p.position = pos;
  p.pressPosition = pos;
  p.dragging = false;
  p.useDragThreshold = true;
  Raycast(p);
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  p.eligibleForClick = true;
  GameObject* hit = p.pointerCurrentRaycast.gameObject.get();
  HandleEnterExit(p, p.pointerCurrentRaycast.gameObject);
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, p, &IPointerDownHandler::OnPointerDown);
  // An object that handles clicks but not downs can still be the pressed one.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  const double now = Time::unscaledTime();
  // Mouse presses of one object at times 1.0, 1.2 and 1.6, each released there, count 1, 2, 1,
  // since a gap of 0.4 is too long.
  if (pressed && p.lastPress.get() == pressed && now - p.clickTime < 0.3)
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.clickTime = now;
  p.pointerPress = pressed ? pressed->shared_from_this() : nullptr;
  p.rawPointerPress = p.pointerCurrentRaycast.gameObject;
  // Looked up apart from the press, so a button may be pressed while a container around it takes
  // the drag.
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  p.pointerDrag = drag ? drag->shared_from_this() : nullptr;
  // The handler can clear useDragThreshold here to have the first move start the drag.
  if (drag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::OnMove(PointerEventData& p, Vec2 pos) {
  p.delta = pos - p.position;
  p.position = pos;
  Raycast(p);
  HandleEnterExit(p, p.pointerCurrentRaycast.gameObject);
  if (!p.pointerDrag) return;
  // A target being destroyed is let go without an end-drag call.
  if (p.pointerDrag->IsDestroying()) {
    p.pointerDrag.reset();
    p.dragging = false;
    return;
  }
  if (!p.dragging) {
    // Measured from the press point, so small moves add up: with a threshold of 10, three steps of
    // 4 in a line start the drag.
    const bool moved = !p.useDragThreshold || Vec2::Distance(p.pressPosition, pos) >= pixelDragThreshold;
    if (!moved) return;
    ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(), p, &IBeginDragHandler::OnBeginDrag);
    p.dragging = true;
  }
  if (p.pointerPress && p.pointerPress != p.pointerDrag) {
    // A drag that started on a pressed object cancels its click.
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p, &IPointerUpHandler::OnPointerUp);
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
  }
  // The move that starts a drag also delivers its first OnDrag; the target is tested again because
  // handlers can clear it through p.
  if (p.pointerDrag) ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), p, &IDragHandler::OnDrag);
}

void EventSystem::OnUp(PointerEventData& p, Vec2 pos, bool cancelled) {
  p.cancelled = cancelled;
  p.delta = pos - p.position;
  p.position = pos;
  Raycast(p);
  GameObject* hit = p.pointerCurrentRaycast.gameObject.get();
  if (p.pointerPress)
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p, &IPointerUpHandler::OnPointerUp);
  // A click needs the handler found under the release to be the object pressed, so sliding off
  // before letting go gives none.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  if (!cancelled && p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress.get(), p,
                                                 &IPointerClickHandler::OnPointerClick);
  } else if (!cancelled && p.pointerDrag && p.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, p, &IDropHandler::OnDrop);
  }
  p.eligibleForClick = false;
  // The next OnDown compares against this; after a drag took over the press it is null, and the
  // count starts again at 1.
  p.lastPress = p.pointerPress;
  p.pointerPress.reset();
  p.rawPointerPress.reset();
  // Comes after the drop and before cancelled is reset, which the handler may read.
  if (p.pointerDrag && p.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), p, &IEndDragHandler::OnEndDrag);
  p.dragging = false;
  p.cancelled = false;
  p.pointerDrag.reset();
  // A finger that lifts leaves whatever it was over; the mouse keeps hovering.
  if (p.pointerId != kMouseId)
    HandleEnterExit(p, nullptr);
  else
    HandleEnterExit(p, p.pointerCurrentRaycast.gameObject);
  // Cleared last, so the handlers called above can still read where the press began.
  p.pointerPressRaycast.Clear();
}

// ---- test input ----

void TestInput::PointerDown(int id, Vec2 p) {
  // Enters at the queue, so p is already in screen space with y up, and SDL is not involved.
  EventSystem::Instance().Enqueue(EventSystem::PointerAction::Down, id, p);
}
void TestInput::PointerMove(int id, Vec2 p) {
  EventSystem::Instance().Enqueue(EventSystem::PointerAction::Move, id, p);
}
void TestInput::PointerUp(int id, Vec2 p) {
  EventSystem::Instance().Enqueue(EventSystem::PointerAction::Up, id, p);
}
Vec2 TestInput::FromDesign(Vec2 d) { return {d.x, ScreenSize().y - d.y}; }

// Takes the full way through SDL and HandleSdlEvent; x and y are logical coordinates with y down.
void TestInput::PushMouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.which = 0;
  if (SDL_Window* w = Application::Instance().window()) e.button.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&e);
}

void TestInput::PushMouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = 0;
  if (SDL_Window* w = Application::Instance().window()) e.motion.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&e);
}

void TestInput::PushTouch(Uint32 type, SDL_FingerID finger, float nx, float ny) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  e.tfinger.pressure = 1;
  SDL_PushEvent(&e);
}

// ---- polled state ----

Vec2 Input::mousePosition() { return g_Mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && g_MouseButtons[b]; }
// The mouse's -1 lies outside the range, so it is not counted; a new touch appears once Process
// has handled its first entry.
int Input::touchCount() {
  int n = 0;
  for (int id = 0; id < 32; ++id)
    if (EventSystem::Instance().GetPointer(id)) ++n;
  return n;
}
Input::Touch Input::GetTouch(int index) {
  int n = 0;
  for (int id = 0; id < 32; ++id)
    if (auto* p = EventSystem::Instance().GetPointer(id)) {
      // index counts live touches, not ids: with ids 0 and 2 down, index 1 returns id 2.
      if (n++ == index) return {id, p->position};
    }
  return {-1, {}};
}

}  // namespace engine
