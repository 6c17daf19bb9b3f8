#pragma once
// A panel: one screen or dialog, opened, closed and destroyed by class through the UI
// module. A subclass names its template, layer and group in its constructor.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Orv_BaseEvent.h"
#include "framework/ui/Orv_UIBuildConfig.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_Timer;

class Orv_UIPanel : public Orv_UIViewContainer {
 public:
  Orv_UIPanel() = default;
  ~Orv_UIPanel() override;

  // The panel code of the object's own class (the same as the module computes for it).
  int hashcode();
  Orv_UILayerNames LayerName() override { return _m_LayerName; }
  const std::string& TemplatePath() const { return _m_TemplatePath; }
  Orv_UIPanelGroupName WindowGroupName() const { return _m_WindowGroupName; }
  // Sort order of the panel's layer (0 when it is not built).
  int CurSortOrder();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;
  virtual void Show();
  virtual void Hide();
  // The view a guide step points at; panels without guides have none.
  virtual std::shared_ptr<Orv_UIViewComponent> GetGuideNode(int id) { return nullptr; }

  void CloseSelf();
  void DestroySelf();
  // Closes the panel after `time` seconds unless hidden or disposed first; 0 does nothing.
  void CloseSelfDelay(float time, bool ignoreTimeScale);
  void StopCloseDelayTimer();
  bool HasCloseDelayTimer() const { return _m_CloseDelayTimer != nullptr; }
  // False while the panel opens: from a show out of hidden until it has been drawn once and
  // `_m_OpeningSeconds` (real time) have passed. Its buttons ignore presses meanwhile, so
  // the second tap of a double tap meant for what was under it does not land on it.
  bool TakesPresses() const;
  // A panel shown out of hidden stays out of the frame until every picture of its first
  // frame has arrived (at most kMaxDrawHoldSeconds), so it never shows half drawn. The UI
  // module calls this every frame; true while the panel is held back.
  bool UpdateDrawHold();
  static constexpr double kMaxDrawHoldSeconds = 1.0;

 protected:
  friend class Orv_Mod_UI;
  int m_HashCode = 0;
  std::shared_ptr<Orv_Timer> _m_CloseDelayTimer;
  Orv_UILayerNames _m_LayerName = Orv_UILayerNames::NormalOne;
  std::string _m_TemplatePath;
  Orv_UIPanelGroupName _m_WindowGroupName = Orv_UIPanelGroupName::None;
  // How long the panel's opening lasts (0: it takes presses from its first drawn frame).
  float _m_OpeningSeconds = 0;

 private:
  void ReleaseDrawHold();
  // When the panel last came into sight after a show out of hidden (frame and real time).
  uint64_t m_ShownFrame = 0;
  double m_ShownAt = -1e9;
  bool m_DrawHeld = false;
  double m_DrawHeldSince = 0;
};

// A panel whose node scales in (0 to 1 over 0.2 s, out-back) whenever it is shown from hidden.
class Orv_UIAniPanel : public Orv_UIPanel {
 public:
  static constexpr float kScaleInSeconds = 0.2f;
  Orv_UIAniPanel() { _m_OpeningSeconds = kScaleInSeconds; }
  void Show() override;
  void Hide() override;
  void Dispose() override;

 protected:
  std::shared_ptr<Orv_UIViewComponent> _m_AniNode;
};

class Orv_PanelStateEvent : public Orv_BaseEvent {
 public:
  std::shared_ptr<Orv_UIPanel> TargetPanel;
  Orv_PanelState TargetState = Orv_PanelState::None;
  void Clear() override {
    TargetPanel = nullptr;
    TargetState = Orv_PanelState::None;
  }
};

}  // namespace Orv_Runtime
