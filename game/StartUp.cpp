#include "game/StartUp.h"

#include "engine/core/Application.h"

#include "boot/BootFailure.h"
#include "boot/BootMain.h"
#include "boot/ContentUpdate.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DebugConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/IOrv_Mod_Sound.h"
#include "framework/core/Orv.h"
#include "framework/res/util/Orv_SdkManager.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "game/model/Game.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "tables/LanguageNames.h"
#include "tables/SH_TableData.h"

using namespace Orv_Runtime;

void StartUp::Boot() {
  for (auto& root : engine::World::Instance().Roots()) {
    if (root->name() == engine::DebugConsole::kObjectName) {
      root->SetActive(false);
      break;
    }
  }
  Game::SettlementPanelType = &Orv_Type::Of<PL_SettlementPanel>();
  // Textures are always drawn at full resolution here: the renderer has no mip levels.
  Orv::Instance()->Initialize(&StartUp::StartUpLogin);
}

void StartUp::StartUpLogin() {
  engine::AppInfo::SetTargetFrameRate(60);
  engine::Tasks::Start(BeginStartUpLogin(), BootMain::HostObject());
}

engine::Task StartUp::BeginStartUpLogin() {
  // A first start speaks the system's language when the game has it; a saved choice
  // holds over both this and the boot default.
  if (SH_TableData::DefaultLanguageName.empty())
    if (auto system = Orv_I18NLanguageUtil::SystemLanguage())
      SH_TableData::DefaultLanguageName = std::string(LanguageName(*system));
  // Tables the game cannot load end the start: on downloaded content the shipped content
  // takes over in this run; on the shipped content itself the reason is shown and the
  // start fails (a boot screen that waits for ever would tell the player nothing).
  for (bool retried = false;; retried = true) {
    std::string fault;
    try {
      co_await SH_TableData::Instance()->CoInitialize();
      if (!SH_TableData::Instance()->Datas()) fault = "the content holds no tables";
    } catch (const std::exception& e) {
      fault = e.what();
    }
    if (fault.empty()) break;
    if (retried || !ContentUpdate::FallBackToShipped("the tables cannot be loaded: " + fault)) {
      BootFailure::Report("the tables cannot be loaded: " + fault);
      co_return;
    }
  }
  if (auto sdk = Orv_SdkManager::Instance()) sdk->StartUp();
  Orv_I18NLanguageUtil::Init();
  Orv::UI->OpenPanel<PL_StartGamePanel>();
  // The music loops from the first screen on; the sound module's music switch mutes it.
  if (Orv::Sound) Orv::Sound->PlaySound("Common/Audio/bgm.mp3");
  // The panel loads over the next frames: they too run unpaced, and pacing starts with the
  // start screen's first frame. (Should it never show, the application paces again by
  // itself after a while.)
  co_await engine::WaitUntil([] {
    auto start = Orv::UI ? Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr;
    return !start || (start->Root() && start->Root()->gameObject()->activeInHierarchy());
  });
  engine::Application::Instance().SetPacingHeld(false);
}
