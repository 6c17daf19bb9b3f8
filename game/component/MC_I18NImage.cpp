/*
 * Keeps an image's sprite in step with the current language. Awake wraps the transform in an
 * Orv_UIImage and subscribes to language changes; Start, new data and the language event then all
 * lead to RefreshI18NShow.
 */
#include "game/component/MC_I18NImage.h"

#include "engine/core/GameObject.h"
#include "framework/core/Orv.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_UIImage.h"
#include "tables/SH_TableData.h"

using namespace Orv_Runtime;

namespace {
// Add and Remove both build their action here, so they name the same object, method and event.
Orv_EventAction LanguageAction(MC_I18NImage* self) {
  return Orv_EventAction::Make<&MC_I18NImage::OnLanguageChangeEvent>(self,
                                                                     Orv_EventId::Of<LanguageChangeEvent>());
}
}  // namespace

void MC_I18NImage::Awake() {
  m_Image = Orv_Entity::Create<Orv_UIImage>(transform());
  m_Image->OnCreated();
  if (Orv::Event) {
    Orv::Event->Add(LanguageAction(this));
    m_Registered = true;
  }
}

void MC_I18NImage::Start() { RefreshI18NShow(); }

void MC_I18NImage::OnDestroy() {
  if (m_Registered && Orv::Event) Orv::Event->Remove(LanguageAction(this));
  m_Registered = false;
  if (m_Image) m_Image->Dispose();
}

void MC_I18NImage::SetI18NImageData(std::vector<::I18NImageData> data) {
  I18NImageData = std::move(data);
  RefreshI18NShow();
}

void MC_I18NImage::RefreshI18NShow() {
  // Data may be set before Awake has made the image; Start then shows it.
  if (I18NImageData.empty() || !m_Image) return;
  for (const auto& entry : I18NImageData) {
    if (entry.Lan != SH_TableData::CurLanguage) continue;
    // A path takes precedence over a ready sprite. The first matching entry wins, and without a
    // match the image stays as it is.
    if (!entry.SpritePath.empty()) {
      m_Image->SetSpritePath(entry.SpritePath);
    } else if (m_Image->Target()) {
      m_Image->Target()->SetSprite(entry.Sprite);
    }
    return;
  }
}

void MC_I18NImage::OnLanguageChangeEvent(const Orv_ObjectPtr&) { RefreshI18NShow(); }
