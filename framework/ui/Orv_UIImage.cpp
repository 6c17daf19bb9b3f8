/*
 * Parses colour text and forwards picture, material, colour, hit-test and fill settings to the
 * engine image on the root object. The image is held weakly and fetched anew for each call, so
 * once it is gone setters do nothing and GetFillAmount returns 0. SetColorByStr joins the two
 * halves: it parses first and touches the image only on success.
 */
#include "framework/ui/Orv_UIImage.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Orv_Runtime {

// Accepts # with 3, 4, 6 or 8 hex digits, or a colour name in any letter case. On failure it
// returns false and leaves out unchanged. Spaces are not trimmed, so a padded name is not found.
bool Orv_TryParseHtmlColor(const std::string& text, engine::Color& out) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (!text.empty() && text[0] == '#') {
    const size_t n = text.size() - 1;
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // Alpha starts at 1, so the forms with 3 or 6 digits give an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    const bool shortForm = n <= 4;
    const size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i) {
      int v;
      if (shortForm) {
        int d = hex(text[1 + i]);
        if (d < 0) return false;
        // Times 17 doubles the digit: f is 15 and gives 255, 8 gives 136, the same as 88 in the
        // long form. So #f80 equals #ff8800.
        v = d * 17;
      } else {
        // Channel i takes the digits at 1 + 2i and 2 + 2i, past the #; for green, i = 1, these are
        // positions 3 and 4.
        int hi = hex(text[1 + 2 * i]), lo = hex(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        v = hi * 16 + lo;
      }
      channels[i] = v / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  static const std::map<std::string, engine::Color> names = {
      {"red", {1, 0, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"blue", {0, 0, 1, 1}},
      {"darkblue", {0, 0, 0.63f, 1}},
      {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},
      {"yellow", {1, 1, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"fuchsia", {1, 0, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"silver", {0.75f, 0.75f, 0.75f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"black", {0, 0, 0, 1}},
      {"orange", {1, 0.65f, 0, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}},
      {"maroon", {0.5f, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"olive", {0.5f, 0.5f, 0, 1}},
      {"navy", {0, 0, 0.5f, 1}},
      {"teal", {0, 0.5f, 0.5f, 1}},
      {"aqua", {0, 1, 1, 1}},
      {"clear", {0, 0, 0, 0}},
  };
  // The table's keys are lower case, so the text is lowered before the lookup.
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = names.find(lower);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

void Orv_UIImage::OnCreated() {
  Orv_UISpriteView::OnCreated();
  if (engine::Transform* root = Root()) m_Image = root->gameObject()->GetComponent<engine::Image>();
}

// The result tells the caller whether there was an image to take the sprite.
bool Orv_UIImage::ShowSprite(const engine::SpritePtr& sprite) {
  auto image = m_Image.Get();
  if (!image) return false;
  image->SetSprite(sprite);
  return true;
}

void Orv_UIImage::SetAwaiting(bool on) {
  // An image that shows a sprite keeps showing it until the new one arrives.
  if (auto image = m_Image.Get()) image->SetAwaitingPicture(on && !image->sprite());
}

void Orv_UIImage::ApplyMaterial(engine::MaterialPtr mat) {
  if (auto image = m_Image.Get()) image->SetMaterial(std::move(mat));
}

// Reads the current colour and replaces only its alpha, so the tint stays.
void Orv_UIImage::SetAlpha(float alpha) {
  if (auto image = m_Image.Get()) {
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
  }
}

void Orv_UIImage::SetColor(engine::Color color) {
  if (auto image = m_Image.Get()) image->SetColor(color);
}

// Text that does not parse leaves the colour as it was. Text without an alpha part sets alpha to 1
// and so overrides an earlier SetAlpha.
void Orv_UIImage::SetColorByStr(const std::string& colorStr) {
  engine::Color c;
  if (Orv_TryParseHtmlColor(colorStr, c)) SetColor(c);
}

void Orv_UIImage::SetAlphaHitTestMin(float a) {
  if (auto image = m_Image.Get()) image->alphaHitTestMinimumThreshold = a;
}

void Orv_UIImage::SetRaycastTarget(bool ray) {
  if (auto image = m_Image.Get()) image->raycastTarget = ray;
}

void Orv_UIImage::SetFillAmount(float val) {
  if (auto image = m_Image.Get()) image->SetFillAmount(val);
}

float Orv_UIImage::GetFillAmount() const {
  auto image = m_Image.Get();
  return image ? image->fillAmount() : 0.f;
}

}  // namespace Orv_Runtime
