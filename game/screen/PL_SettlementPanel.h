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
}  // namespace Orv_Runtime

class PL_SettlementPanel : public Orv_Runtime::Orv_UIPanel, public Orv_Runtime::IOrv_EventHandler {
 public:
  PL_SettlementPanel();

  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_CompleteMapText;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_HightestText;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_AgainBtn;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_SureBtn;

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
