#pragma once
// The UI module: one UI camera and a fixed stack of layer canvases built from the build
// table, and the registry of panels opened, closed and destroyed by class.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/IOrv_Mod_UI.h"
#include "framework/ui/Orv_PanelCode.h"
#include "framework/ui/Orv_UIBuildConfig.h"
#include "framework/ui/Orv_UILayer.h"
#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {

class Orv_Mod_UI : public IOrv_Mod_UI {
 public:
  Orv_Mod_UI();
  engine::Task Initialize() override;
  // Lets the panels held back until their pictures arrive come into sight.
  void Running(float, float) override;

  engine::Camera* GetCamera(Orv_UILayerNames layerName) override;
  int GetSortingOrder(Orv_UILayerNames layerName) override;
  Orv_UILayer* GetLayer(Orv_UILayerNames name) override;
  float GetKeep2DShowAt3DCameraScale(Orv_UILayerNames name, float elementWorldZ) override;
  engine::Transform* GetLayerTransform(Orv_UILayerNames name) override;

  using IOrv_Mod_UI::ClosePanel;
  using IOrv_Mod_UI::DestroyPanel;
  using IOrv_Mod_UI::GetPanel;
  using IOrv_Mod_UI::OpenPanel;
  void OpenPanel(const Orv_Type& type, Orv_UIPanelGroupName group, Orv_UIViewContainer* parent,
                 const Orv_Args& args) override;
  std::shared_ptr<Orv_UIPanel> GetPanel(const Orv_Type& type) override;
  std::shared_ptr<Orv_UIPanel> GetPanelByName(std::string_view name) override;
  void ClosePanel(int code) override;
  void ClosePanel(const Orv_Type& type) override { ClosePanel(Orv_PanelCodeOf(type)); }
  void ClosePanelByGroup(Orv_UIPanelGroupName groupName) override;
  void DestroyPanel(int code) override;
  void DestroyPanel(const Orv_Type& type) override { DestroyPanel(Orv_PanelCodeOf(type)); }
  void DestroyPanelByGroup(Orv_UIPanelGroupName groupName) override;

  // Inspection for tools and tests.
  bool IsLoading(const Orv_Type& type) const;
  engine::GameObject* UIRoot(size_t buildIndex = 0) const;
  size_t PanelCount() const { return m_PanelOrder.size(); }

  void SetUIBuildConfigList(const std::vector<Orv_UIBuildConfig>& config);
  void UIBuild(const Orv_UIBuildConfig& config, int idx);

 private:
  std::shared_ptr<Orv_UIPanel> CreatePanel(const Orv_Type& type, int code);
  void SendPanelEvent(const std::shared_ptr<Orv_UIPanel>& panel, Orv_PanelState state);
  void OnTemplateArrived(const Orv_Type& type, int code, std::weak_ptr<Orv_UIPanel> weakPanel,
                         engine::WeakRef<engine::GameObject> parent, Orv_Args args,
                         engine::GameObjectPtr obj);
  std::shared_ptr<Orv_UIPanel> Find(int code) const;
  void Unregister(int code);

  std::unordered_map<int, bool> m_LoadingMap;
  std::unordered_map<Orv_UILayerNames, std::shared_ptr<Orv_UILayer>> m_Layers;
  std::unordered_map<int, std::shared_ptr<Orv_UIPanel>> m_Panels;
  std::map<std::string, std::shared_ptr<Orv_UIPanel>, std::less<>> m_PanelNames;
  // Registration order of the codes: the order the group operations walk.
  std::vector<int> m_PanelOrder;
  std::vector<engine::WeakRef<engine::GameObject>> m_UIRoots;
  std::shared_ptr<int> m_Life = std::make_shared<int>(0);
};

}  // namespace Orv_Runtime
