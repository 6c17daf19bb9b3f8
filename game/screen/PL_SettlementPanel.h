#pragma once
// The settlement screen at the end of a run: the boards completed and the best count;
// "again" restarts the run on the open game screen, "done" goes back to the start screen.
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {
class Orv_UITextmesh;
class Orv_UIButton;
class Orv_UIEmptyComponent;
}  // namespace Orv_Runtime

class PL_SettlementPanel : public Orv_Runtime::Orv_UIPanel, public Orv_Runtime::IOrv_EventHandler {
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

  ORV_EVENT_HANDLERS(PL_SettlementPanel,
                     ORV_EVENT_HANDLE(Orv_Runtime::Orv_EventId::Of<Orv_Runtime::LanguageChangeEvent>(),
                                      OnLanguageChangeEvent))

  void OnCreated() override;
  void OnEnabled() override;
  void Dispose() override;
  void OnLanguageChangeEvent(const Orv_Runtime::Orv_ObjectPtr& data);
  void OnAgain();
  void OnSure();
};
