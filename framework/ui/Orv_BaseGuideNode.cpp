#include "framework/ui/Orv_BaseGuideNode.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Entity.h"
#include "framework/core/Orv_Timer.h"

namespace Orv_Runtime {

engine::Task Orv_BaseGuideNode::Create() {
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  // A named local: this compiler may destroy a temporary awaited object twice.
  engine::Async<engine::GameObjectPtr> loading = Orv::Gobj->GetAssetInstance(_m_TemplatePath);
  engine::GameObjectPtr instance = co_await loading;
  auto self = std::static_pointer_cast<Orv_BaseGuideNode>(weak.lock());
  if (!self || self->m_Disposed) {
    // Ended while its view loaded: the view goes straight back.
    if (instance) Orv::Gobj->RecycleSceneObject(instance);
    co_return;
  }
  if (!instance) {
    Orv::Log->LogError("guide {0} load TemplatePath {1} fail", {Name, _m_TemplatePath});
    co_return;
  }
  SetRoot(instance->transform());
  auto parent = Orv::Entity->FindEntity(_m_ParentEntityID);
  if (!parent) {
    Orv::Log->LogError("guide {0} parent entity {1} not found", {Name, _m_ParentEntityID});
    co_return;
  }
  parent->AddChild(typeid(*this), self);
}

void Orv_BaseGuideNode::StartShowTime(float time, bool ignoreTimeScale) {
  StopShowTime();
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  m_ShowTimer = Orv::Timer->GetTimer(
      time, true,
      [weak] {
        auto self = std::static_pointer_cast<Orv_BaseGuideNode>(weak.lock());
        if (!self) return;
        self->m_ShowTimer = nullptr;  // a fired one-shot goes back to its pool by itself
        self->IsEnd = true;
      },
      ignoreTimeScale);
  m_ShowTimer->Start();
}

void Orv_BaseGuideNode::StopShowTime() {
  if (m_ShowTimer && !m_ShowTimer->IsOver()) m_ShowTimer->BackPool();
  m_ShowTimer = nullptr;
}

void Orv_BaseGuideNode::Dispose() {
  if (m_Disposed) return;
  m_Disposed = true;
  // Keeps this object alive through the parent's removal, which drops its reference.
  std::shared_ptr<Orv_Entity> keep = shared_from_this();
  engine::Transform* root = Root();
  engine::GameObjectPtr view = root ? root->gameObject()->shared_from_this() : nullptr;
  Orv_UIViewContainer::Dispose();
  if (auto* holder = dynamic_cast<Orv_Entity*>(Holder())) holder->RemoveChild(this, true);
  if (view && !view->IsDestroying()) Orv::Gobj->RecycleSceneObject(view);
  StopShowTime();
}

}  // namespace Orv_Runtime
