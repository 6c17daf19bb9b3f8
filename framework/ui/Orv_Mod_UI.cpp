/*
 * Builds the UI roots, cameras and layers from the build configs, then opens, hides and destroys
 * panels on them. A panel is registered under its type's code before its template loads; the
 * instance arrives in OnTemplateArrived, which attaches and shows it. Closing keeps the panel and
 * its Root, so the next OpenPanel just shows it again, whereas destroying takes it out of the
 * registry. Initialize must run before a panel is opened without a parent container, because the
 * layers come from there.
 */
#include "framework/ui/Orv_Mod_UI.h"

#include <typeindex>

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

Orv_Mod_UI::Orv_Mod_UI() { m_Layers.reserve(20); }

engine::Task Orv_Mod_UI::Initialize() {
  SetUIBuildConfigList(Orv_UIBuildConfigHelp::GetUIBuildConfigList());
  co_return;
}

void Orv_Mod_UI::Running(float, float) {
  for (auto& [code, panel] : m_Panels) panel->UpdateDrawHold();
}

void Orv_Mod_UI::SetUIBuildConfigList(const std::vector<Orv_UIBuildConfig>& config) {
  for (size_t i = 0; i < config.size(); ++i) UIBuild(config[i], static_cast<int>(i));
}

void Orv_Mod_UI::UIBuild(const Orv_UIBuildConfig& config, int idx) {
  auto root = engine::GameObject::Create(config.GoName);
  // Builds stand 100000 units apart on x, so index 2 sits at 200000. Their cameras share one
  // culling mask, so it is the distance that keeps them apart.
  root->transform()->SetPosition({float(idx) * 100000.f, 0, 0});
  engine::GameObject::DontDestroyOnLoad(root.get());
  m_UIRoots.push_back(root);

  const int count = static_cast<int>(config.UILayers.size());
  auto cameraObject = engine::GameObject::Create("UICamera", root->transform());
  auto camera = cameraObject->AddComponent<engine::Camera>();
  camera->depth = float(config.CameraDepth);
  camera->farClipPlane = Orv_UIBuildConfigHelp::FarClipOf(count);
  camera->orthographic = config.Orthographic;
  camera->fieldOfView = config.FieldOfView;
  camera->clearFlags = static_cast<engine::CameraClearFlags>(config.ClearFalgs);
  camera->cullingMask = (1 << Orv_UIObjectLayer) | (1 << Orv_DefaultObjectLayer);

  // Positions count from 1, so three layers get 1, 2 and 3 out of 3. A layer name used again, here
  // or in a later build, replaces the earlier entry in m_Layers.
  for (int p = 1; p <= count; ++p) {
    Orv_UILayerNames name = config.UILayers[p - 1];
    auto layerObject = engine::GameObject::Create(ToString(name), root->transform());
    auto layer = layerObject->AddComponent<Orv_UILayer>();
    layer->InitUILayer(name, camera, p, count);
    m_Layers[name] = layer;
  }
}

engine::GameObject* Orv_Mod_UI::UIRoot(size_t buildIndex) const {
  return buildIndex < m_UIRoots.size() ? m_UIRoots[buildIndex].Get().get() : nullptr;
}

Orv_UILayer* Orv_Mod_UI::GetLayer(Orv_UILayerNames name) {
  auto it = m_Layers.find(name);
  // A destroyed layer can still sit in the map, so it counts as absent; the getters below then
  // answer null, 0 or a scale of 1.
  if (it == m_Layers.end() || !it->second || it->second->IsDestroyed()) return nullptr;
  return it->second.get();
}

engine::Camera* Orv_Mod_UI::GetCamera(Orv_UILayerNames layerName) {
  auto* layer = GetLayer(layerName);
  return layer ? layer->GetCamera() : nullptr;
}

int Orv_Mod_UI::GetSortingOrder(Orv_UILayerNames layerName) {
  auto* layer = GetLayer(layerName);
  return layer ? layer->GetSortingOrder() : 0;
}

engine::Transform* Orv_Mod_UI::GetLayerTransform(Orv_UILayerNames name) {
  auto* layer = GetLayer(name);
  return layer ? layer->transform() : nullptr;
}

float Orv_Mod_UI::GetKeep2DShowAt3DCameraScale(Orv_UILayerNames name, float elementWorldZ) {
  auto* layer = GetLayer(name);
  if (!layer) return 1.f;
  auto* camera = layer->GetCamera();
  if (!camera || camera->orthographic) return 1.f;
  float z = layer->transform()->position().z;
  // Perspective size shrinks with distance, so the scale follows the ratio of depths: with the
  // layer at z 100, an element at z 50 gets 0.5 and one at z 200 gets 2.
  return z == 0.f ? 1.f : elementWorldZ / z;
}

