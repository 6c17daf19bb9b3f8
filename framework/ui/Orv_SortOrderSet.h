#pragma once
// Lifts an element above the rest of its layer: gives the object (or a child) its own
// canvas sort order, one frame after the request so that a freshly instantiated object is
// fully set up, and sets renderer sort orders below it. Canvases and raycasters it had to
// add are recorded and removed again on disposal.
#include <map>
#include <string>

#include "engine/core/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_SortOrderSet : public Orv_UIMonoViewComponent {
 public:
  Orv_SortOrderSet() = default;
  Orv_SortOrderSet(const Orv_SortOrderSet& o)
      : Orv_UIMonoViewComponent(),
        DirSet(o.DirSet),
        m_UISortOrder(o.m_UISortOrder),
        m_RenderSortOrder(o.m_RenderSortOrder) {}
  std::shared_ptr<engine::Component> Clone() const override {
    return std::make_shared<Orv_SortOrderSet>(*this);
  }

  bool DirSet = false;
  int m_UISortOrder = 0;
  int m_RenderSortOrder = 0;

  // Completes (true) once the order is applied, one frame later.
  engine::Async<bool> SetUISortOrder(int order, bool raycast);
  engine::Async<bool> SetChildUISortOrder(int order, const std::string& childPath, bool raycast);
  void SetRenderSortOrder(int order);
  void SetChildAllRenderSortOrder(int order, const std::string& childPath);
  void SetParticleSystemSortOrder(int order);
  void SetChildParticleSystemSortOrder(int order, const std::string& childPath);
  void SetSpriteRenderSortOrder(int order);
  void AddCanvasRecord(const std::string& path, const std::shared_ptr<engine::Canvas>& canvas);
  void AddGraphicRecord(const std::string& path, const std::shared_ptr<engine::GraphicRaycaster>& graphic);
  void Dispose() override;

  size_t AddedCanvasCount() const { return m_AddCanvasMap.size(); }
  size_t AddedRaycasterCount() const { return m_AddGraphics.size(); }
  bool WantsUpdate() const override { return false; }

 protected:
  void Start() override;

 private:
  engine::Task ApplyLater(int order, std::string childPath, bool raycast, bool own,
                          std::shared_ptr<engine::AsyncSource<bool>> done);
  void Apply(engine::GameObject* target, int order, const std::string& path, bool raycast);

  bool m_Disposed = false;
  std::map<std::string, engine::WeakRef<engine::Canvas>> m_AddCanvasMap;
  std::map<std::string, engine::WeakRef<engine::GraphicRaycaster>> m_AddGraphics;
};

}  // namespace Orv_Runtime
