#include "game/GameHost.h"

#include <memory>

#include "boot/BootMainConfig.h"
#include "boot/BootScene.h"
#include "boot/CodeModule.h"
#include "boot/ContentUpdate.h"
#include "engine/core/Application.h"
#include "engine/store/LocalStoreSdk.h"
#include "engine/ui/Presentation.h"
#include "framework/res/assets/Orv_InstallResModules.h"
#include "framework/res/online/Orv_InstallNetModules.h"
#include "framework/ui/Orv_UiModules.h"
#include "game/GameTemplateTypes.h"
#include "game/StartUp.h"
#include "game/screen/PL_StoreLoginPanel.h"
#include "game/screen/UT_BackKey.h"
#include "game/templates/UiTemplateTypes.h"
#include "tables/TableTextLoad.h"

namespace {
// The application's code modules, listed for the boot layer's by-name hand-over.
void RegisterCodeModules() {
  auto frame = std::make_shared<CodeModule>(BootMainConfig::FrameModuleName);
  frame->AddType("Orv");
  CodeModules::Load(frame);
  auto game = std::make_shared<CodeModule>(BootMainConfig::GameModuleName);
  game->AddStaticMethod("StartUp", "Boot", &StartUp::Boot);
  CodeModules::Load(game);
}
}  // namespace

void GameHost::Install() {
  engine::InstallPresentation();
  RegisterCodeModules();
  RegisterGameTemplateTypes();
  RegisterUiTemplateTypes();
  Orv_Runtime::Orv_InstallUiModules();
  Orv_Runtime::Orv_InstallResModules();
  Orv_Runtime::Orv_InstallNetModules();
  engine::store::LocalStoreSdk::SetLoginPresenter(&PL_StoreLoginPanel::Present);
  UT_BackKey::Install();
  // The boot layer switches to downloaded content only when the game can load its tables.
  ContentUpdate::s_CheckTables = &TableTextLoad::CheckCurrent;
}

void GameHost::Boot() {
  // The boot's steps up to the start screen run unpaced (StartUp lets go).
  engine::Application::Instance().SetPacingHeld(true);
  BootScene::Load();
}
