#pragma once
// Names of the game's events; each equals its own field name.
class EventDefine {
 public:
  static constexpr const char* EventCheckedCompliance = "EventCheckedCompliance";
  static constexpr const char* EventQuitGame = "EventQuitGame";
  static constexpr const char* EventRestartGame = "EventRestartGame";
  static constexpr const char* EventUpdateMap = "EventUpdateMap";
  static constexpr const char* EventCheckJigsawUnitInMap = "EventCheckJigsawUnitInMap";
  static constexpr const char* EventUpdateLightingMap = "EventUpdateLightingMap";
  static constexpr const char* EventSnapJigsawUnit = "EventSnapJigsawUnit";
  static constexpr const char* EventHolderJigsawUnitUpdate = "EventHolderJigsawUnitUpdate";
  static constexpr const char* EventRewardUnitAdd = "EventRewardUnitAdd";
  // A board has been completed, before the next one is generated; data: the reward seconds
  // it gave, boxed as Orv_ValueRef<int>.
  static constexpr const char* EventMapComplete = "EventMapComplete";
  // A piece has been picked up from the tray, the reward holder or the board; data: its view.
  static constexpr const char* EventJigsawUnitPickUp = "EventJigsawUnitPickUp";
};
