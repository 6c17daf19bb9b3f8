/*
 * Drives the boot screen's widgets, which Awake looks up by path under this object and keeps as
 * weak references. Start then hides what should not show yet, and later calls set texts, progress
 * and button actions. A widget that was not found leaves an empty reference, which the setters
 * skip without an error.
 */
#include "boot/BootLoadingPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
template <class T>
engine::WeakRef<T> Child(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? engine::WeakRef<T>(t->gameObject()->GetComponent<T>()) : engine::WeakRef<T>();
}
}  // namespace

// The paths must match the object names BootScene gives its nodes; a renamed node is simply no
// longer found.
void BootLoadingPanel::Awake() {
  engine::Transform* root = transform();
  m_TipText = Child<engine::Text>(root, "Loading/Text");
  m_PercenText = Child<engine::Text>(root, "Loading/Percen");
  m_ProgressImage = Child<engine::Image>(root, "Loading/Bar");
  if (engine::Transform* sure = root->Find("CommonSure"))
    m_SurePanel = sure->gameObject()->shared_from_this();
  m_ContentText = Child<engine::Text>(root, "CommonSure/Bg/Text (Legacy)");
  m_ConfirmBtn = Child<engine::Button>(root, "CommonSure/Bg/Btns/Sure");
  m_CancleBtn = Child<engine::Button>(root, "CommonSure/Bg/Btns/Cancle");
  if (auto b = m_ConfirmBtn.Get()) b->onClick.AddListener([this] { Answer(true); });
  if (auto b = m_CancleBtn.Get()) b->onClick.AddListener([this] { Answer(false); });
  m_PlayOfflineBtn = Child<engine::Button>(root, "Loading/PlayOffline");
  if (auto b = m_PlayOfflineBtn.Get())
    b->onClick.AddListener([this] {
      // The action is moved out before hiding, because HidePlayOffline clears the member. Hiding
      // comes before the call, so an action that offers the button again leaves it visible.
      auto action = std::exchange(m_PlayOfflineAction, nullptr);
      HidePlayOffline();
      if (action) action();
    });
}

void BootLoadingPanel::ShowPlayOffline(std::function<void()> action) {
  m_PlayOfflineAction = std::move(action);
  if (auto b = m_PlayOfflineBtn.Get()) b->gameObject()->SetActive(true);
}

void BootLoadingPanel::HidePlayOffline() {
  m_PlayOfflineAction = nullptr;
  if (auto b = m_PlayOfflineBtn.Get()) b->gameObject()->SetActive(false);
}

void BootLoadingPanel::Start() {
  if (auto p = m_SurePanel.Get()) p->SetActive(false);
  // An offer made before Start ran keeps its button.
  if (!m_PlayOfflineAction) HidePlayOffline();
}

void BootLoadingPanel::Answer(bool confirm) {
  // Take the action first: it may show the dialog again with new actions.
  auto action = confirm ? m_ConfirmAction : m_CancleAction;
  if (action) action();
  if (auto p = m_SurePanel.Get()) p->SetActive(false);
}

void BootLoadingPanel::SetTipInfo(const std::string& mes) {
  if (auto t = m_TipText.Get()) t->SetText(mes);
}

// The dialog and the offline button go first, so that nothing can be pressed over the message.
void BootLoadingPanel::ShowFailure(const std::string& mes) {
  HidePlayOffline();
  if (auto p = m_SurePanel.Get()) p->SetActive(false);
  if (auto t = m_TipText.Get()) {
    engine::Transform* rect = t->gameObject()->transform();
    rect->SetSizeDelta({640, 420});
    // BootScene makes the tip 60 high at y 50, so with a centred pivot its lower edge is at 20. At
    // 420 high the centre must rise by (420 - 60) / 2 = 180 to keep that edge: 230 - 210 = 20.
    rect->SetAnchoredPosition({0, 50 + 180});
    t->SetFontSize(28);
    // A reason longer than the 420 units runs on past the box instead of being cut.
    t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    t->SetText(mes);
  }
}

void BootLoadingPanel::SetPercen(const std::string& mes) {
  if (auto t = m_PercenText.Get()) t->SetText(mes);
}

void BootLoadingPanel::SetProgressVal(float progress) {
  if (auto i = m_ProgressImage.Get()) i->SetFillAmount(progress);
}

void BootLoadingPanel::ResetValue() {
  SetTipInfo("");
  SetProgressVal(0);
}

// Both actions are replaced on each call. Either may be empty, and its button then only closes the
// dialog.
void BootLoadingPanel::ShowConfirmNode(const std::string& content, std::function<void()> sureAction,
                                       std::function<void()> cancleAction) {
  if (auto t = m_ContentText.Get()) t->SetText(content);
  m_ConfirmAction = std::move(sureAction);
  m_CancleAction = std::move(cancleAction);
  if (auto p = m_SurePanel.Get()) p->SetActive(true);
}

void BootLoadingPanel::SetAnswerLabels(const std::string& sure, const std::string& cancle) {
  if (auto t = Child<engine::Text>(transform(), "CommonSure/Bg/Btns/Sure/Text").Get()) t->SetText(sure);
  if (auto t = Child<engine::Text>(transform(), "CommonSure/Bg/Btns/Cancle/Text").Get()) t->SetText(cancle);
}
