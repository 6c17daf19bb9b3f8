#pragma once
// Settings: sound effects and music, each on/off with its volume, and the language. Every
// change goes to the sound module or the table service at once, which keep it in the
// preference store. Opened from the start screen and the game screen.
#include <functional>
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Language.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {
class Orv_UIButton;
class Orv_UIImage;
class Orv_UISlider;
}  // namespace Orv_Runtime

class PL_SettingsPanel : public Orv_Runtime::Orv_UIAniPanel, public Orv_Runtime::IOrv_EventHandler {
 public:
  PL_SettingsPanel();

  // Opens the panel; `onClosed` runs once it closes (the game screen resumes its clock).
  static void Open(std::function<void()> onClosed = {});

  // Effects ("audio" in the sound module) and music ("sound").
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_AudioSwitchBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_SoundSwitchBtn;
  std::shared_ptr<Orv_Runtime::Orv_UISlider> m_AudioVolume;
  std::shared_ptr<Orv_Runtime::Orv_UISlider> m_SoundVolume;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_ChineseBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_EnglishBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_CloseBtn;

  ORV_EVENT_HANDLERS(PL_SettingsPanel,
                     ORV_EVENT_HANDLE(Orv_Runtime::Orv_EventId::Of<Orv_Runtime::LanguageChangeEvent>(),
                                      OnLanguageChangeEvent))

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;
  void OnLanguageChangeEvent(const Orv_Runtime::Orv_ObjectPtr& data);

  void SetAudioOn(bool on);
  void SetMusicOn(bool on);
  void ChooseLanguage(Orv_Runtime::Language language);
  // Shows the module's present values.
  void Refresh();

 private:
  static std::function<void()>& OnClosed();
  // The images of the switch and language buttons: green when on or chosen, else blue.
  std::shared_ptr<Orv_Runtime::Orv_UIImage> m_AudioSwitchImg, m_SoundSwitchImg, m_ChineseImg, m_EnglishImg;
  bool m_Refreshing = false;
  bool m_Listening = false;
};
