#pragma once
// A UI text showing either a literal text or the translation of a key; texts set by key
// follow language switches.
#include <string>

#include "engine/ui/Text.h"
#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_UITextmesh : public Orv_UIViewComponent {
 public:
  void OnCreated() override;
  void Dispose() override;
  engine::Text* Target() const { return m_Text.Get().get(); }

  void SetText(const std::string& text);
  std::string GetText() const;
  void SetTextWithColorStr(const std::string& text, const std::string& color);
  void SetColor(engine::Color color);
  void SetColor(const std::string& color);
  void SetI18nKey(const std::string& key);
  void SetI18nKeyWithColor(const std::string& key, engine::Color color);
  void SetI18nKeyWithColorStr(const std::string& key, const std::string& color);
  void OnLanguageChangeEvent(const Orv_ObjectPtr& data);

  const std::string& I18nKey() const { return m_I18nKey; }

 protected:
  void Show(const std::string& text);
  Orv_EventAction LanguageAction();

  engine::WeakRef<engine::Text> m_Text;
  std::string m_I18nKey;
  engine::Color m_Color = engine::Color::White();
  bool m_Listening = false;
};

}  // namespace Orv_Runtime
