#pragma once
// The frame's presentation pass: canvas placement and scaling, layout, then one draw list
// of canvas groups and renderers, sorted by camera depth and sorting order (overlay
// canvases last), drawn through the DrawBatcher. The same list, top-first, is what
// graphic raycasts walk.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawBatcher.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Camera;
class Graphic;
class Renderer;

class UISystem {
 public:
  static UISystem& Instance();

  // Scalers, root canvas placement and layout groups (LateUpdate phase).
  void Prepare();
  // Builds the draw list from the current hierarchy.
  void Collect();
  // Draws the collected list to the application's renderer (or nowhere when there is none).
  void Draw();
  // Prepare + Collect + Draw: one frame's picture.
  void RenderFrame();
  // Prepare + Collect without drawing: objects made or moved since the last frame become
  // hittable now (hit tests otherwise use the last drawn frame's order).
  void Refresh();

  struct HitCandidate {
    Graphic* graphic;
    Canvas* canvas;  // the graphic's own (nearest) canvas
    Camera* camera;
    int sortingOrder;
    int depth;
    float cameraDepth;
  };
  // Graphics of the last collected frame, top-most first. Entries may have died since:
  // check Alive() before use.
  const std::vector<HitCandidate>& HitOrder() const { return m_HitOrder; }
  bool Alive(size_t hitIndex) const;
  uint64_t CollectCount() const { return m_CollectCount; }

 private:
  struct Item {
    Graphic* graphic;
    std::weak_ptr<Component> ref;
    Rect clip;
    bool clipValid;
  };
  struct Group {
    Canvas* canvas = nullptr;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    bool overlay = false;
    float cameraDepth = 0;
    int order = 0;
    int seq = 0;
    size_t first = 0, count = 0;
  };
  struct Pending {
    Canvas* canvas;
    Rect clip;
    bool clipValid;
  };
  void CollectCanvas(Canvas* cv, Rect clip, bool clipValid);
  void Visit(GameObject* obj, Canvas* groupCanvas, Rect clip, bool clipValid, bool isRoot);

  std::vector<Item> m_Items;
  std::vector<Group> m_Groups;
  std::vector<Pending> m_Pending;
  std::vector<size_t> m_Order;  // group indices in draw order
  std::vector<HitCandidate> m_HitOrder;
  std::vector<std::weak_ptr<Component>> m_HitRefs;
  uint64_t m_CollectCount = 0;
};

}  // namespace engine
