/*
 * Fills a text element from its key at start and again on each language change. Awake must find
 * the text and subscribe before Start does the first refresh.
 */
#include "framework/ui/Orv_I18NTextmesh.h"

#include "engine/core/GameObject.h"
#include "framework/core/Orv.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"

namespace Orv_Runtime {

// Subscribing and unsubscribing both build their action here, so they name the same object, method
// and event.
Orv_EventAction Orv_I18NTextmesh::LanguageAction() {
  return Orv_EventAction::Make<&Orv_I18NTextmesh::OnLanguageChangeEvent>(
      this, Orv_EventId::Of<LanguageChangeEvent>());
}

void Orv_I18NTextmesh::Awake() {
  m_TextElement = GetComponent<engine::Text>();
  if (Orv::Event) {
    Orv::Event->Add(LanguageAction());
    m_Listening = true;
  }
}

void Orv_I18NTextmesh::Start() { RefreshI18NShow(); }

void Orv_I18NTextmesh::OnDestroy() {
  if (m_Listening && Orv::Event) Orv::Event->Remove(LanguageAction());
  m_Listening = false;
}

void Orv_I18NTextmesh::RefreshI18NShow() {
  // Without a key the text set in the template stays.
  if (I18NKey.empty()) return;
  if (auto text = m_TextElement.Get()) text->SetText(Orv_I18NLanguageUtil::GetI18nString(I18NKey));
}

void Orv_I18NTextmesh::OnLanguageChangeEvent(const Orv_ObjectPtr&) { RefreshI18NShow(); }

}  // namespace Orv_Runtime
