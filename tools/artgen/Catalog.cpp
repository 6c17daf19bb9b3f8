#include "tools/artgen/Catalog.h"

#include <sstream>

#include "tools/artgen/Art.h"
#include "tools/artgen/Sound.h"

namespace artgen {

namespace {

Asset Png(std::string key, std::string use, std::function<Image()> draw, bool dither = false) {
  Asset a;
  a.key = std::move(key);
  a.use = std::move(use);
  a.kind = dither ? Asset::Kind::DitheredPng : Asset::Kind::Png;
  a.image = std::move(draw);
  return a;
}

Asset Jpg(std::string key, std::string use, std::function<Image()> draw) {
  Asset a;
  a.key = std::move(key);
  a.use = std::move(use);
  a.kind = Asset::Kind::GrayJpeg;
  a.image = std::move(draw);
  return a;
}

Asset Mp3(std::string key, std::string use, std::function<Track()> make, int kbps, uint64_t seed) {
  Asset a;
  a.key = std::move(key);
  a.use = std::move(use);
  a.kind = Asset::Kind::Mp3;
  a.sound = std::move(make);
  a.kbps = kbps;
  a.ditherSeed = seed;
  return a;
}

}  // namespace

std::vector<Asset> AllAssets() {
  const std::string atlas = "Common/Pack/Atlas/";
  const std::string buttons = "Common/Button/Atlas/";
  std::vector<Asset> list;
  const char* colourNames[5] = {"coral, circle mark", "amber, diamond mark", "leaf green, triangle mark",
                                "sky blue, square mark", "violet, cross mark"};
  for (int i = 1; i <= 5; ++i) {
    list.push_back(
        Png(atlas + "Grid0" + std::to_string(i) + ".png",
            std::string("piece cell, colour index ") + std::to_string(i) + " (" + colourNames[i - 1] + ")",
            [i] { return PieceCell(i); }));
  }
  list.push_back(Png(atlas + "Stone.png", "obstacle cell (grey-brown stone)", StoneCell));
  list.push_back(Png(atlas + "ic_map_empty.png",
                     "free board cell (recessed slate; takes the lighting tint well)", EmptyCell));
  list.push_back(Png(atlas + "ic_map_light.png",
                     "lit board cell of a preview (near white with a bright rim; shown with the "
                     "lighting tint, which gives its colour)",
                     LitCell));
  // A texture of its own, like the sparkle and the white quad below: stretched over a big
  // board it is drawn magnified, and would hold the whole atlas page at full detail.
  list.push_back(Png("Common/Textures/ic_map_bg.png",
                     "translucent plate behind the board; stretch to the board "
                     "plus about 16 units a side",
                     BoardPlate));
  list.push_back(Png(atlas + "ic_jigsawEnable.png", "tray slot background, piece available", SlotEnabled));
  list.push_back(
      Png(atlas + "ic_jigsawDisable.png", "tray slot background, refresh countdown running", SlotDisabled));
  list.push_back(Png(atlas + "ic_jigsawMask.png",
                     "tray slot mask during the countdown (translucent; "
                     "stretch to the mask rect, seconds drawn on it)",
                     SlotMask));
  list.push_back(Png(atlas + "ic_reward_bg.png", "reward holder plate (gold ring, sparkles)", RewardHolder));
  list.push_back(Png(atlas + "ic_count_badge.png", "amber pill behind the reward count \"x3\"", CountBadge));
  list.push_back(Png(atlas + "ic_clock_frame.png",
                     "countdown frame at the top; the clock icon takes its "
                     "left 95 units, the seconds go right of it",
                     ClockFrame));
  list.push_back(Png(atlas + "ic_clock.png", "clock icon alone", ClockIcon));
  list.push_back(Png(atlas + "ic_best.png", "crown icon beside the best count", TrophyIcon));
  list.push_back(
      Png(atlas + "ic_tag.png", "translucent pill behind the board number and its bonus", InfoTag));
  list.push_back(Png(atlas + "ic_progress_bg.png", "loading bar track", ProgressTrack));
  list.push_back(
      Png(atlas + "ic_progress_fill.png", "loading bar fill (horizontal filled image)", ProgressFill));
  // These two are textures of their own rather than atlas sprites too: a sparkle grows past
  // its size, the white quad is stretched over the screen.
  list.push_back(Png("Common/Textures/ic_sparkle.png",
                     "white four-point sparkle with a warm glow, for win and "
                     "reward particles (tint freely)",
                     Sparkle));
  list.push_back(Png("Common/Textures/ic_white.png",
                     "plain white for tinted quads: dim overlays, the transition image", White));

  const char* buttonNames[3] = {"green", "blue", "coral"};
  const char* buttonUse[3] = {"primary: start, again", "secondary: login, done", "give up"};
  for (int c = 0; c < 3; ++c) {
    std::string name = std::string("btn_") + buttonNames[c];
    list.push_back(Png(buttons + name + ".png",
                       std::string("button, ") + buttonUse[c] + " (label is a text child, white)",
                       [c] { return Button(c, false); }));
    list.push_back(Png(buttons + name + "_pressed.png",
                       std::string("pressed state of ") + name + ".png (same size; face sunk 6 units)",
                       [c] { return Button(c, true); }));
  }

  list.push_back(
      Png(buttons + "ic_gear.png", "round settings button (gear), start and game screens", GearButton));
  list.push_back(Png(buttons + "ic_help.png", "round help button (\"?\"), start screen", HelpButton));
  list.push_back(Png(buttons + "ic_knob.png", "slider knob (settings volumes)", SliderKnob));
  list.push_back(Png("Common/Textures/ic_hand.png",
                     "pointing hand, fingertip at (50, 11) of 120 units: the how-to card's drag",
                     PointingHand));

  list.push_back(Png("Windows/Start/Textures/StartBg.png",
                     "start screen background, design size (768 x 1366)", StartBackground, true));
  list.push_back(Png("Windows/Start/Textures/Title_zh.png", "title, Chinese (\"方块拼图\")",
                     [] { return Title(true); }));
  list.push_back(Png("Windows/Start/Textures/Title_en.png", "title, English (\"Quillet\")",
                     [] { return Title(false); }));
  list.push_back(Png("Windows/Game/Textures/GameBg.png", "game screen background, design size (768 x 1366)",
                     GameBackground, true));
  list.push_back(Png("Windows/Game/Textures/SettlementBg.png",
                     "settlement card: blue header (banner sits on it), light "
                     "well for the count; dark text #24324F",
                     SettlementCard));
  list.push_back(Png("Common/Textures/DialogBg.png",
                     "plain light dialog card (boot confirm dialog and the "
                     "like); dark text #24324F",
                     DialogCard));
  list.push_back(Png("Common/Textures/AppIcon.png", "window and launcher icon", AppIcon));
  list.push_back(Png("Windows/Game/Textures/TimeUp_zh.png", "settlement banner, Chinese (\"时间到！\")",
                     [] { return TimeUpBanner(true); }));
  list.push_back(Png("Windows/Game/Textures/TimeUp_en.png", "settlement banner, English (\"TIME'S UP!\")",
                     [] { return TimeUpBanner(false); }));

  list.push_back(Jpg("Effect/TransLoading/gfewo.jpg",
                     "enter ramp: grey level = moment a pixel is covered "
                     "(diagonal sweep from the top left)",
                     RampEnter));
  list.push_back(Jpg("Effect/TransLoading/gfewo2.jpg",
                     "quit ramp: bright centre, so the screen opens from the "
                     "middle as _Blend falls",
                     RampQuit));

  list.push_back(Mp3("Common/Audio/click.mp3", "button click", ClickSound, 64, 21));
  list.push_back(Mp3("Common/Audio/startDrag.mp3", "piece picked up", StartDragSound, 64, 22));
  list.push_back(Mp3("Common/Audio/endDrag.mp3", "piece dropped / snapped", EndDragSound, 64, 23));
  list.push_back(Mp3("Common/Audio/win.mp3", "board completed", WinSound, 64, 24));
  list.push_back(Mp3("Common/Audio/timeup.mp3", "countdown ran out (settlement opens)", TimeUpSound, 64, 25));
  list.push_back(
      Mp3("Common/Audio/tick.mp3", "clock tick, once a second in the last 10 seconds", TickSound, 64, 27));
  list.push_back(Mp3("Common/Audio/bgm.mp3", "calm music loop, 24 s, loops seamlessly", MusicLoop, 64, 26));
  return list;
}

std::string WriteAsset(const Asset& asset, const std::string& path, Image* drawn) {
  std::ostringstream size;
  if (asset.kind == Asset::Kind::Mp3) {
    Track t = asset.sound();
    SaveMp3(t, path, asset.kbps, asset.ditherSeed);
    size.precision(2);
    size << std::fixed << t.Seconds() << " s";
    return size.str();
  }
  Image img = asset.image();
  if (asset.kind == Asset::Kind::GrayJpeg) {
    SaveJpegGray(img, path, 90);
  } else {
    SavePng(img, path, asset.kind == Asset::Kind::DitheredPng);
  }
  size << img.Width() << " x " << img.Height();
  if (drawn) {
    *drawn = std::move(img);
  }
  return size.str();
}

std::string KeysMarkdown(const std::vector<Asset>& assets, const std::vector<std::string>& sizes) {
  std::ostringstream md;
  md << "# Art and sound keys\n\n"
        "Made by `quillet-artgen` (see README.md); do not edit the files by "
        "hand.\n"
        "Images are drawn at twice their size in design units: a 180 px cell "
        "is a 90-unit\n"
        "cell. Full-screen backgrounds are at the design size (768 x 1366) and "
        "the ramps at\n"
        "half of it (384 x 683); all of them are meant to be stretched to the "
        "screen.\n"
        "Sprites under `.../Atlas/` are packed into the atlas of that folder\n"
        "(`Common/Pack/Atlas.spriteatlas`, "
        "`Common/Button/Atlas.spriteatlas`).\n\n"
        "| key | size | use |\n|---|---|---|\n";
  for (size_t i = 0; i < assets.size(); ++i) {
    md << "| `" << assets[i].key << "` | " << (i < sizes.size() ? sizes[i] : "") << " | " << assets[i].use
       << " |\n";
  }
  md << "\nSuggested layout, in design units (768 x 1366 reference): countdown "
        "frame 320 x 112\n"
        "at the top with white text; board plate 16 units larger than the "
        "board on every side;\n"
        "tray slots 220 x 220 in a row of three under the board; reward holder "
        "180 x 180 with\n"
        "the count badge (120 x 56) on its upper right corner; buttons 440 x "
        "144 (or scaled to\n"
        "no less than 120 high) with white bold labels; texts on light cards "
        "in #24324F, the\n"
        "best count in #FFE08A next to the crown; the dim behind the "
        "settlement card is\n"
        "`ic_white.png` tinted (0.02, 0.03, 0.08, 0.6).\n";
  md << "\nLocalized images (`MC_I18NImage` entries): `Title_zh.png` / "
        "`Title_en.png` and\n"
        "`TimeUp_zh.png` / `TimeUp_en.png` (Chinese `Lan` 0, English `Lan` "
        "1).\n\n"
        "The transition material covers a pixel when its ramp grey level "
        "(0..1) is below\n"
        "`_Blend` (which runs 0 to 1.1 on enter and 1.1 to 0 on quit); a soft "
        "edge of\n"
        "about 0.1 looks best.\n";
  return md.str();
}

}  // namespace artgen
