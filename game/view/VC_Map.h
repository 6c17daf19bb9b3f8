#pragma once
// The board view: draws the board model cell by cell, finds the cell under a dragged
// piece for the preview, and snaps a dropped piece onto its cells.
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Orv_UIViewComponent.h"
#include "game/model/EventDefine.h"

namespace engine {
class GameObject;
}
namespace Orv_Runtime {
class Orv_UILayoutGroup;
}
class VC_JigsawUnit;
class VC_MapUnit;

class VC_Map : public Orv_Runtime::Orv_UIViewContainer, public Orv_Runtime::IOrv_EventHandler {
 public:
  std::shared_ptr<Orv_Runtime::Orv_UILayoutGroup> m_LayoutGroup;

  ORV_EVENT_HANDLERS(VC_Map, ORV_EVENT_HANDLE(EventDefine::EventUpdateMap, OnEventUpdateMap),
                     ORV_EVENT_HANDLE(EventDefine::EventCheckJigsawUnitInMap, OnEventCheckJigsawUnitInMap),
                     ORV_EVENT_HANDLE(EventDefine::EventUpdateLightingMap, OnEventUpdateLightingMap),
                     ORV_EVENT_HANDLE(EventDefine::EventSnapJigsawUnit, OnEventSnapJigsawUnit),
                     ORV_EVENT_HANDLE(EventDefine::EventMapComplete, OnEventMapComplete))

  void OnCreated() override;
  void OnEnabled() override;
  void Dispose() override;
  void OnEventUpdateMap(const Orv_Runtime::Orv_ObjectPtr& argv);
  void OnGetUnitItem(Orv_Runtime::Orv_UILayoutGroup* layoutGroup, int index, engine::GameObject* go);
  void OnEventCheckJigsawUnitInMap(const Orv_Runtime::Orv_ObjectPtr& argv);
  void OnEventUpdateLightingMap(const Orv_Runtime::Orv_ObjectPtr& argv);
  void OnEventSnapJigsawUnit(const Orv_Runtime::Orv_ObjectPtr& argv);
  // A completed board celebrates: sparkles burst over it and its reward seconds float up
  // ("+Ns"); the next board pops in after the burst.
  void OnEventMapComplete(const Orv_Runtime::Orv_ObjectPtr& argv);
  // Seconds from a completion until the next board has fully appeared.
  static constexpr float kCelebrateSeconds = 0.9f;
  bool Celebrating() const;

  void CheckJigsawUnitInMap(VC_JigsawUnit& piece);
  // The cell object of board index `index` (for the bot and tests), or null.
  engine::GameObject* GetCellObject(int index);
  std::shared_ptr<VC_MapUnit> GetCell(int index);

 private:
  double m_CelebrateUntil = 0;
};
