#pragma once

#include "tools/artgen/Image.h"

namespace artgen {

// Every image is drawn at twice its size in design units (a board cell of 90
// units is 180 pixels), except where noted.
constexpr int kScale = 2;

// Board and pieces.
Image PieceCell(int colorIndex);  // 1..5
Image StoneCell();
Image EmptyCell();
Image LitCell();
Image BoardPlate();  // behind the board; stretch to the board plus a margin

// Tray and reward holder.
Image SlotEnabled();
Image SlotDisabled();
Image SlotMask();
Image RewardHolder();
Image CountBadge();

// Heads-up elements.
Image ClockFrame();
Image ClockIcon();
Image TrophyIcon();
Image InfoTag();
Image ProgressTrack();
Image ProgressFill();
Image Sparkle();  // for win and reward particles
Image White();

// Buttons: 0 green, 1 blue, 2 coral.
Image Button(int colour, bool pressed);
// Round icon buttons (104 design units) and the slider knob (64).
Image GearButton();
Image HelpButton();
Image SliderKnob();
// A pointing hand (120 design units), fingertip at (50, 11) units: the how-to card's drag.
Image PointingHand();

// Screens. Full-screen backgrounds are drawn at the design size itself (768 x
// 1366) and the transition ramps at half of it: they are soft gradients that
// gain nothing from more pixels, and each doubling would cost four times the
// texture memory on the phone.
Image StartBackground();
Image GameBackground();
Image SettlementCard();
Image DialogCard();
Image AppIcon();  // 256 x 256
Image Title(bool chinese);
Image TimeUpBanner(bool chinese);
Image RampEnter();
Image RampQuit();

}  // namespace artgen
