/*
 * Builds one large image: four screen mock-ups in a row, then a grid of all the images in the map,
 * each with its name. ContactSheet calls the screen builders, which look sprites up by path with
 * Find, place them through Put and PutCentered, and write text with the two Label functions. A
 * path absent from the map yields a null pointer and that sprite is left out, so a partial set
 * still gives a sheet. Calls run in layer order: what is drawn later lies on top.
 */
#include "tools/artgen/Sheet.h"

#include <cmath>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Text.h"

namespace artgen {

namespace {

// The pointer refers to the map's own element, so it is good only while that entry stays in the
// map.
const Image* Find(const std::map<std::string, Image>& images, const std::string& key) {
  auto it = images.find(key);
  return it == images.end() ? nullptr : &it->second;
}

// Draws a 2x sprite at design size: (x, y) is its top-left corner in design
// units.
void Put(Image& screen, const Image* img, float x, float y, float scale = 1.0f,
         const Color& tint = {1, 1, 1, 1}) {
  if (!img) {
    return;
  }
  // Two sprite pixels make one design unit: a 180-pixel sprite is drawn 90 units wide, or 31.5 at
  // the tray scale of 0.35.
  float w = img->Width() / 2.0f * scale, h = img->Height() / 2.0f * scale;
  if (tint.r != 1 || tint.g != 1 || tint.b != 1 || tint.a != 1) {
    screen.DrawScaled(img->Tinted(tint), x, y, w, h);
  } else {
    screen.DrawScaled(*img, x, y, w, h);
  }
}

void PutCentered(Image& screen, const Image* img, float cx, float cy, float scale = 1.0f) {
  // This must come before the size is read below; the check inside Put would be too late.
  if (!img) {
    return;
  }
  // Half the drawn size is a quarter of the pixel size: a 180-pixel sprite centred on 384 starts
  // at 339.
  Put(screen, img, cx - img->Width() / 4.0f * scale, cy - img->Height() / 4.0f * scale, scale);
}

// The rendered mask sets how strongly each pixel is blended. The start is cut to whole pixels, so
// x = 65.5 begins at 65.
void Label(Image& img, const Font& font, const std::string& text, float x, float y, float px,
           const Color& c) {
  Mask m = font.Render(text, px, 2);
  for (int j = 0; j < m.height; ++j) {
    for (int i = 0; i < m.width; ++i) {
      img.Blend(static_cast<int>(x) + i, static_cast<int>(y) + j, c, m.At(i, j));
    }
  }
}

void LabelCentered(Image& img, const Font& font, const std::string& text, float cx, float cy, float px,
                   const Color& c) {
  // Rendered here only to learn its size; Label renders it again. Both calls need the same
  // arguments, or the text would be off centre.
  Mask m = font.Render(text, px, 2);
  Label(img, font, text, cx - m.width / 2.0f, cy - m.height / 2.0f, px, c);
}

Image GameScreen(const std::map<std::string, Image>& im, const Font& font) {
  Image s(768, 1366);
  // Scale 2 cancels the halving in Put, so one background pixel covers one screen unit.
  Put(s, Find(im, "Windows/Game/Textures/GameBg.png"), 0, 0, 2.0f);
  PutCentered(s, Find(im, "Common/Pack/Atlas/ic_clock_frame.png"), 384, 110);
  LabelCentered(s, font, "87s", 420, 110, 54, {1, 1, 1, 1});
  PutCentered(s, Find(im, "Common/Pack/Atlas/ic_best.png"), 600, 48, 0.7f);
  LabelCentered(s, font, "Best 12", 680, 48, 26, {1, 0.9f, 0.6f, 1});
  PutCentered(s, Find(im, "Common/Pack/Atlas/ic_tag.png"), 384, 220);
  LabelCentered(s, font, "Board 3   +20s", 384, 220, 34, {1, 1, 1, 1});
  // A 7 x 6 board: stones, free cells, placed pieces and a lit preview.
  const char* rows[6] = {"..S1122", ".SS1..2", "33..#..", "3.4##..", "5.44.S.", "55..S.."};
  const int cols = 7;
  // Cells are 90 wide with a gap of 1, hence the step of 91 below. Seven columns give 1 + 630 + 6
  // = 637, so x0 is 65.5.
  float w = 1 + cols * 90 + (cols - 1), x0 = 384 - w / 2, y0 = 300;
  const Image* plate = Find(im, "Common/Textures/ic_map_bg.png");
  if (plate) {
    s.DrawScaled(*plate, x0 - 16, y0 - 16, w + 32, 6 * 91 + 32);
  }
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < cols; ++c) {
      char ch = rows[r][c];
      float x = x0 + c * 91, y = y0 + r * 91;
      std::string key = "Common/Pack/Atlas/ic_map_empty.png";
      // A stone replaces the free cell, while a numbered piece is drawn over it further down.
      if (ch == 'S') {
        key = "Common/Pack/Atlas/Stone.png";
      }
      bool lit = ch == '#';
      Put(s, Find(im, key), x, y, 1.0f, lit ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1});
      if (ch >= '1' && ch <= '5') {
        // The std::string wrapper makes + append the character, so '3' gives Grid03.png; on a bare
        // literal it would move the pointer instead.
        Put(s, Find(im, std::string("Common/Pack/Atlas/Grid0") + ch + ".png"), x, y);
      }
    }
  }
  // The tray: three slots, the last counting down, and the reward holder.
  float ty = 960;
  const float slotX[3] = {28, 264, 500};
  for (int i = 0; i < 3; ++i) {
    bool busy = i == 2;
    Put(s,
        Find(im, busy ? "Common/Pack/Atlas/ic_jigsawDisable.png" : "Common/Pack/Atlas/ic_jigsawEnable.png"),
        slotX[i], ty);
  }
  // Piece shapes in the slots at the tray scale of 0.35.
  const char* shapes[3][3] = {{"11.", ".11", "..."}, {"4", "4", "4"}, {"22", "2.", "2."}};
  // Only this many rows and characters are read from `shapes`, so a size must not exceed its
  // strings.
  const int shapeW[3] = {3, 1, 2}, shapeH[3] = {2, 3, 3};
  for (int i = 0; i < 3; ++i) {
    float sw = (shapeW[i] * 91) * 0.35f, sh = (shapeH[i] * 91) * 0.35f;
    // Centres the piece by its bounding box: the first, 3 by 2 cells, measures 95.55 by 63.7 and
    // starts near (90.2, 1038.2).
    float bx = slotX[i] + 110 - sw / 2, by = ty + 110 - sh / 2;
    for (int r = 0; r < shapeH[i]; ++r) {
      for (int c = 0; c < shapeW[i]; ++c) {
        char ch = shapes[i][r][c];
        if (ch >= '1' && ch <= '5') {
          Put(s, Find(im, std::string("Common/Pack/Atlas/Grid0") + ch + ".png"), bx + c * 91 * 0.35f,
              by + r * 91 * 0.35f, 0.35f);
        }
      }
    }
    if (i == 2) {
      const Image* mask = Find(im, "Common/Pack/Atlas/ic_jigsawMask.png");
      if (mask) {
        // Stretched over the piece with 6 units to spare on each side, after the cells and before
        // the countdown, so that the text is not dimmed.
        s.DrawScaled(*mask, bx - 6, by - 6, sw + 12, sh + 12);
      }
      LabelCentered(s, font, "4s", slotX[i] + 110, ty + 110, 44, {1, 1, 1, 1});
    }
  }
  PutCentered(s, Find(im, "Common/Pack/Atlas/ic_reward_bg.png"), 150, 1270, 0.7f);
  PutCentered(s, Find(im, "Common/Pack/Atlas/Grid03.png"), 150, 1270, 0.7f);
  PutCentered(s, Find(im, "Common/Pack/Atlas/ic_count_badge.png"), 215, 1215, 0.7f);
  LabelCentered(s, font, "x2", 215, 1213, 26, {1, 1, 1, 1});
  PutCentered(s, Find(im, "Common/Button/Atlas/btn_coral.png"), 560, 1270, 0.6f);
  LabelCentered(s, font, "Give up", 560, 1264, 34, {1, 1, 1, 1});
  return s;
}

