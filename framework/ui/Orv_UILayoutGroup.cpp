/*
 * Keeps a growing pool of clones of one template child and shows as many as the current count asks
 * for. A count change walks the indexes in order, takes or creates each instance, activates it and
 * hands it to the stored callback, then hides the rest. The template must be found before items
 * can be made.
 */
#include "framework/ui/Orv_UILayoutGroup.h"

#include <any>

#include "framework/core/Orv.h"

namespace Orv_Runtime {

void Orv_UILayoutGroup::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_ItemList.clear();
  std::string path;
  if (!Args().empty())
    if (auto* s = std::any_cast<std::string>(&Args()[0])) path = *s;
  SetItemTemplate(path);
}

void Orv_UILayoutGroup::Dispose() {
  Orv_UIViewContainer::Dispose();
  ClearItems();
}

// Old clones go because they came from the previous template. The item count is kept, so a later
// RefreshLayoutGroup rebuilds the same number from the new one.
void Orv_UILayoutGroup::SetItemTemplate(const std::string& path) {
  ClearItems();
  m_TemplateItem.Reset();
  engine::Transform* root = Root();
  engine::Transform* found = root && !path.empty() ? root->Find(path) : nullptr;
  if (!found) {
    Orv::Log->LogError("UILayoutGroup templateItem not found", {});
    return;
  }
  m_TemplateItem = found->gameObject()->shared_from_this();
  found->gameObject()->SetActive(false);
}

void Orv_UILayoutGroup::InitLayoutView(int count, ItemAction onGetItem) {
  m_OnGetItemAction = std::move(onGetItem);
  SetLayoutItemCount(count);
}

void Orv_UILayoutGroup::SetLayoutItemCount(int count) {
  m_ItemCount = count;
  // The callback may change the count, which bounds the loop.
  for (int i = 0; i < m_ItemCount; ++i) {
    engine::GameObject* item = GetItemInstance(i);
    if (!item) break;
    item->SetActive(true);
    if (m_OnGetItemAction) m_OnGetItemAction(*this, i, item);
  }
  // With 5 instances and a count of 3, items 3 and 4 are hidden. The clamp keeps a negative count
  // from wrapping to a huge unsigned index, which would hide nothing.
  for (size_t i = static_cast<size_t>(std::max(m_ItemCount, 0)); i < m_ItemList.size(); ++i)
    m_ItemList[i]->SetActive(false);
}

// An index past the end appends just one clone, so callers must ask in ascending order.
engine::GameObject* Orv_UILayoutGroup::GetItemInstance(int index) {
  if (index >= 0 && static_cast<size_t>(index) < m_ItemList.size()) return m_ItemList[index].get();
  auto templateItem = m_TemplateItem.Get();
  if (!templateItem || !Root()) return nullptr;
  engine::GameObjectPtr item = engine::GameObject::Instantiate(*templateItem, Root());
  m_ItemList.push_back(item);
  return item.get();
}

engine::GameObject* Orv_UILayoutGroup::GetLayoutItem(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_ItemList.size()) return nullptr;
  return m_ItemList[index].get();
}

void Orv_UILayoutGroup::ClearItems() {
  for (auto& item : m_ItemList)
    if (item && !item->IsDestroying()) engine::GameObject::Destroy(item.get());
  m_ItemList.clear();
}

}  // namespace Orv_Runtime
