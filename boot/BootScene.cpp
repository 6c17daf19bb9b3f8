/*
 * Builds the boot screen's object tree in code: Load makes the roots and canvas, then the
 * background, the loading area and the dialog, and adds BootMain last. The helpers above it each
 * create a node, place it and attach its graphic. Node names are part of the contract, since
 * BootLoadingPanel finds its widgets by path.
 */
#include "boot/BootScene.h"

#include "boot/BgWidthAdapterAot.h"
#include "boot/BootLoadingPanel.h"
#include "boot/BootMain.h"
#include "engine/core/Application.h"
#include "engine/core/DebugConsole.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr Color kSlate = Color::FromRGBA32(0x1d, 0x2a, 0x44);
constexpr Color kTrack = Color::FromRGBA32(0x2c, 0x3c, 0x5e);
constexpr Color kFill = Color::FromRGBA32(0x5c, 0xc8, 0xff);
constexpr Color kCard = Color::FromRGBA32(0xf4, 0xf1, 0xea);
constexpr Color kInk = Color::FromRGBA32(0x24, 0x32, 0x4f);

// With both anchors on one point, size is the node's own size. With anchors {0, 0} and {1, 1} it
// is added to the parent's size, so {0, 0} fills the parent.
GameObjectPtr Node(const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
  auto go = GameObject::Create(name, parent);
  Transform* t = go->transform();
  t->SetAnchors(anchorMin, anchorMax);
  t->SetAnchoredPosition(pos);
  t->SetSizeDelta(size);
  return go;
}

GameObjectPtr Centered(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
  return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

std::shared_ptr<Text> Label(GameObject& go, const std::string& text, int size, Color color) {
  auto t = go.AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(TextAlign::MiddleCenter);
  // Labels take no pointer hits, so a press on a button's caption reaches the button's image.
  t->raycastTarget = false;
  return t;
}

std::shared_ptr<Image> Fill(GameObject& go, Color color) {
  auto i = go.AddComponent<Image>();
  i->SetColor(color);
  return i;
}

void DialogButton(const char* name, Transform* parent, Vec2 pos, const char* label, Color color,
                  Vec2 size = {220, 120}) {
  auto go = Centered(name, parent, pos, size);
  auto img = Fill(*go, color);
  auto button = go->AddComponent<Button>();
  button->SetTargetGraphic(img);
  // The child must be called "Text": SetAnswerLabels finds the captions as "Sure/Text" and
  // "Cancle/Text".
  auto text = Centered("Text", go->transform(), {0, 0}, size);
  Label(*text, label, 40, Color::White());
}
}  // namespace

GameObjectPtr BootScene::Load() {
  World::Instance().SetActiveSceneName(kName);

  auto boot = GameObject::Create("Boot");
  // This root and "Main" must outlast the boot scene, as later scenes still use the objects on
  // them.
  GameObject::DontDestroyOnLoad(boot.get());

  auto main = GameObject::Create("Main");
  GameObject::DontDestroyOnLoad(main.get());
  auto canvasGo = GameObject::Create("Canvas", main->transform());
  auto canvas = canvasGo->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->SetSortingOrder(30000);
  auto scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {float(kDesignWidth), float(kDesignHeight)};
  // Matching the height alone keeps the canvas kDesignHeight units tall on every screen, while its
  // width in units follows the screen's shape.
  scaler->matchWidthOrHeight = 1;

  auto bg = Node("Bg", canvasGo->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                 {float(kDesignWidth), float(kDesignHeight)});
  Fill(*bg, kSlate);
  // The background has the fixed design size, so on a wider screen it needs the adapter to reach
  // the sides.
  bg->AddComponent<BgWidthAdapterAot>();

  auto panel = Node("BootLoadingPanel", canvasGo->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto title = Centered("Title", panel->transform(), {0, 160}, {700, 160});
  Label(*title, "Quillet", 96, Color::White());
  auto loading = Centered("Loading", panel->transform(), {0, -420}, {560, 160});
  auto tip = Centered("Text", loading->transform(), {0, 50}, {560, 60});
  Label(*tip, "", 32, Color::FromRGBA32(0xc8, 0xd4, 0xea));
  auto track = Centered("Track", loading->transform(), {0, -10}, {480, 24});
  Fill(*track, kTrack);
  auto bar = Centered("Bar", loading->transform(), {0, -10}, {480, 24});
  auto barImage = Fill(*bar, kFill);
  // Only a filled image obeys the fill amount: 0.25 shows 120 of the 480 units. The rest lets the
  // track show, which has the same position and size.
  barImage->SetType(Image::Type::Filled);
  barImage->SetFillMethod(Image::FillMethod::Horizontal);
  barImage->SetFillOrigin(0);
  barImage->SetFillAmount(0);
  auto percen = Centered("Percen", loading->transform(), {0, -60}, {200, 50});
  Label(*percen, "", 28, Color::FromRGBA32(0xc8, 0xd4, 0xea));
  // The panel's Start hides this button unless an action has been set by then.
  DialogButton("PlayOffline", loading->transform(), {0, -170}, "Play offline", kTrack, {300, 90});

  // A half-transparent sheet over the whole panel, dimming the loading screen behind the card.
  auto sure = Node("CommonSure", panel->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(*sure, Color(0, 0, 0, 0.55f));
  auto card = Centered("Bg", sure->transform(), {0, 0}, {600, 420});
  Fill(*card, kCard);
  auto content = Centered("Text (Legacy)", card->transform(), {0, 70}, {520, 200});
  Label(*content, "", 36, kInk);
  auto btns = Centered("Btns", card->transform(), {0, -120}, {560, 120});
  // The two buttons are 220 wide at -140 and 140, so they cover -250 to -30 and 30 to 250: a gap
  // of 60 inside the 560 wide row.
  DialogButton("Sure", btns->transform(), {-140, 0}, "OK", Color::FromRGBA32(0x3f, 0xb9, 0x6a));
  DialogButton("Cancle", btns->transform(), {140, 0}, "Cancel", Color::FromRGBA32(0x4a, 0x7b, 0xd8));
  // Added once its children exist, because its Awake looks them up by path and finds only what is
  // already there.
  panel->AddComponent<BootLoadingPanel>();

  auto console = GameObject::Create(DebugConsole::kObjectName);
  console->AddComponent<DebugConsole>();

  // Last: BootMain starts the boot order on its first frame.
  boot->AddComponent<BootMain>();
  return boot;
}
