// A busy game screen drawn headless at 768 x 1366: an 8 x 10 board of atlas cells, three
// tray pieces, six texts and a dragged piece on a canvas of its own. Reports per-frame
// time, GPU uploads and heap allocations, and the cost of hit testing one pointer move.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
// What the benchmarks need to reach after Build: the root, the piece they move and the texts they
// change.
struct Screen {
  std::shared_ptr<GameObject> root;
  std::shared_ptr<GameObject> dragged;
  std::vector<std::shared_ptr<Text>> texts;
};

std::shared_ptr<Image> Cell(Transform* parent, const std::string& name, const SpritePtr& s, Color c) {
  auto o = GameObject::Create(name, parent);
  o->transform()->SetSizeDelta({90, 90});
  auto img = o->AddComponent<Image>();
  img->SetSprite(s);
  img->SetColor(c);
  return img;
}

// Builds the whole scene afresh for one benchmark run. The world is cleared first, so screens left
// by earlier benchmarks do not add to the cost. There is no benchmark state here to report to, so
// a failed presentation start ends the process.
Screen Build() {
  std::string error;
  if (!InitHeadlessPresentation(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  World::Instance().Clear();
  Screen s;
  // An atlas page with a few cell sprites, as the content packer makes them.
  auto page = Texture::Create(256, 256);
  // A colour ramp that restarts every 90 pixels: x = 89 gives red 89/90, x = 90 gives 0 again.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) page->SetPixel(x, y, Color((x % 90) / 90.f, (y % 90) / 90.f, 0.6f, 1));
  page->Apply();
  std::vector<SpritePtr> sprites;
  // Four 90 x 90 sprites in a 2 x 2 arrangement, 128 pixels apart. For i = 3 the corner is (128,
  // 128) and the far edge 218, inside the 256-pixel page.
  for (int i = 0; i < 4; ++i)
    sprites.push_back(Sprite::Create(page, Rect(float(i % 2) * 128, float(i / 2) * 128, 90, 90)));

  s.root = GameObject::Create("UILayers");
  auto camObj = GameObject::Create("UICamera", s.root->transform());
  auto cam = camObj->AddComponent<Camera>();
  cam->clearFlags =
      CameraClearFlags::Depth;  // as the framework's UI camera; the background covers the screen
  // Makes a canvas root whose reference resolution equals the screen size, so layout units match
  // pixels. The plane distance falls as the sorting order rises: order 4000 gives 11000, so a
  // higher canvas lies nearer to the camera.
  auto makeCanvas = [&](const char* name, int order) {
    auto o = GameObject::Create(name, s.root->transform());
    auto c = o->AddComponent<Canvas>();
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->SetWorldCamera(cam);
    c->SetSortingOrder(order);
    c->planeDistance = 15000 - order;
    auto sc = o->AddComponent<CanvasScaler>();
    sc->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    sc->referenceResolution = {768, 1366};
    sc->matchWidthOrHeight = 1;
    o->AddComponent<GraphicRaycaster>();
    return o;
  };
  auto layer = makeCanvas("NormalOne", 4000);
  auto bg = GameObject::Create("Background", layer->transform());
  bg->transform()->SetAnchors({0, 0}, {1, 1});
  bg->AddComponent<Image>()->SetColor(Color(0.15f, 0.2f, 0.3f, 1));

  auto board = GameObject::Create("Board", layer->transform());
  // Eight cells and seven gaps take 727 units; the width is 728, one to spare, while a ninth
  // column would need 818. Ten rows take 909 of the 910 units of height. Changing the cell size or
  // spacing below means changing this too.
  board->transform()->SetSizeDelta({8 * 90 + 7 + 1, 10 * 91});
  board->transform()->SetAnchoredPosition({0, 150});
  auto grid = board->AddComponent<GridLayoutGroup>();
  grid->cellSize = {90, 90};
  grid->spacing = {1, 1};
  for (int i = 0; i < 80; ++i) {
    auto cell = Cell(board->transform(), std::to_string(i), sprites[i % 4], Color::White());
    cell->gameObject()->SetTag("Map");
  }
  for (int p = 0; p < 3; ++p) {
    auto slot = GameObject::Create("Slot" + std::to_string(p), layer->transform());
    // The slots stand at x = -250, 0 and 250. Each is 273 units wide before scaling and about 164
    // after the factor 0.6, so neighbours do not overlap.
    slot->transform()->SetAnchoredPosition({-250.f + p * 250, -560});
    slot->transform()->SetSizeDelta({3 * 91, 2 * 91});
    slot->transform()->SetLocalScale({0.6f, 0.6f, 1});
    auto g = slot->AddComponent<GridLayoutGroup>();
    g->cellSize = {90, 90};
    g->spacing = {1, 1};
    for (int i = 0; i < 6; ++i)
      Cell(slot->transform(), std::to_string(i), sprites[(p + i) % 4], Color(1, 0.6f, 0.4f, 1));
  }
  const char* labels[6] = {"01:23", "Board 12", "+15s", "Best 128", "\u6700\u4F73 128", "x3"};
  // Two columns and three rows through the remainder and integer division: i = 0 lands at (-200,
  // 600), i = 5 at (200, 480).
  for (int i = 0; i < 6; ++i) {
    auto o = GameObject::Create("Text" + std::to_string(i), layer->transform());
    o->transform()->SetSizeDelta({300, 70});
    o->transform()->SetAnchoredPosition({-200.f + (i % 2) * 400, 600.f - (i / 2) * 60});
    auto t = o->AddComponent<Text>();
    t->SetFontSize(44);
    t->SetColor(Color::White());
    t->SetAlignment(TextAlign::MiddleCenter);
    t->SetText(labels[i]);
    s.texts.push_back(t);
  }
  // The dragged piece: above everything on a sorting override.
  s.dragged = GameObject::Create("Dragged", layer->transform());
  s.dragged->transform()->SetSizeDelta({2 * 91, 2 * 91});
  auto over = s.dragged->AddComponent<Canvas>();
  over->SetOverrideSorting(true);
  // One above the 4000 of the layer that contains it.
  over->SetSortingOrder(4001);
  auto g = s.dragged->AddComponent<GridLayoutGroup>();
  g->cellSize = {90, 90};
  g->spacing = {1, 1};
  for (int i = 0; i < 4; ++i)
    Cell(s.dragged->transform(), std::to_string(i), sprites[i], Color(0.5f, 0.8f, 1, 1));
  // A few frames are run before returning so that first-time work, such as the initial layout and
  // texture uploads, stays out of the measurements.
  for (int i = 0; i < 3; ++i) RunPresentationFrame();
  return s;
}

// With moving set, the dragged piece changes position before each frame; without it nothing
// changes between frames, which measures the cost of an idle screen.
void BM_BusyScreenFrame(benchmark::State& state, bool moving) {
  Screen s = Build();
  float x = 0;
  // Taken after Build, so the uploads made while setting up the screen are not counted.
  const uint64_t uploads0 = Texture::UploadCount();
  uint64_t allocs = 0;
  for (auto _ : state) {
    if (moving) {
      // Steps by 3 and jumps back to -200 once past 200: 198, 201, -200, -197. The position
      // differs on every frame, so no frame counts as unchanged.
      x = x > 200 ? -200 : x + 3;
      s.dragged->transform()->SetAnchoredPosition({x, 0});
    }
    // Read after the move, so the allocation figure covers the frame and the flush, not the
    // position change. The time still includes all of it.
    const uint64_t a0 = quillet::bench::AllocationCount();
    // A whole frame as the application runs it: an unchanged picture is not drawn again.
    RunPresentationFrame();
    // SDL queues render commands; flushing makes it carry them out inside the timed part instead
    // of at some later call.
    SDL_RenderFlush(Application::Instance().renderer());
    allocs += quillet::bench::AllocationCount() - a0;
  }
  state.counters["uploads/frame"] =
      benchmark::Counter(double(Texture::UploadCount() - uploads0) / state.iterations());
  state.counters["allocs/frame"] = benchmark::Counter(double(allocs) / state.iterations());
  // Read once after the loop, so these two describe the latest statistics and are not averages
  // like the counters above.
  state.counters["drawCalls"] = DrawBatcher::Instance().stats().drawCalls;
  state.counters["triangles"] = DrawBatcher::Instance().stats().triangles;
}
// Each repetition calls the function again and therefore builds a new screen.
BENCHMARK_CAPTURE(BM_BusyScreenFrame, dragging, true)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_BusyScreenFrame, unchanged, false)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The draw list without the pixels: collection, vertex caching and batching only.
void BM_BusyScreenCollectOnly(benchmark::State& state) {
  Screen s = Build();
  uint64_t allocs = 0;
  for (auto _ : state) {
    const uint64_t a0 = quillet::bench::AllocationCount();
    UISystem::Instance().Prepare();
    UISystem::Instance().Collect();
    allocs += quillet::bench::AllocationCount() - a0;
  }
  state.counters["allocs/frame"] = benchmark::Counter(double(allocs) / state.iterations());
}
BENCHMARK(BM_BusyScreenCollectOnly)->Unit(benchmark::kMicrosecond);

// Moves a point up and down the screen's middle column (384 of 768) in steps of 7, returning to
// 400 once past 1000. The result vector lives outside the loop so that its storage can be reused
// from call to call.
void BM_HitTestPointerMove(benchmark::State& state) {
  Screen s = Build();
  std::vector<RaycastResult> hits;
  float y = 400;
  for (auto _ : state) {
    y = y > 1000 ? 400 : y + 7;
    GraphicRaycaster::RaycastAll({384, y}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_HitTestPointerMove)->Unit(benchmark::kMicrosecond);

// A pointer move through the whole input path: raycast, enter/exit, drag handlers.
void BM_PointerMoveEvent(benchmark::State& state) {
  Screen s = Build();
  auto& es = EventSystem::Instance();
  // The press is processed before the loop, so the timed moves arrive with the pointer held down
  // and take the drag path.
  es.Enqueue(EventSystem::PointerAction::Down, 0, {384, 600});
  es.Process();
  float y = 600;
  for (auto _ : state) {
    y = y > 1000 ? 400 : y + 7;
    es.Enqueue(EventSystem::PointerAction::Move, 0, {384, y});
    es.Process();
  }
  // The event system is a singleton, so the pointer has to be released here or the press would
  // carry over into the next benchmark.
  es.Enqueue(EventSystem::PointerAction::Up, 0, {384, y});
  es.Process();
}
BENCHMARK(BM_PointerMoveEvent)->Unit(benchmark::kMicrosecond);

// Build has already given the first text this same string, so even the first iteration sets an
// unchanged value.
void BM_TextCacheHit(benchmark::State& state) {
  Screen s = Build();
  auto& t = s.texts[0];
  for (auto _ : state) {
    t->SetText("01:23");  // unchanged: no layout
    benchmark::DoNotOptimize(t->Mesh().verts().data());
  }
}
BENCHMARK(BM_TextCacheHit)->Unit(benchmark::kNanosecond);

void BM_TextChangeRelayout(benchmark::State& state) {
  Screen s = Build();
  auto& t = s.texts[0];
  int n = 0;
  const char* v[2] = {"01:23", "01:22"};
  // The index alternates 0, 1, 0, 1. The first iteration repeats the string set by Build; from the
  // second on, each call differs from the last in its final digit and forces a new layout.
  for (auto _ : state) {
    t->SetText(v[n++ & 1]);
    benchmark::DoNotOptimize(t->Mesh().verts().data());
  }
}
BENCHMARK(BM_TextChangeRelayout)->Unit(benchmark::kMicrosecond);
}  // namespace
