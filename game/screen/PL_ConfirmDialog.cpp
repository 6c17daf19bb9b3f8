/*
 * Asks one question or shows one notice at a time, held in a single shared request. Ask and Tell
 * fill a request, Open stores it and opens the panel, and OnEnabled draws it. Whatever answers, be
 * it a button, the back key, a newer request or a close from outside, first takes the request out
 * of the shared slot, so each request is answered at most once.
 */
#include "game/screen/PL_ConfirmDialog.h"

#include "engine/core/Transform.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/screen/UT_DialogStack.h"

using namespace Orv_Runtime;

namespace {
// Heights of the title on the card (design units above its centre).
constexpr float kTitleAloneY = 60;
constexpr float kTitleAboveBodyY = 150;
}  // namespace

PL_ConfirmDialog::PL_ConfirmDialog() {
  _m_LayerName = Orv_UILayerNames::NormalTwo;
  _m_WindowGroupName = Orv_UIPanelGroupName::None;
  _m_TemplatePath = "Windows/Common/ConfirmDialog.prefab";
}

// Static, because a request is stored before the panel that shows it is opened; null means that
// nothing is waiting for an answer.
std::unique_ptr<PL_ConfirmDialog::Request>& PL_ConfirmDialog::Pending() {
  static std::unique_ptr<Request> request;
  return request;
}

void PL_ConfirmDialog::Open(std::unique_ptr<Request> request) {
  // The question still open is answered no before the new one replaces it.
  if (auto previous = std::exchange(Pending(), nullptr); previous && previous->onNo) previous->onNo();
  Pending() = std::move(request);
  Orv::UI->OpenPanel<PL_ConfirmDialog>();
}

void PL_ConfirmDialog::Ask(const std::string& questionKey, Answer onYes, Answer onNo) {
  auto r = std::make_unique<Request>();
  r->titleKey = questionKey;
  r->onYes = std::move(onYes);
  r->onNo = std::move(onNo);
  Open(std::move(r));
}

void PL_ConfirmDialog::Tell(const std::string& titleKey, const std::vector<std::string>& titleArgs,
                            const std::string& bodyText, const std::string& bodyKey, Answer onOk) {
  auto r = std::make_unique<Request>();
  r->question = false;
  r->titleKey = titleKey;
  r->titleArgs = titleArgs;
  r->bodyText = bodyText;
  r->bodyKey = bodyKey;
  // A notice has no separate no: the button, the back key and a close from outside run the same
  // callback. The copy has to come before the move on the next line.
  r->onYes = onOk;
  r->onNo = std::move(onOk);
  Open(std::move(r));
}

std::string PL_ConfirmDialog::OpenKey() { return Pending() ? Pending()->titleKey : std::string(); }

void PL_ConfirmDialog::OnCreated() {
  Orv_UIAniPanel::OnCreated();
  _m_AniNode = GetViewComponent<Orv_UIViewComponent>("Bg");
  m_TitleText = GetViewComponent<Orv_UITextmesh>("Bg/TitleText");
  m_BodyText = GetViewComponent<Orv_UITextmesh>("Bg/BodyText");
  m_YesBtn = GetViewComponent<Orv_UIButton>("Bg/YesBtn");
  m_NoBtn = GetViewComponent<Orv_UIButton>("Bg/NoBtn");
  m_OkBtn = GetViewComponent<Orv_UIButton>("Bg/OkBtn");
  if (m_YesBtn) m_YesBtn->AddListener([this] { Reply(true); });
  if (m_NoBtn) m_NoBtn->AddListener([this] { Reply(false); });
  if (m_OkBtn) m_OkBtn->AddListener([this] { Reply(true); });
}

void PL_ConfirmDialog::OnEnabled() {
  Orv_UIAniPanel::OnEnabled();
  // The flag keeps a repeated enable from registering the handler twice, and lets OnDisabled and
  // Dispose both unregister without doing it twice.
  if (!m_Listening && Orv::Event) {
    Orv::Event->Add(this);
    m_Listening = true;
  }
  UT_DialogStack::Push(this, [this] { Reply(false); });
  ShowRequest();
}

void PL_ConfirmDialog::ShowRequest() {
  const Request* r = Pending().get();
  if (!r) return;
  if (m_TitleText && r->titleArgs.empty()) m_TitleText->SetI18nKey(r->titleKey);
  if (m_TitleText && !r->titleArgs.empty()) {
    // A formatted title is set as finished text, so OnLanguageChangeEvent has to build it again.
    Orv_FormatArgs args(r->titleArgs.begin(), r->titleArgs.end());
    m_TitleText->SetText(Orv_I18NLanguageUtil::GetI18nFormatString(r->titleKey, args));
  }
  if (m_BodyText) {
    std::string body = r->bodyText;
    if (!r->bodyKey.empty()) {
      // The line break goes in only when there is text on both sides of it.
      if (!body.empty()) body += "\n";
      body += Orv_I18NLanguageUtil::GetI18nString(r->bodyKey);
    }
    m_BodyText->SetText(body);
    // A question alone sits in the middle of the card, above the buttons.
    if (m_TitleText && m_TitleText->Root())
      m_TitleText->Root()->SetAnchoredPosition({0, body.empty() ? kTitleAloneY : kTitleAboveBodyY});
  }
  if (m_YesBtn) m_YesBtn->SetActive(r->question);
  if (m_NoBtn) m_NoBtn->SetActive(r->question);
  if (m_OkBtn) m_OkBtn->SetActive(!r->question);
}

void PL_ConfirmDialog::OnLanguageChangeEvent(const Orv_ObjectPtr&) { ShowRequest(); }

void PL_ConfirmDialog::Reply(bool yes) {
  // The request is taken out before CloseSelf, otherwise OnDisabled would find it and answer no.
  // The local keeps the callbacks alive until after the close, so one that opens a new dialog does
  // not have it closed by this call.
  auto request = std::exchange(Pending(), nullptr);
  CloseSelf();
  if (!request) return;
  if (yes && request->onYes) request->onYes();
  if (!yes && request->onNo) request->onNo();
}

void PL_ConfirmDialog::OnDisabled() {
  Orv_UIAniPanel::OnDisabled();
  UT_DialogStack::Remove(this);
  if (m_Listening && Orv::Event) Orv::Event->Remove(this);
  m_Listening = false;
  // Closed from outside without an answer: that is a no.
  if (auto request = std::exchange(Pending(), nullptr); request && request->onNo) request->onNo();
}

void PL_ConfirmDialog::Dispose() {
  // Drops the stack entry and the listener, which both refer to this panel, in case it was not
  // disabled first.
  UT_DialogStack::Remove(this);
  if (m_Listening && Orv::Event) Orv::Event->Remove(this);
  m_Listening = false;
  Orv_UIAniPanel::Dispose();
}
