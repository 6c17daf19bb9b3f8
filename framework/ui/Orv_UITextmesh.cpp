/*
 * Drives one engine text widget from either a literal string or a translation key. Setting a key
 * stores it and shows its translation, and a language event looks the stored key up again. Setting
 * a literal drops the key. The widget is held weakly, so calls made before OnCreated or after the
 * widget dies leave the screen unchanged.
 */
#include "framework/ui/Orv_UITextmesh.h"

#include "framework/core/Orv.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UIImage.h"

namespace Orv_Runtime {

// Add and Remove both take their action from here, so they name the same method, object and event
// id.
Orv_EventAction Orv_UITextmesh::LanguageAction() {
  return Orv_EventAction::Make<&Orv_UITextmesh::OnLanguageChangeEvent>(
      this, Orv_EventId::Of<LanguageChangeEvent>());
}

void Orv_UITextmesh::OnCreated() {
  Orv_UIViewComponent::OnCreated();
  // The flag keeps a second OnCreated from subscribing twice.
  if (!m_Listening && Orv::Event) {
    Orv::Event->Add(LanguageAction());
    m_Listening = true;
  }
  if (engine::Transform* root = Root()) m_Text = root->gameObject()->GetComponent<engine::Text>();
}

void Orv_UITextmesh::Dispose() {
  Orv_UIViewComponent::Dispose();
  // A disposed text must never hear of a language switch again.
  if (m_Listening && Orv::Event) Orv::Event->Remove(LanguageAction());
  m_Listening = false;
}

void Orv_UITextmesh::Show(const std::string& text) {
  if (auto t = m_Text.Get()) t->SetText(text);
}

void Orv_UITextmesh::SetText(const std::string& text) {
  // Without this, the next language switch would overwrite the literal with the old key's
  // translation.
  m_I18nKey.clear();
  Show(text);
}

std::string Orv_UITextmesh::GetText() const {
  auto t = m_Text.Get();
  return t ? t->text() : std::string();
}

void Orv_UITextmesh::SetColor(engine::Color color) {
  m_Color = color;
  if (auto t = m_Text.Get()) t->SetColor(color);
}

void Orv_UITextmesh::SetColor(const std::string& color) {
  // A string that does not parse leaves both the stored and the shown colour as they were.
  engine::Color c = m_Color;
  if (Orv_TryParseHtmlColor(color, c)) SetColor(c);
}

void Orv_UITextmesh::SetTextWithColorStr(const std::string& text, const std::string& color) {
  SetColor(color);
  SetText(text);
}

void Orv_UITextmesh::SetI18nKey(const std::string& key) {
  m_I18nKey = key;
  Show(Orv_I18NLanguageUtil::GetI18nString(key));
}

void Orv_UITextmesh::SetI18nKeyWithColor(const std::string& key, engine::Color color) {
  m_I18nKey = key;
  SetColor(color);
  Show(Orv_I18NLanguageUtil::GetI18nString(key));
}

void Orv_UITextmesh::SetI18nKeyWithColorStr(const std::string& key, const std::string& color) {
  m_I18nKey = key;
  SetColor(color);
  Show(Orv_I18NLanguageUtil::GetI18nString(key));
}

void Orv_UITextmesh::OnLanguageChangeEvent(const Orv_ObjectPtr&) {
  if (!m_I18nKey.empty()) Show(Orv_I18NLanguageUtil::GetI18nString(m_I18nKey));
}

}  // namespace Orv_Runtime
