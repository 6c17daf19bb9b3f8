#pragma once
// The loading screen: covers a scene switch with a ramp-driven transition in and out, and
// shows the switch's tip text and progress bar while covered.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Orv_SceneEvents.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UIImage.h"
#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {

class Orv_FrameLoadingPanel : public Orv_UIPanel, public IOrv_EventHandler {
 public:
  static constexpr const char* EnterRampKey = "Effect/TransLoading/gfewo.jpg";
  static constexpr const char* QuitRampKey = "Effect/TransLoading/gfewo2.jpg";
  static constexpr float EnterSeconds = 0.3f;
  static constexpr float QuitSeconds = 0.5f;
  // The transition's top value: fully covered.
  static constexpr float BlendCovered = 1.1f;

  Orv_FrameLoadingPanel();

  bool IsEnter = false;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;

  void EnterLoading(std::function<void()> action);
  void QuitLoading(std::function<void()> action);
  void OnFrameLoadingTip(const Orv_ObjectPtr& data);
  void OnFrameLoadingProgress(const Orv_ObjectPtr& data);

  ORV_EVENT_HANDLERS(Orv_FrameLoadingPanel,
                     ORV_EVENT_HANDLE(Orv_EventId::Of<Orv_FrameLoadingProgressEvent>(),
                                      OnFrameLoadingProgress),
                     ORV_EVENT_HANDLE(Orv_EventId::Of<Orv_FrameLoadingTipEvent>(), OnFrameLoadingTip))

  // The transition material's position: 0 open, 1.1 covered.
  float Blend() const;
  engine::Text* TipText() const { return m_TipText.get(); }
  engine::Image* ProgressImage() const { return m_ProgressImage.get(); }

 private:
  engine::MaterialPtr TransitionMaterial();
  void RunTransition(const char* rampKey, float from, float to, float seconds, std::function<void()> done);
  void ReleaseRamp();

  std::shared_ptr<engine::Text> m_TipText;
  std::shared_ptr<engine::Image> m_ProgressImage;
  std::shared_ptr<Orv_UIEmptyComponent> m_LoadingNode;
  std::shared_ptr<Orv_UIImage> m_Transition;
  engine::TweenPtr m_TransitionTween;
  std::string m_HeldRamp;
};

// A full-screen blocker on the top layer that closes itself once its condition holds.
class Orv_TopMaskPanel : public Orv_UIPanel {
 public:
  using Predicate = std::function<bool()>;
  Orv_TopMaskPanel();

  static void ShowTopMask(Predicate when);

  void OnEnabled() override;
  void OnDisabled() override;
  void StartTimer();
  void StopTimer();
  void Update();

 private:
  Predicate m_When;
  std::shared_ptr<Orv_Timer> m_Timer;
};

}  // namespace Orv_Runtime
