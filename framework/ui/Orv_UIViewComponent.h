#pragma once
// Bases of every UI element and panel: entity components that know their rect transform
// and the layer of the panel they belong to.
#include "engine/core/Transform.h"
#include "framework/core/Orv_Entity.h"
#include "framework/core/Orv_UILayerNames.h"

namespace Orv_Runtime {

class Orv_UIViewComponent : public Orv_EntityComponent {
 public:
  // The rect transform of Root, cached on first use.
  engine::RectTransform* rectTransform();

 protected:
  engine::RectTransform* m_RectTransform = nullptr;
};

class Orv_UIViewContainer : public Orv_UIViewComponent {
 public:
  // The layer of the nearest panel up the holder chain; NormalOne when there is none.
  virtual Orv_UILayerNames LayerName();
};

class Orv_UIMonoViewComponent : public Orv_EntityMonoComponent {
 public:
  engine::RectTransform* rectTransform();
  Orv_UILayerNames LayerName();

 protected:
  engine::RectTransform* m_RectTransform = nullptr;
};

// The layer found by walking holder after holder from `holder` up to the first panel.
Orv_UILayerNames Orv_LayerOfHolderChain(IOrv_Component* holder);

}  // namespace Orv_Runtime
