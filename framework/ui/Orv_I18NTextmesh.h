#pragma once
// Placed on a text element in a template: keeps the text showing the current translation
// of its key.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/core/IOrv_EventHandler.h"

namespace Orv_Runtime {

class Orv_I18NTextmesh : public engine::Cloneable<Orv_I18NTextmesh> {
 public:
  Orv_I18NTextmesh() = default;
  // Copies carry the settings only; each copy finds its own text and registers itself.
  Orv_I18NTextmesh(const Orv_I18NTextmesh& o) : engine::Cloneable<Orv_I18NTextmesh>(o), I18NKey(o.I18NKey) {}

  std::string I18NKey;

  void RefreshI18NShow();
  void OnLanguageChangeEvent(const Orv_ObjectPtr& data);
  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Orv_EventAction LanguageAction();
  engine::WeakRef<engine::Text> m_TextElement;
  bool m_Listening = false;
};

}  // namespace Orv_Runtime
