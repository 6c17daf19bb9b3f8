#pragma once
// The settlement screen at the end of a run: the boards completed and the best count;
// "again" restarts the run on the open game screen, "done" goes back to the start screen.
#include <memory>

#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {
class Orv_UITextmesh;
class Orv_UIButton;
}  // namespace Orv_Runtime

class PL_SettlementPanel : public Orv_Runtime::Orv_UIPanel {
 public:
  PL_SettlementPanel();

  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_CompleteMapText;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_HightestText;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_AgainBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_SureBtn;

  void OnCreated() override;
  void OnEnabled() override;
  void OnAgain();
  void OnSure();
};