std::shared_ptr<Orv_UIPanel> Orv_Mod_UI::Find(int code) const {
  auto it = m_Panels.find(code);
  return it == m_Panels.end() ? nullptr : it->second;
}

bool Orv_Mod_UI::IsLoading(const Orv_Type& type) const {
  auto it = m_LoadingMap.find(Orv_PanelCodeOf(type));
  return it != m_LoadingMap.end() && it->second;
}

// Fills three containers that Unregister has to clear again. An object that is not a panel is
// dropped before anything is registered.
std::shared_ptr<Orv_UIPanel> Orv_Mod_UI::CreatePanel(const Orv_Type& type, int code) {
  std::shared_ptr<Orv_Object> made = type.Create ? type.Create() : nullptr;
  auto panel = std::dynamic_pointer_cast<Orv_UIPanel>(made);
  if (!panel) return nullptr;
  panel->m_HashCode = code;
  m_Panels[code] = panel;
  m_PanelNames[type.Name] = panel;
  m_PanelOrder.push_back(code);
  return panel;
}

void Orv_Mod_UI::OpenPanel(const Orv_Type& type, Orv_UIPanelGroupName group, Orv_UIViewContainer* parent,
                           const Orv_Args& args) {
  const int code = Orv_PanelCodeOf(type);
  // An open made while the template still loads is dropped together with its args.
  if (auto it = m_LoadingMap.find(code); it != m_LoadingMap.end() && it->second) return;

  std::shared_ptr<Orv_UIPanel> panel = Find(code);
  if (!panel) panel = CreatePanel(type, code);
  if (!panel) {
    Orv::Log->LogError("type {0} is not a panel class that can be created", {type.FullName});
    return;
  }
  if (group != Orv_UIPanelGroupName::None) panel->_m_WindowGroupName = group;

  // A Root means the template arrived earlier, so this is a reopen: new args, but no load and no
  // second OnCreated.
  if (panel->Root()) {
    panel->SetArgs(args);
    panel->Show();
    SendPanelEvent(panel, Orv_PanelState::OnShow);
    return;
  }
  if (panel->_m_TemplatePath.empty()) {
    Orv::Log->LogError("type {0} TemplatePath is empty", {type.FullName});
    return;
  }

  engine::Transform* parentTransform = nullptr;
  if (parent) {
    parentTransform = parent->Root();
    panel->SetHolder(parent);
    panel->_m_LayerName = parent->LayerName();
  } else {
    parentTransform = GetLayerTransform(panel->_m_LayerName);
    if (!parentTransform) {
      Orv::Log->LogError("type {0} {1} get layer fail ", {type.FullName, ToString(panel->_m_LayerName)});
      return;
    }
  }

  // Set before the request, so that even a callback run inside it can clear the flag. Set
  // afterwards, it would stay true and block further opens.
  m_LoadingMap[code] = true;
  engine::WeakRef<engine::GameObject> parentRef =
      parentTransform ? parentTransform->gameObject()->shared_from_this() : engine::GameObjectPtr();
  std::weak_ptr<Orv_UIPanel> weakPanel = panel;
  std::weak_ptr<int> life = m_Life;
  // Kept as a raw pointer until the template arrives, so callers must pass an Orv_Type that lives
  // at least that long.
  const Orv_Type* typePtr = &type;
  Orv::Gobj->GetAssetInstance(panel->_m_TemplatePath, [this, life, typePtr, code, weakPanel, parentRef,
                                                       args](engine::GameObjectPtr obj) {
    if (life.expired()) return;
    OnTemplateArrived(*typePtr, code, weakPanel, parentRef, args, std::move(obj));
  });
}

