#pragma once
// The settlement screen at the end of a run: the boards completed and the best count;
// "again" restarts the run on the open game screen, "done" goes back to the start screen.
#include <memory>

#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {
class Orv_UITextmesh;
class Orv_UIButton;
class Orv_UIEmptyComponent;
}  // namespace Orv_Runtime

class PL_SettlementPanel : public Orv_Runtime::Orv_UIPanel {
 public:
  PL_SettlementPanel();

  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_CompleteMapText;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_HightestText;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_AgainBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_SureBtn;
  // Why the run ended (its text key follows the run's end reason); the "time's up" ribbon
  // stands in for it when the clock ran out.
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_ReasonText;
  std::shared_ptr<Orv_Runtime::Orv_UIEmptyComponent> m_Banner;
  // "New best!", shown when the run beat the best count it started with.
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_NewBestText;

  void OnCreated() override;
  void OnEnabled() override;
  void OnAgain();
  void OnSure();
};
