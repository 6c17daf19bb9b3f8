/*
 * Finds a UI component's rect transform and the layer of the panel that holds it. Layers come from
 * walking the holder chain, transforms from Root(), which is asked on each call.
 */
#include "framework/ui/Orv_UIViewComponent.h"

#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {

Orv_UILayerNames Orv_LayerOfHolderChain(IOrv_Component* holder) {
  // The walk tests the given holder itself first, so the innermost panel wins over outer ones.
  for (IOrv_Component* h = holder; h; h = h->Holder())
    if (auto* panel = dynamic_cast<Orv_UIPanel*>(h)) return panel->LayerName();
  return Orv_UILayerNames::NormalOne;
}

engine::RectTransform* Orv_UIViewComponent::rectTransform() {
  // A cached transform whose object died is dropped, not handed out.
  if (m_RectTransform && m_RectTransform == Root()) return m_RectTransform;
  m_RectTransform = Root();
  return m_RectTransform;
}

Orv_UILayerNames Orv_UIViewContainer::LayerName() { return Orv_LayerOfHolderChain(Holder()); }

engine::RectTransform* Orv_UIMonoViewComponent::rectTransform() {
  // The cached pointer is only compared, never dereferenced, so a stale one does no harm here.
  if (m_RectTransform && m_RectTransform == Root()) return m_RectTransform;
  m_RectTransform = Root();
  return m_RectTransform;
}

Orv_UILayerNames Orv_UIMonoViewComponent::LayerName() { return Orv_LayerOfHolderChain(Holder()); }

}  // namespace Orv_Runtime
