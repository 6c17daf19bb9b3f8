/*
 * Shows the sound and language settings and sends each change on at once. Presses and slider moves
 * go to the sound module or the table service, and Refresh then reads the present values back into
 * the buttons and sliders, so the panel keeps no copy of a setting. A caller may leave a callback
 * through Open; it waits in one static slot and runs when the panel is disabled or when Open is
 * called again, whichever comes first.
 */
#include "game/screen/PL_SettingsPanel.h"

#include "framework/core/IOrv_Mod_Sound.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UIImage.h"
#include "game/screen/UT_DialogStack.h"
#include "tables/SH_TableData.h"

using namespace Orv_Runtime;

namespace {
constexpr const char* kOnKey = "Quillet_Text_38";
constexpr const char* kOffKey = "Quillet_Text_39";
constexpr const char* kGreen = "Common/Button/Atlas/btn_green.png";
constexpr const char* kBlue = "Common/Button/Atlas/btn_blue.png";

void ShowLit(const std::shared_ptr<Orv_UIImage>& image, bool lit) {
  if (image) image->SetSpritePath(lit ? kGreen : kBlue);
}
}  // namespace

PL_SettingsPanel::PL_SettingsPanel() {
  _m_LayerName = Orv_UILayerNames::NormalOne;
  _m_WindowGroupName = Orv_UIPanelGroupName::None;
  _m_TemplatePath = "Windows/Common/SettingsPanel.prefab";
}

// One slot for the whole class, not one per panel: Open fills it before a panel need exist, and
// OnDisabled empties it later.
std::function<void()>& PL_SettingsPanel::OnClosed() {
  static std::function<void()> onClosed;
  return onClosed;
}

// A callback still waiting from an earlier Open runs first, so its caller is not left hanging when
// the slot is overwritten. The exchange empties the slot before the call, so no callback runs
// twice. With no argument the slot stays empty and closing calls nothing.
void PL_SettingsPanel::Open(std::function<void()> onClosed) {
  if (auto previous = std::exchange(OnClosed(), nullptr)) previous();
  OnClosed() = std::move(onClosed);
  Orv::UI->OpenPanel<PL_SettingsPanel>();
}

void PL_SettingsPanel::OnCreated() {
  Orv_UIAniPanel::OnCreated();
  _m_AniNode = GetViewComponent<Orv_UIViewComponent>("Bg");
  const Orv_Args label{std::string("Text")};
  m_AudioSwitchBtn = GetViewComponent<Orv_UIButton>("Bg/AudioSwitch", label);
  m_SoundSwitchBtn = GetViewComponent<Orv_UIButton>("Bg/SoundSwitch", label);
  m_AudioSwitchImg = GetViewComponent<Orv_UIImage>("Bg/AudioSwitch");
  m_SoundSwitchImg = GetViewComponent<Orv_UIImage>("Bg/SoundSwitch");
  m_AudioVolume = GetViewComponent<Orv_UISlider>("Bg/AudioVolume");
  m_SoundVolume = GetViewComponent<Orv_UISlider>("Bg/SoundVolume");
  m_ChineseBtn = GetViewComponent<Orv_UIButton>("Bg/ChineseBtn");
  m_EnglishBtn = GetViewComponent<Orv_UIButton>("Bg/EnglishBtn");
  m_ChineseImg = GetViewComponent<Orv_UIImage>("Bg/ChineseBtn");
  m_EnglishImg = GetViewComponent<Orv_UIImage>("Bg/EnglishBtn");
  m_CloseBtn = GetViewComponent<Orv_UIButton>("Bg/CloseBtn");
  // The press asks for the opposite of what the module reports at that moment, so the switch
  // cannot drift from the real state.
  if (m_AudioSwitchBtn)
    m_AudioSwitchBtn->AddListener([this] { SetAudioOn(!(Orv::Sound && Orv::Sound->GetAudioSwitch())); });
  if (m_SoundSwitchBtn)
    m_SoundSwitchBtn->AddListener([this] { SetMusicOn(!(Orv::Sound && Orv::Sound->GetSoundSwitch())); });
  if (m_AudioVolume)
    m_AudioVolume->AddValueChangeListener([this](float v) {
      // Refresh moves the sliders itself while m_Refreshing is set; a change reported then must
      // not be written back as if the player had dragged.
      if (!m_Refreshing && Orv::Sound) Orv::Sound->SetAudioVolume(v);
    });
  if (m_SoundVolume)
    m_SoundVolume->AddValueChangeListener([this](float v) {
      if (!m_Refreshing && Orv::Sound) Orv::Sound->SetSoundVolume(v);
    });
  if (m_ChineseBtn) m_ChineseBtn->AddListener([this] { ChooseLanguage(Language::Chinese); });
  if (m_EnglishBtn) m_EnglishBtn->AddListener([this] { ChooseLanguage(Language::English); });
  if (m_CloseBtn) m_CloseBtn->AddListener([this] { CloseSelf(); });
}

