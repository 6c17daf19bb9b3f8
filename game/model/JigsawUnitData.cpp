/*
 * Turns the entity ID linked to a piece record into its view interface; null when nothing is
 * linked or the cast fails.
 */
#include "game/model/JigsawUnitData.h"

#include "framework/core/IOrv_Mod_Entity.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Entity.h"
#include "game/model/IJigsawUnitView.h"

std::shared_ptr<IJigsawUnitView> JigsawUnitData::GetLinkView() const {
  if (!Orv_Runtime::Orv::Entity || LinkEntityID == 0) return nullptr;
  return std::dynamic_pointer_cast<IJigsawUnitView>(Orv_Runtime::Orv::Entity->FindEntity(LinkEntityID));
}
