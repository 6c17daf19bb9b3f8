#pragma once
// A small dialog over the screens: a question with yes and no (give up, quit), or a notice
// with one button (what the store answered and what to do). One question at a time: a new
// one answers the open one with no. The back key answers no (or closes the notice).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {
class Orv_UIButton;
class Orv_UITextmesh;
}  // namespace Orv_Runtime

class PL_ConfirmDialog : public Orv_Runtime::Orv_UIAniPanel, public Orv_Runtime::IOrv_EventHandler {
 public:
  using Answer = std::function<void()>;
  PL_ConfirmDialog();

  // A question by its text key; `onYes` or `onNo` runs after the dialog has closed.
  static void Ask(const std::string& questionKey, Answer onYes, Answer onNo = {});
  // A notice: a title by key (a format when `titleArgs` are given), a body of literal text
  // (may be empty) followed by the text of `bodyKey` (may be empty), one button.
  static void Tell(const std::string& titleKey, const std::vector<std::string>& titleArgs,
                   const std::string& bodyText, const std::string& bodyKey, Answer onOk = {});
  // The open dialog's question or title key, empty when none is open.
  static std::string OpenKey();

  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_TitleText;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_BodyText;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_YesBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_NoBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_OkBtn;

  ORV_EVENT_HANDLERS(PL_ConfirmDialog,
                     ORV_EVENT_HANDLE(Orv_Runtime::Orv_EventId::Of<Orv_Runtime::LanguageChangeEvent>(),
                                      OnLanguageChangeEvent))

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;
  void OnLanguageChangeEvent(const Orv_Runtime::Orv_ObjectPtr& data);
  // What the buttons and the back key do.
  void Reply(bool yes);

 private:
  struct Request {
    bool question = true;
    std::string titleKey;
    std::vector<std::string> titleArgs;
    std::string bodyText;
    std::string bodyKey;
    Answer onYes;
    Answer onNo;
  };
  static std::unique_ptr<Request>& Pending();
  static void Open(std::unique_ptr<Request> request);
  void ShowRequest();
  bool m_Listening = false;
};