Image StartScreen(const std::map<std::string, Image>& im, const Font& font, bool chinese) {
  Image s(768, 1366);
  Put(s, Find(im, "Windows/Start/Textures/StartBg.png"), 0, 0, 2.0f);
  PutCentered(
      s, Find(im, chinese ? "Windows/Start/Textures/Title_zh.png" : "Windows/Start/Textures/Title_en.png"),
      384, 380);
  PutCentered(s, Find(im, "Common/Pack/Atlas/ic_best.png"), 300, 700, 0.8f);
  LabelCentered(s, font, "Best 12", 400, 700, 36, {1, 0.92f, 0.7f, 1});
  PutCentered(s, Find(im, "Common/Button/Atlas/btn_green.png"), 384, 900);
  // The label sits 8 units above the button's centre; on the pressed button below it sits 4 under
  // the centre, following the sunken face.
  LabelCentered(s, font, "Start", 384, 892, 56, {1, 1, 1, 1});
  PutCentered(s, Find(im, "Common/Button/Atlas/btn_blue_pressed.png"), 384, 1080);
  LabelCentered(s, font, "Log in", 384, 1084, 56, {1, 1, 1, 1});
  return s;
}

Image SettlementScreen(const std::map<std::string, Image>& im, const Font& font, bool chinese) {
  Image s(768, 1366);
  Put(s, Find(im, "Windows/Game/Textures/GameBg.png"), 0, 0, 2.0f);
  Image dim(768, 1366);
  dim.Clear({0.02f, 0.03f, 0.08f, 0.6f});
  // Laid down before the panel, title and buttons, so only the background is dimmed.
  s.Draw(dim, 0, 0);
  PutCentered(s, Find(im, "Windows/Game/Textures/SettlementBg.png"), 384, 680);
  PutCentered(
      s, Find(im, chinese ? "Windows/Game/Textures/TimeUp_zh.png" : "Windows/Game/Textures/TimeUp_en.png"),
      384, 400);
  LabelCentered(s, font, "12", 384, 615, 130, {0.14f, 0.2f, 0.31f, 1});
  PutCentered(s, Find(im, "Common/Pack/Atlas/ic_best.png"), 300, 770, 0.8f);
  LabelCentered(s, font, "Best 15", 410, 770, 40, {0.14f, 0.2f, 0.31f, 1});
  PutCentered(s, Find(im, "Common/Button/Atlas/btn_green.png"), 270, 900, 0.5f);
  LabelCentered(s, font, "Again", 270, 895, 48, {1, 1, 1, 1});
  PutCentered(s, Find(im, "Common/Button/Atlas/btn_blue.png"), 498, 900, 0.5f);
  LabelCentered(s, font, "Done", 498, 895, 48, {1, 1, 1, 1});
  return s;
}

}  // namespace