void Orv_Mod_UI::OnTemplateArrived(const Orv_Type& type, int code, std::weak_ptr<Orv_UIPanel> weakPanel,
                                   engine::WeakRef<engine::GameObject> parent, Orv_Args args,
                                   engine::GameObjectPtr obj) {
  std::shared_ptr<Orv_UIPanel> panel = weakPanel.lock();
  // Destroyed while its template loaded: the destroy cleared the loading state, and a
  // newer open of the class may be loading now, so this late arrival leaves it alone.
  const bool stale = !panel || Find(code) != panel;
  if (!obj) {
    Orv::Log->LogError("type {0} load TemplatePath {1} fail",
                       {type.FullName, panel ? panel->_m_TemplatePath : ""});
    // A failed template does not lock the class: the next open tries again.
    if (!stale) m_LoadingMap[code] = false;
    return;
  }
  if (stale) {
    Orv::Gobj->ReleaseAssetInstance(obj);
    return;
  }
  engine::GameObjectPtr parentObject = parent.Get();
  if (!parentObject) {
    Orv::Log->LogError("type {0} parent of the panel is gone", {type.FullName});
    Orv::Gobj->ReleaseAssetInstance(obj);
    m_LoadingMap[code] = false;
    return;
  }
  obj->SetName(type.FullName);
  panel->SetRoot(obj->transform());
  obj->transform()->SetParent(parentObject->transform(), false);
  // Inactive until Show, so the panel does not appear while its args are set and OnCreated runs.
  obj->SetActive(false);
  panel->SetArgs(args);
  // A panel that throws keeps its Root but stays hidden; the class can be opened (or
  // destroyed and opened) again.
  const bool shown = Orv_GuardedCall([&] {
    panel->OnCreated();
    SendPanelEvent(panel, Orv_PanelState::OnCreate);
    // Cleared before Show, so that code run by Show or by an OnShow listener already sees the load
    // as finished. The line after the guard covers a throw before this point.
    m_LoadingMap[code] = false;
    panel->Show();
    SendPanelEvent(panel, Orv_PanelState::OnShow);
  });
  if (!shown) m_LoadingMap[code] = false;
}

std::shared_ptr<Orv_UIPanel> Orv_Mod_UI::GetPanel(const Orv_Type& type) {
  return Find(Orv_PanelCodeOf(type));
}

std::shared_ptr<Orv_UIPanel> Orv_Mod_UI::GetPanelByName(std::string_view name) {
  auto it = m_PanelNames.find(name);
  return it == m_PanelNames.end() ? nullptr : it->second;
}

void Orv_Mod_UI::ClosePanel(int code) {
  auto panel = Find(code);
  if (!panel) return;
  panel->Hide();
  SendPanelEvent(panel, Orv_PanelState::OnHide);
}

void Orv_Mod_UI::ClosePanelByGroup(Orv_UIPanelGroupName groupName) {
  // Gathered first, because Hide or an event listener may open or destroy panels and so change
  // m_PanelOrder; the shared pointers keep each panel alive meanwhile.
  std::vector<std::shared_ptr<Orv_UIPanel>> panels;
  for (int code : m_PanelOrder)
    if (auto p = Find(code); p && p->_m_WindowGroupName == groupName) panels.push_back(p);
  for (auto& p : panels) {
    p->Hide();
    SendPanelEvent(p, Orv_PanelState::OnHide);
  }
}

void Orv_Mod_UI::Unregister(int code) {
  // Fetched before the erase, because m_PanelNames is keyed by type name and its entry is found
  // here by comparing pointers.
  auto panel = Find(code);
  m_Panels.erase(code);
  std::erase(m_PanelOrder, code);
  for (auto it = m_PanelNames.begin(); it != m_PanelNames.end(); ++it)
    if (it->second == panel) {
      m_PanelNames.erase(it);
      break;
    }
}

void Orv_Mod_UI::DestroyPanel(int code) {
  auto panel = Find(code);
  if (!panel) return;
  // Unregistered first, so Hide, Dispose and OnDestroy listeners no longer find this panel by
  // code, and an open made there creates a new one. The local pointer keeps the old one alive
  // until the event is sent.
  Unregister(code);
  m_LoadingMap[code] = false;  // a template still on its way is released when it arrives
  panel->Hide();
  panel->Dispose();
  SendPanelEvent(panel, Orv_PanelState::OnDestroy);
}

void Orv_Mod_UI::DestroyPanelByGroup(Orv_UIPanelGroupName groupName) {
  // Codes are gathered first, since DestroyPanel erases from m_PanelOrder and would invalidate a
  // loop over it.
  std::vector<int> codes;
  for (int code : m_PanelOrder)
    if (auto p = Find(code); p && p->_m_WindowGroupName == groupName) codes.push_back(code);
  for (int code : codes) DestroyPanel(code);
}

void Orv_Mod_UI::SendPanelEvent(const std::shared_ptr<Orv_UIPanel>& panel, Orv_PanelState state) {
  auto ev = Orv::Pool->Get<Orv_PanelStateEvent>();
  // For OnDestroy the panel is already disposed and out of the registry, so this pointer is how a
  // listener can tell which one went.
  ev->TargetPanel = panel;
  ev->TargetState = state;
  Orv::Event->Call(Orv_EventIdView(typeid(Orv_PanelStateEvent)), ev);
}

}  // namespace Orv_Runtime
