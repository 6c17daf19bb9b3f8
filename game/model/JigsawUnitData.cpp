#include "game/model/JigsawUnitData.h"

#include "framework/core/IOrv_Mod_Entity.h"
#include "framework/core/Orv.h"
#include "game/model/IJigsawUnitView.h"
#if __has_include("framework/core/Orv_Entity.h")
#include "framework/core/Orv_Entity.h"
#define QUILLET_HAS_ENTITY 1
#endif

std::shared_ptr<IJigsawUnitView> JigsawUnitData::GetLinkView() const {
#ifdef QUILLET_HAS_ENTITY
  if (!Orv_Runtime::Orv::Entity || LinkEntityID == 0) return nullptr;
  return std::dynamic_pointer_cast<IJigsawUnitView>(Orv_Runtime::Orv::Entity->FindEntity(LinkEntityID));
#else
  return nullptr;
#endif
}
