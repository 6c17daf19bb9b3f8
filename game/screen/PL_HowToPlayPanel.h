#pragma once
// The "how to play" card: shown by itself once, on the first start of the game, and from
// the start screen's "?" button.
#include <memory>

#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {
class Orv_UIButton;
}
class VC_HowToDemo;

class PL_HowToPlayPanel : public Orv_Runtime::Orv_UIAniPanel {
 public:
  PL_HowToPlayPanel();

  // Opens the card when the game has never started before, and remembers that it has.
  static void ShowOnFirstStart();

  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_OkBtn;
  // The move shown, not only told: a hand dragging a piece onto a board.
  std::shared_ptr<VC_HowToDemo> m_Demo;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;
};
