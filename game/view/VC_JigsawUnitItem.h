#pragma once
// One tray slot: holds one piece; once its piece has gone onto the board, a new piece
// is made at once and the slot counts down before it is available again.
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Orv_UIViewComponent.h"
#include "game/model/EventDefine.h"

namespace Orv_Runtime {
class Orv_UIImage;
class Orv_UIEmptyComponent;
class Orv_UITextmesh;
class Orv_Timer;
}  // namespace Orv_Runtime
class VC_JigsawUnit;

class VC_JigsawUnitItem : public Orv_Runtime::Orv_UIViewContainer, public Orv_Runtime::IOrv_EventHandler {
 public:
  std::shared_ptr<Orv_Runtime::Orv_UIImage> m_Bg;
  std::shared_ptr<Orv_Runtime::Orv_UIEmptyComponent> m_Hold;
  std::shared_ptr<Orv_Runtime::Orv_UIEmptyComponent> m_Mask;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_TimerText;
  int m_Index = 0;
  int m_Time = 0;
  std::shared_ptr<Orv_Runtime::Orv_Timer> m_Timer;

  ORV_EVENT_HANDLERS(VC_JigsawUnitItem, ORV_EVENT_HANDLE(EventDefine::EventHolderJigsawUnitUpdate,
                                                         OnEventHolderJigsawUnitUpdate))

  void OnCreated() override;
  void OnDisabled() override;
  void Dispose() override;
  void SetData(int index);
  void Init();
  void GenNewJigsawUnit();
  void StartTimer();
  void Tick();
  void StopTimer();
  void OnEventHolderJigsawUnitUpdate(const Orv_Runtime::Orv_ObjectPtr& argv);
  // Gives up the piece resting here (or on its way) for a new one, ready at once.
  void Replace();

  // The piece resting in (or last made for) this slot.
  std::shared_ptr<VC_JigsawUnit> CurrentUnit() const { return m_Unit.lock(); }
  bool IsCountingDown() const { return m_Timer != nullptr; }

 private:
  std::weak_ptr<VC_JigsawUnit> m_Unit;
};
