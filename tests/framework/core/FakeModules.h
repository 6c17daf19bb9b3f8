#pragma once
// Test doubles of modules from the layers above the framework core.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/Orv.h"

namespace Orv_Runtime {

// Test double of the object asset module: loads complete when the test delivers them.
class FakeGobj : public IOrv_Mod_Gobj {
 public:
  static inline FakeGobj* Current = nullptr;
  FakeGobj() { Current = this; }
  ~FakeGobj() override { Current = nullptr; }
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  void GetObjAsset(const std::string&, Orv_GameObjectCallback) override {}
  engine::GameObjectPtr GetAssetInstanceSync(const std::string&) override { return nullptr; }
  engine::Async<engine::GameObjectPtr> GetAssetInstance(const std::string& key,
                                                        Orv_GameObjectCallback cb) override {
    m_Pending.push_back({key, std::move(cb)});
    return {};
  }
  void RecycleSceneObject(const engine::GameObjectPtr& obj) override { m_Recycled.push_back(obj); }
  void ReleaseAssetInstance(const engine::GameObjectPtr& obj) override {
    m_Released.push_back(obj);
    engine::GameObject::Destroy(obj.get());
  }
  void ReleaseAsset(const std::string&) override {}
  void ClearAllCache(const std::map<std::string, bool>&) override {}
  bool HasCache(const std::string&) override { return false; }

  void DeliverAll(bool succeed = true) {
    auto pending = std::move(m_Pending);
    m_Pending.clear();
    for (auto& [key, cb] : pending) cb(succeed ? engine::GameObject::Create(key) : nullptr);
  }
  std::vector<std::pair<std::string, Orv_GameObjectCallback>> m_Pending;
  std::vector<engine::GameObjectPtr> m_Released, m_Recycled;
};

// Test double of the UI module's layer queries.
class FakeUI : public IOrv_Mod_UI {
 public:
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  engine::Camera* GetCamera(Orv_UILayerNames) override { return nullptr; }
  int GetSortingOrder(Orv_UILayerNames name) override { return static_cast<int>(name) * 1000; }
  Orv_UILayer* GetLayer(Orv_UILayerNames) override { return nullptr; }
  float GetKeep2DShowAt3DCameraScale(Orv_UILayerNames name, float z) override {
    return name == Orv_UILayerNames::Effect ? 1.f : z / 100.f;
  }
  void OpenPanel(const Orv_Type&, Orv_UIPanelGroupName, Orv_UIViewContainer*, const Orv_Args&) override {}
  std::shared_ptr<Orv_UIPanel> GetPanelByName(std::string_view) override { return nullptr; }
  void ClosePanel(int) override {}
  void ClosePanelByGroup(Orv_UIPanelGroupName) override {}
  void DestroyPanel(int) override {}
  void DestroyPanelByGroup(Orv_UIPanelGroupName) override {}
  std::shared_ptr<Orv_UIPanel> GetPanel(const Orv_Type&) override { return nullptr; }
  void ClosePanel(const Orv_Type&) override {}
  void DestroyPanel(const Orv_Type&) override {}
  engine::Transform* GetLayerTransform(Orv_UILayerNames name) override {
    auto& obj = m_Layers[static_cast<int>(name)];
    if (!obj) {
      obj = engine::GameObject::Create("Layer");
      obj->transform()->SetPosition(engine::Vec3(0, 0, static_cast<float>(name) * 100));
    }
    return obj->transform();
  }
  std::map<int, engine::GameObjectPtr> m_Layers;
};

}  // namespace Orv_Runtime
