#pragma once
// Pointer event data handed to the handlers: one per pointer (the mouse is -1, touches
// count from 0 in the order fingers went down). Positions are in screen space (design
// units, y up).
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Camera;
class Graphic;

struct RaycastResult {
  std::shared_ptr<GameObject> gameObject;
  Graphic* graphic = nullptr;
  Camera* eventCamera = nullptr;  // null for overlay canvases
  int sortingOrder = 0;
  int depth = 0;
  int index = 0;  // 0 = top-most
  Vec2 screenPosition;
  Vec3 worldPosition;
  bool isValid() const { return gameObject != nullptr; }
  void Clear() { *this = RaycastResult{}; }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
 public:
  int pointerId = -1;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  double clickTime = 0;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool dragging = false;
  // The press ended without a release: the system took the pointer away (the application
  // went to the background). Set for the up and end-drag of that ending.
  bool cancelled = false;
  bool used = false;
  InputButton button = InputButton::Left;

  std::shared_ptr<GameObject> pointerEnter;
  std::shared_ptr<GameObject> pointerPress;
  std::shared_ptr<GameObject> rawPointerPress;
  std::shared_ptr<GameObject> lastPress;
  std::shared_ptr<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<std::shared_ptr<GameObject>> hovered;

  // The camera of the press's raycast (null for overlay canvases or no press).
  Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }
  Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
  // Whether a press happened on something (a press camera exists for camera canvases).
  bool HasPress() const { return pointerPressRaycast.isValid(); }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  void Use() { used = true; }
  void Reset() { used = false; }
};

}  // namespace engine