Image ContactSheet(const std::map<std::string, Image>& images) {
  Font font("DejaVu Sans", true);
  const int screenW = 768, gap = 24;
  const int cell = 260, perRow = 6;
  int count = static_cast<int>(images.size());
  // Rounds up to give a part-filled last row its space: 13 images need (13 + 5) / 6 = 3 rows.
  int rows = (count + perRow - 1) / perRow;
  int width = 4 * (screenW + gap) + gap;
  int height = gap + 1366 + gap + rows * (cell + 40) + gap;
  Image sheet(width, height);
  sheet.Clear(Color::Hex(0x5A5F6A));
  sheet.Draw(GameScreen(images, font), gap, gap);
  sheet.Draw(StartScreen(images, font, false), gap + (screenW + gap), gap);
  sheet.Draw(StartScreen(images, font, true), gap + 2 * (screenW + gap), gap);
  sheet.Draw(SettlementScreen(images, font, true), gap + 3 * (screenW + gap), gap);
  int i = 0;
  int top = gap + 1366 + gap;
  // (3192 - 24) / 6 = 528 pixels a column, about twice the cell, which leaves room for long names.
  float colW = (width - gap) / static_cast<float>(perRow);
  for (const auto& [key, img] : images) {
    // Image 7 lands in column 1, row 1: x = 24 + 528 = 552, y = 1414 + 300 = 1714.
    float x = gap + (i % perRow) * colW, y = top + (i / perRow) * (cell + 40.0f);
    // Checkerboard so transparency shows.
    for (int cy = 0; cy < cell; ++cy) {
      for (int cx = 0; cx < cell; ++cx) {
        bool dark = ((cx / 16) + (cy / 16)) % 2;
        sheet.Blend(static_cast<int>(x) + cx, static_cast<int>(y) + cy,
                    dark ? Color::Hex(0x3C414B) : Color::Hex(0x4A505B), 1);
      }
    }
    // Shrinks to fit but never enlarges: 520 by 130 gets 0.5 and becomes 260 by 65.
    float s = std::min(
        1.0f, std::min(cell / static_cast<float>(img.Width()), cell / static_cast<float>(img.Height())));
    float w = img.Width() * s, h = img.Height() * s;
    sheet.DrawScaled(img, x + (cell - w) / 2, y + (cell - h) / 2, w, h);
    // Without a slash, rfind returns npos, and adding 1 wraps to 0, so the whole key is shown.
    std::string name = key.substr(key.rfind('/') + 1);
    Label(sheet, font, name, x, y + cell + 4, 20, {1, 1, 1, 1});
    ++i;
  }
  return sheet;
}

}  // namespace artgen