void PL_SettingsPanel::OnEnabled() {
  Orv_UIAniPanel::OnEnabled();
  // The flag keeps the panel from being registered twice when it is enabled again without a
  // removal in between.
  if (!m_Listening && Orv::Event) {
    Orv::Event->Add(this);
    m_Listening = true;
  }
  // Hands the dialog stack a way to close this panel; OnDisabled and Dispose take the entry out
  // again, as the lambda holds a bare pointer to the panel.
  UT_DialogStack::Push(this, [this] { CloseSelf(); });
  Refresh();
}

void PL_SettingsPanel::Refresh() {
  if (!Orv::Sound) return;
  // Set before the first SetValue and cleared after the last line, so the slider listeners stay
  // quiet for the whole refresh.
  m_Refreshing = true;
  const bool audio = Orv::Sound->GetAudioSwitch();
  const bool music = Orv::Sound->GetSoundSwitch();
  if (m_AudioSwitchBtn) m_AudioSwitchBtn->SetI18nKey(audio ? kOnKey : kOffKey);
  if (m_SoundSwitchBtn) m_SoundSwitchBtn->SetI18nKey(music ? kOnKey : kOffKey);
  ShowLit(m_AudioSwitchImg, audio);
  ShowLit(m_SoundSwitchImg, music);
  if (m_AudioVolume) m_AudioVolume->SetValue(Orv::Sound->GetAudioVolume());
  if (m_SoundVolume) m_SoundVolume->SetValue(Orv::Sound->GetSoundVolume());
  ShowLit(m_ChineseImg, SH_TableData::CurLanguage == Language::Chinese);
  ShowLit(m_EnglishImg, SH_TableData::CurLanguage == Language::English);
  m_Refreshing = false;
}

void PL_SettingsPanel::SetAudioOn(bool on) {
  if (Orv::Sound) Orv::Sound->SetAudioSwitch(on);
  Refresh();
}

void PL_SettingsPanel::SetMusicOn(bool on) {
  if (Orv::Sound) Orv::Sound->SetSoundSwitch(on);
  Refresh();
}

void PL_SettingsPanel::ChooseLanguage(Language language) {
  // Every localized text and image refreshes on the change event, this panel included.
  if (language != SH_TableData::CurLanguage) SH_TableData::ChangeLanguage(language);
}

void PL_SettingsPanel::OnLanguageChangeEvent(const Orv_ObjectPtr&) { Refresh(); }

void PL_SettingsPanel::OnDisabled() {
  Orv_UIAniPanel::OnDisabled();
  UT_DialogStack::Remove(this);
  if (m_Listening && Orv::Event) Orv::Event->Remove(this);
  m_Listening = false;
  // Runs last, when the panel has already left the dialog stack and the event list, so the
  // callback may open the panel again with a fresh slot.
  if (auto onClosed = std::exchange(OnClosed(), nullptr)) onClosed();
}

// Repeats the removals of OnDisabled for a panel that goes away while still registered;
// m_Listening makes the event removal happen once.
void PL_SettingsPanel::Dispose() {
  UT_DialogStack::Remove(this);
  if (m_Listening && Orv::Event) Orv::Event->Remove(this);
  m_Listening = false;
  Orv_UIAniPanel::Dispose();
}
