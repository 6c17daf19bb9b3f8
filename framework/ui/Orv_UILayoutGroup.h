#pragma once
// A list of items instantiated from one template child of the group. Items are reused:
// lowering the count only deactivates the surplus, which the next larger count shows again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_UILayoutGroup : public Orv_UIViewContainer {
 public:
  using ItemAction = std::function<void(Orv_UILayoutGroup& group, int index, engine::GameObject* item)>;

  // Args[0] is the path of the template child below the group.
  void OnCreated() override;
  void Dispose() override;

  void SetItemTemplate(const std::string& path);
  void InitLayoutView(int count, ItemAction onGetItem);
  void SetLayoutItemCount(int count);
  void RefreshLayoutGroup() { SetLayoutItemCount(m_ItemCount); }
  engine::GameObject* GetLayoutItem(int index) const;
  engine::GameObject* GetItemInstance(int index);
  void ClearItems();

  int ItemCount() const { return m_ItemCount; }
  size_t InstanceCount() const { return m_ItemList.size(); }
  engine::GameObject* TemplateItem() const { return m_TemplateItem.Get().get(); }

 private:
  engine::WeakRef<engine::GameObject> m_TemplateItem;
  ItemAction m_OnGetItemAction;
  int m_ItemCount = 0;
  std::vector<engine::GameObjectPtr> m_ItemList;
};

}  // namespace Orv_Runtime
