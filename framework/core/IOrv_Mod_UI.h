#pragma once
#include <memory>
#include <string_view>

#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_Object.h"
#include "framework/core/Orv_Type.h"
#include "framework/core/Orv_UILayerNames.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Orv_Runtime {

class Orv_UILayer;
class Orv_UIPanel;
class Orv_UIViewContainer;

// Panels and UI layers. Panels are opened, closed and destroyed by class (or by code or
// group); there is at most one panel per class. Opening a panel that exists shows it again
// with the new arguments; opening one whose template is still loading does nothing more.
// A class that is not a panel, or has no template path, is refused with an error. The
// layer queries return null when the layer is not built (before Initialize built them).
class IOrv_Mod_UI : public IOrv_Module {
 public:
  virtual engine::Camera* GetCamera(Orv_UILayerNames layerName) = 0;
  virtual int GetSortingOrder(Orv_UILayerNames layerName) = 0;
  virtual Orv_UILayer* GetLayer(Orv_UILayerNames name) = 0;
  virtual float GetKeep2DShowAt3DCameraScale(Orv_UILayerNames name, float elementWorldZ) = 0;

  template <class T>
  void OpenPanel(Orv_UIPanelGroupName group, Orv_UIViewContainer* parent, const Orv_Args& args) {
    OpenPanel(Orv_Type::Of<T>(), group, parent, args);
  }
  template <class T>
  void OpenPanel(const Orv_Args& args = {}) {
    OpenPanel(Orv_Type::Of<T>(), Orv_UIPanelGroupName::None, nullptr, args);
  }
  template <class T>
  void OpenPanel(Orv_UIPanelGroupName group, const Orv_Args& args) {
    OpenPanel(Orv_Type::Of<T>(), group, nullptr, args);
  }
  template <class T>
  void OpenPanel(Orv_UIViewContainer* parent, const Orv_Args& args) {
    OpenPanel(Orv_Type::Of<T>(), Orv_UIPanelGroupName::None, parent, args);
  }
  virtual void OpenPanel(const Orv_Type& type, Orv_UIPanelGroupName group, Orv_UIViewContainer* parent,
                         const Orv_Args& args) = 0;

  template <class T>
  std::shared_ptr<T> GetPanel() {
    return std::dynamic_pointer_cast<T>(GetPanel(Orv_Type::Of<T>()));
  }
  virtual std::shared_ptr<Orv_UIPanel> GetPanelByName(std::string_view name) = 0;
  template <class T>
  void ClosePanel() {
    ClosePanel(Orv_Type::Of<T>());
  }
  virtual void ClosePanel(int code) = 0;
  virtual void ClosePanelByGroup(Orv_UIPanelGroupName groupName) = 0;
  template <class T>
  void DestroyPanel() {
    DestroyPanel(Orv_Type::Of<T>());
  }
  virtual void DestroyPanel(int code) = 0;
  virtual void DestroyPanelByGroup(Orv_UIPanelGroupName groupName) = 0;

  // By class, behind the generic forms above.
  virtual std::shared_ptr<Orv_UIPanel> GetPanel(const Orv_Type& type) = 0;
  virtual void ClosePanel(const Orv_Type& type) = 0;
  virtual void DestroyPanel(const Orv_Type& type) = 0;
  // The layer object's transform (null when the layer is not built), so that code below
  // the UI layer can place things at a layer's depth.
  virtual engine::Transform* GetLayerTransform(Orv_UILayerNames name) = 0;
};

}  // namespace Orv_Runtime
