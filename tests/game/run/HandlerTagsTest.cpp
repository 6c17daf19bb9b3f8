/*
 * Checks that the operations which screens and views register by event name use names the game
 * defines, since a mistyped name would compile and then silently never fire. One set gathers the
 * valid names, and the test builds each handler object, walks its event table and looks up every
 * named entry in that set. A count of named entries per handler guards against a table that lost
 * some.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "framework/core/OrvTestRig.h"
#include "game/model/EventDefine.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/store/StoreManager.h"
#include "game/view/VC_JigsawUnitItem.h"
#include "game/view/VC_Map.h"
#include "game/view/VC_RewardUnitGroup.h"

using namespace Orv_Runtime;

namespace {
class HandlerTags : public OrvTestRig {};

// The game's event names; an operation tagged with anything else never fires.
const std::set<std::string>& GameEvents() {
  static const std::set<std::string> names{
      EventDefine::EventCheckedCompliance,    EventDefine::EventQuitGame,
      EventDefine::EventRestartGame,          EventDefine::EventUpdateMap,
      EventDefine::EventCheckJigsawUnitInMap, EventDefine::EventUpdateLightingMap,
      EventDefine::EventSnapJigsawUnit,       EventDefine::EventHolderJigsawUnitUpdate,
      EventDefine::EventRewardUnitAdd,        EventDefine::EventMapComplete,
      StoreManager::EventComplianceRefused,   StoreManager::EventSignInProblem};
  return names;
}
}  // namespace

TEST_F(HandlerTags, EveryNamedHandlerOfTheScreensAndViewsIsAGameEvent) {
  BringUp();
  struct Case {
    const char* handler;
    std::shared_ptr<IOrv_EventHandler> object;
    // The exact number of named entries expected. Without it an empty table would pass, as there
    // would be no name to reject; adding or removing a named operation means changing this number.
    size_t named;
  };
  const Case cases[] = {
      {"PL_StartGamePanel", std::make_shared<PL_StartGamePanel>(), 3},
      {"PL_JigsawGamePanel", std::make_shared<PL_JigsawGamePanel>(), 2},
      {"VC_Map", std::make_shared<VC_Map>(), 5},
      {"VC_JigsawUnitItem", std::make_shared<VC_JigsawUnitItem>(), 1},
      {"VC_RewardUnitGroup", std::make_shared<VC_RewardUnitGroup>(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    size_t named = 0;
    for (const Orv_EventHandleEntry& entry : c.object->EventHandleTable()) {
      // Entries keyed by a type carry no event name to look up, so they are neither checked nor
      // counted.
      if (entry.Cmd.IsType()) continue;
      ++named;
      EXPECT_TRUE(GameEvents().count(entry.Cmd.Name()))
          << "tagged with an unknown event " << entry.Cmd.Name();
    }
    EXPECT_EQ(named, c.named);
  }
}
