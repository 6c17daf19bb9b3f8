#pragma once
// The boot screen's loading bar and its confirm dialog (two answers, closes on either).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Text;
class Image;
class Button;
class GameObject;
}  // namespace engine

class BootLoadingPanel : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> m_SurePanel;
  engine::WeakRef<engine::Text> m_TipText;
  engine::WeakRef<engine::Text> m_PercenText;
  engine::WeakRef<engine::Text> m_ContentText;
  engine::WeakRef<engine::Image> m_ProgressImage;
  engine::WeakRef<engine::Button> m_ConfirmBtn;
  engine::WeakRef<engine::Button> m_CancleBtn;
  std::function<void()> m_ConfirmAction;
  std::function<void()> m_CancleAction;

  void SetTipInfo(const std::string& mes);
  // Why the game cannot start: the tip grows upward over the empty middle of the screen so
  // that a long reason is read whole, and the update's buttons go.
  void ShowFailure(const std::string& mes);
  void SetPercen(const std::string& mes);
  void SetProgressVal(float progress);
  void ResetValue();
  void ShowConfirmNode(const std::string& content, std::function<void()> sureAction,
                       std::function<void()> cancleAction);
  // The labels of the dialog's two buttons (they stay until set again).
  void SetAnswerLabels(const std::string& sure, const std::string& cancle);
  // The "Play offline" button under the loading bar, for as long as an update may be left
  // for the installed content: pressing it runs `action` once and hides the button.
  void ShowPlayOffline(std::function<void()> action);
  void HidePlayOffline();
  engine::WeakRef<engine::Button> m_PlayOfflineBtn;
  std::function<void()> m_PlayOfflineAction;
  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Answer(bool confirm);
};
