// The real game screen, drawn headless as a player's frame loop draws it, at four screen
// shapes (a small phone, the design size, a tall phone, a tablet): the game boots from the
// packed content at the design size (a bot signs in and presses start), and each benchmark
// resizes the screen to its shape first, as a rotated or resized window would. Then one tray
// piece is held through the real input path. Measured: whole frames (input, update, draw)
// while the piece is dragged, and while nothing is touched.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Texture.h"
#include "engine/ui/Camera.h"
#include "framework/core/IOrv_Mod_UI.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_UILayerNames.h"
#include "game/GameHost.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/UT_CommonTool.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_JigsawUnitItem.h"
#include "game/view/VC_JigsawUnitUnit.h"

using namespace Orv_Runtime;

namespace {
constexpr int kPointer = 0;

std::shared_ptr<PL_JigsawGamePanel> ShownGamePanel() {
  if (!Orv::UI) return nullptr;
  auto panel = Orv::UI->GetPanel<PL_JigsawGamePanel>();
  if (!panel || !panel->Root() || !panel->Root()->gameObject()->activeInHierarchy()) return nullptr;
  return panel;
}

engine::Vec2 ScreenOf(engine::Vec3 world) {
  engine::Camera* cam = Orv::UI ? Orv::UI->GetCamera(Orv_UILayerNames::Backgroud) : nullptr;
  if (!cam) return {world.x, world.y};
  const engine::Vec3 p = cam->WorldToScreenPoint(world);
  return {p.x, p.y};
}

// Boots once; false with a reason when the game screen never comes.
bool BootToGameScreen(std::string& error) {
  static std::string s_Error = [] {
    auto& app = engine::Application::Instance();
    const auto data = std::filesystem::temp_directory_path() / "quillet-bench-game-screen";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    engine::AppConfig cfg;
    cfg.headless = true;
    cfg.fixedDt = 1.0 / 60.0;
    cfg.windowWidth = 768;
    cfg.windowHeight = 1366;
    cfg.dataDir = data.string();
    engine::AppInfo::SetContentPath(std::string(QUILLET_BINARY_DIR) + "/content-packed");
    std::string why;
    if (!app.Init(cfg, why)) return why;
    // Seeded draws: every run drags the same piece over the same board, so that runs and
    // builds compare.
    static UT_Random s_Seeds(7);
    static UT_CommonTool::ScopedSeedSource s_Seed([] { return s_Seeds.Next(INT32_MIN, INT32_MAX); });
    GameHost::Install();
    GameHost::Boot();
    // The bot signs in and presses start; it goes before it picks a piece up.
    auto bot = AutoplayBot::Launch();
    int frames = 0;
    while (!ShownGamePanel() && frames < 1200) {
      app.RunFrame();
      ++frames;
    }
    engine::GameObject::Destroy(bot->gameObject());
    if (!ShownGamePanel()) return std::string("the game screen did not show in 1200 frames");
    for (int i = 0; i < 90; ++i) app.RunFrame();  // the screen's entrance settles
    return std::string();
  }();
  error = s_Error;
  return error.empty();
}

// Presses on the first filled cell of the first tray piece and pulls it past the drag
// threshold; the pointer's position, or false when no piece is offered.
bool PickUpPiece(engine::Vec2& pointer) {
  auto panel = ShownGamePanel();
  if (!panel || !panel->m_JigsawUnitGroup) return false;
  for (int s = 0; s < panel->m_JigsawUnitGroup->SlotCount(); ++s) {
    auto slot = panel->m_JigsawUnitGroup->GetSlot(s);
    auto piece = slot ? slot->CurrentUnit() : nullptr;
    if (!slot || slot->IsCountingDown() || !piece || !piece->JigsawUnitData ||
        piece->JigsawUnitData->IsUsing || !piece->DragEnabled() || !piece->Root() ||
        !piece->Root()->gameObject()->activeInHierarchy())
      continue;
    const auto& shape = piece->JigsawUnitData->Shape;
    const int w = static_cast<int>(shape[0].size());
    for (int i = 0; i < static_cast<int>(shape.size()) * w; ++i) {
      if (!shape[i / w][i % w]) continue;
      auto cell = piece->GetItem(i);
      if (!cell || !cell->Root()) break;
      pointer = ScreenOf(cell->Root()->position());
      auto& app = engine::Application::Instance();
      engine::TestInput::PointerDown(kPointer, pointer);
      app.RunFrame();
      pointer.y += 24;
      engine::TestInput::PointerMove(kPointer, pointer);
      app.RunFrame();
      return true;
    }
  }
  return false;
}

// The screen at w x h output pixels, settled: the layout follows the new shape, the
// stretched versions of the new size exist, and textures have taken the level of detail the
// new size needs (a coarser one only after a whole window of frames asked for no more).
bool ResizeScreen(int w, int h) {
  auto& app = engine::Application::Instance();
  if (app.DrawableWidth() != w || app.DrawableHeight() != h) SDL_SetWindowSize(app.window(), w, h);
  for (int i = 0; i < 2 * engine::Texture::kStreamWindowFrames + 30; ++i) app.RunFrame();
  return app.DrawableWidth() == w && app.DrawableHeight() == h;
}

void BM_GameScreenFrame(benchmark::State& state, bool dragging, int width, int height) {
  std::string error;
  if (!BootToGameScreen(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The countdown starts afresh, so that the run outlives every benchmark of the program.
  Game::Instance()->GameTime = 60;
  if (!ResizeScreen(width, height)) {
    state.SkipWithError("the screen did not take the benchmark's size");
    return;
  }
  auto& app = engine::Application::Instance();
  engine::Vec2 pointer{};
  if (dragging && !PickUpPiece(pointer)) {
    state.SkipWithError("no piece in the tray to drag");
    return;
  }
  const engine::Vec2 start = pointer;
  int step = 0, drawn = 0, partial = 0;
  double area = 0;
  if (dragging) {
    // The piece must follow the pointer, or the benchmark measures nothing.
    engine::TestInput::PointerMove(kPointer, {start.x + 40, start.y + 150});
    app.RunFrame();
    if (!engine::DrawBatcher::Instance().lastFrame().drawn) {
      state.SkipWithError("the held piece does not follow the pointer");
      return;
    }
  }
  for (auto _ : state) {
    if (dragging) {
      // Back and forth over the lower half of the screen, 3 units a frame.
      const int phase = step++ % 200;
      pointer = {start.x + float(phase < 100 ? phase : 200 - phase) * 3.f, start.y + 150.f};
      engine::TestInput::PointerMove(kPointer, pointer);
    }
    app.RunFrame();
    const auto& f = engine::DrawBatcher::Instance().lastFrame();
    drawn += f.drawn;
    partial += f.partial;
    area += f.drawn ? double(f.area.w) * f.area.h : 0;
  }
  if (dragging) {
    // Let go over the tray: the piece goes back to its slot for the next run.
    engine::TestInput::PointerMove(kPointer, start);
    app.RunFrame();
    engine::TestInput::PointerUp(kPointer, start);
    for (int i = 0; i < 60; ++i) app.RunFrame();  // the piece snaps or flies back
  }
  if (!ShownGamePanel()) state.SkipWithError("the run ended during the benchmark");
  const double n = double(state.iterations());
  state.counters["drawn"] = benchmark::Counter(drawn / n);
  state.counters["partial"] = benchmark::Counter(partial / n);
  state.counters["area_px"] = benchmark::Counter(area / n);
  state.counters["drawCalls"] = engine::DrawBatcher::Instance().stats().drawCalls;
}
struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{450, 800}, {768, 1366}, {1080, 2340}, {1536, 2048}};

// BM_GameScreenFrame/<dragging|untouched>/<width>x<height>, each a fixed count of frames
// (dragging: two sweeps of the pointer; untouched: ten seconds, ten ticks of the clock): a
// count chosen by the frame's speed could run the game's clock out.
const bool g_Registered = [] {
  for (const Shape& s : kShapes) {
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    benchmark::RegisterBenchmark(("BM_GameScreenFrame/dragging/" + size).c_str(), BM_GameScreenFrame, true,
                                 s.width, s.height)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(400);
    benchmark::RegisterBenchmark(("BM_GameScreenFrame/untouched/" + size).c_str(), BM_GameScreenFrame, false,
                                 s.width, s.height)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(600);
  }
  return true;
}();
}  // namespace
