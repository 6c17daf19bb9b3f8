#pragma once
// The reward holder: a stack of one-cell pieces and its "x<count>" label.
#include <memory>
#include <vector>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Orv_UIViewComponent.h"
#include "game/model/EventDefine.h"

namespace Orv_Runtime {
class Orv_UIEmptyComponent;
class Orv_UITextmesh;
}  // namespace Orv_Runtime
class VC_JigsawUnit;

class VC_RewardUnitGroup : public Orv_Runtime::Orv_UIViewContainer, public Orv_Runtime::IOrv_EventHandler {
 public:
  std::shared_ptr<Orv_Runtime::Orv_UIEmptyComponent> m_Hold;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_UnitNumText;

  ORV_EVENT_HANDLERS(VC_RewardUnitGroup,
                     ORV_EVENT_HANDLE(EventDefine::EventHolderJigsawUnitUpdate,
                                      OnEventHolderJigsawUnitUpdate),
                     ORV_EVENT_HANDLE(EventDefine::EventRewardUnitAdd, OnEventRewardUnitAdd))

  void OnCreated() override;
  void OnEnabled() override;
  void Dispose() override;
  void StartGame();
  void GenOnUnit();
  void UpdateUnitText();
  void OnEventHolderJigsawUnitUpdate(const Orv_Runtime::Orv_ObjectPtr& argv);
  void OnEventRewardUnitAdd(const Orv_Runtime::Orv_ObjectPtr& argv);

  // The reward pieces still resting in the holder (for the bot), top of the stack last.
  std::vector<std::shared_ptr<VC_JigsawUnit>> RestingUnits() const;

 private:
  std::vector<std::weak_ptr<VC_JigsawUnit>> m_Units;
};
