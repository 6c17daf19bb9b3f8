/*
 * Registers the factories that build UI components from a template's JSON settings. Each factory
 * adds its component to the owner and reads its settings through the typed readers below, which
 * report a bad value to the build and return false instead of throwing. A missing key is normally
 * no error and leaves the default. Links from a slider to its children wait until the whole tree
 * is built.
 */
#include "game/templates/UiTemplateTypes.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <cstdlib>
#include <map>

#include "engine/content/Template.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/Orv_I18NTextmesh.h"
#include "game/templates/MC_TemplateSprite.h"

using json = nlohmann::ordered_json;
using engine::TemplateBuild;

namespace {
// A type that is already registered wins and the new factory is dropped, so registering twice
// changes nothing.
void RegisterIfAbsent(const std::string& type, engine::TemplateInstantiator::Factory f) {
  if (!engine::TemplateInstantiator::IsRegistered(type))
    engine::TemplateInstantiator::Register(type, std::move(f));
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(const std::string& s, engine::Color& out) {
  // The sizes count the '#'. Each digit is checked here because strtoul stops quietly at a bad
  // character: "#GG0000" would otherwise read as black. On false, out is left untouched.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  // Takes an offset into the string, not a channel number. "#FF8000" gives 255 at 1, 128 at 3 and
  // 0 at 5; with only seven characters, alpha becomes 255.
  auto byte = [&](size_t at) {
    return static_cast<uint8_t>(std::strtoul(s.substr(at, 2).c_str(), nullptr, 16));
  };
  out = engine::Color::FromRGBA32(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
  return true;
}

// True only when the key was there, was valid and has been written to out. A missing key gives a
// quiet false, a bad value a false with an error, and out keeps its value in both cases, so
// callers can preset a default. The branch is picked by T at compile time; bool is kept out of the
// integer branch and goes through the library's own conversion.
template <class T>
bool Read(const json& settings, const char* key, T& out, TemplateBuild& build, const char* type) {
  auto it = settings.find(key);
  if (it == settings.end()) return false;
  // Numbers are checked before conversion: a float or an out-of-range value read as an
  // integer is undefined behaviour inside the JSON library.
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    // The library counts an unsigned number as an integer too, so the first half excludes it and
    // each kind is compared in its own type. For a 32-bit int, -5 passes the first half and 12 the
    // second; 3000000000 is above 2147483647 and fails, and 2.5 is no integer at all.
    const bool fits =
        (it->is_number_integer() && !it->is_number_unsigned() &&
         it->template get<int64_t>() >= std::numeric_limits<T>::min() &&
         it->template get<int64_t>() <= std::numeric_limits<T>::max()) ||
        (it->is_number_unsigned() && it->template get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max()));
    if (!fits) {
      build.Error(std::string(type) + ": \"" + key + "\" must be a whole number within range");
      return false;
    }
    out = static_cast<T>(it->is_number_unsigned() ? int64_t(it->template get<uint64_t>())
                                                  : it->template get<int64_t>());
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    // The range is checked as a double before narrowing. For a float, 1e39 is finite as a double
    // but beyond the float maximum of about 3.4e38, so it is refused. Whole numbers are accepted
    // here as well.
    if (!it->is_number() || !std::isfinite(it->template get<double>()) ||
        std::abs(it->template get<double>()) > double(std::numeric_limits<T>::max())) {
      build.Error(std::string(type) + ": \"" + key + "\" must be a finite number");
      return false;
    }
    out = static_cast<T>(it->template get<double>());
    return true;
  } else {
    // The library throws when the JSON type does not match, for instance for the string "true"
    // read as a bool. The throw comes before the assignment, so out keeps its value.
    try {
      out = it->template get<T>();
      return true;
    } catch (const std::exception&) {
      build.Error(std::string(type) + ": \"" + key + "\" has the wrong type");
      return false;
    }
  }
}

bool ReadVec2(const json& settings, const char* key, engine::Vec2& out, TemplateBuild& build,
              const char* type) {
  auto it = settings.find(key);
  if (it == settings.end()) return false;
  // Exactly two numbers are needed: [100] and [1, 2, 3] are both refused, and out keeps its value.
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    build.Error(std::string(type) + ": \"" + key + "\" must be [x, y]");
    return false;
  }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

template <class E>
bool ReadEnum(const json& settings, const char* key, const std::map<std::string, E>& names, E& out,
              TemplateBuild& build, const char* type) {
  std::string name;
  // Read already deals with a missing key and reports a value that is not a string, so only an
  // unknown name is reported here. Names must match exactly: "sliced" does not find "Sliced".
  if (!Read(settings, key, name, build, type)) return false;
  auto it = names.find(name);
  if (it == names.end()) {
    build.Error(std::string(type) + ": \"" + key + "\" is not one of the known values: \"" + name + "\"");
    return false;
  }
  out = it->second;
  return true;
}

// The settings that Image and Text share. A colour that cannot be parsed is reported and the
// graphic keeps the one it had.
void ReadGraphic(engine::Graphic& g, const json& settings, TemplateBuild& build, const char* type) {
  std::string color;
  if (Read(settings, "color", color, build, type)) {
    engine::Color c;
    if (ParseColor(color, c))
      g.SetColor(c);
    else
      build.Error(std::string(type) + ": \"color\" is not #RRGGBB or #RRGGBBAA: \"" + color + "\"");
  }
  Read(settings, "raycastTarget", g.raycastTarget, build, type);
}

// The same nine names appear in two tables because the enums differ: this one serves a text's
// alignment, the next a grid's childAlignment.
const std::map<std::string, engine::TextAlign> kAlign{
    {"UpperLeft", engine::TextAlign::UpperLeft},       {"UpperCenter", engine::TextAlign::UpperCenter},
    {"UpperRight", engine::TextAlign::UpperRight},     {"MiddleLeft", engine::TextAlign::MiddleLeft},
    {"MiddleCenter", engine::TextAlign::MiddleCenter}, {"MiddleRight", engine::TextAlign::MiddleRight},
    {"LowerLeft", engine::TextAlign::LowerLeft},       {"LowerCenter", engine::TextAlign::LowerCenter},
    {"LowerRight", engine::TextAlign::LowerRight}};
const std::map<std::string, engine::TextAnchor> kAnchor{
    {"UpperLeft", engine::TextAnchor::UpperLeft},       {"UpperCenter", engine::TextAnchor::UpperCenter},
    {"UpperRight", engine::TextAnchor::UpperRight},     {"MiddleLeft", engine::TextAnchor::MiddleLeft},
    {"MiddleCenter", engine::TextAnchor::MiddleCenter}, {"MiddleRight", engine::TextAnchor::MiddleRight},
    {"LowerLeft", engine::TextAnchor::LowerLeft},       {"LowerCenter", engine::TextAnchor::LowerCenter},
    {"LowerRight", engine::TextAnchor::LowerRight}};
}  // namespace

void RegisterUiTemplateTypes() {
  RegisterIfAbsent("Image", [](engine::GameObject& owner, const json& s, TemplateBuild& build) {
    auto image = owner.AddComponent<engine::Image>();
    ReadGraphic(*image, s, build, "Image");
    // The starting value only gives ReadEnum something to write to. The setter runs only after a
    // successful read, so without the key the image keeps its own type; the settings below work
    // the same way.
    engine::Image::Type kind = engine::Image::Type::Simple;
    if (ReadEnum(s, "imageType",
                 std::map<std::string, engine::Image::Type>{{"Simple", engine::Image::Type::Simple},
                                                            {"Sliced", engine::Image::Type::Sliced},
                                                            {"Filled", engine::Image::Type::Filled}},
                 kind, build, "Image"))
      image->SetType(kind);
    engine::Image::FillMethod fill = engine::Image::FillMethod::Horizontal;
    if (ReadEnum(s, "fillMethod",
                 std::map<std::string, engine::Image::FillMethod>{
                     {"Horizontal", engine::Image::FillMethod::Horizontal},
                     {"Vertical", engine::Image::FillMethod::Vertical},
                     {"Radial360", engine::Image::FillMethod::Radial360}},
                 fill, build, "Image"))
      image->SetFillMethod(fill);
    float amount = 1;
    if (Read(s, "fillAmount", amount, build, "Image")) image->SetFillAmount(amount);
    bool aspect = false;
    if (Read(s, "preserveAspect", aspect, build, "Image")) image->SetPreserveAspect(aspect);
    std::string sprite;
    // An empty path adds no loader, and placeholderColor is then not read at all.
    if (Read(s, "sprite", sprite, build, "Image") && !sprite.empty()) {
      auto loader = owner.AddComponent<MC_TemplateSprite>();
      // Path and placeholder must both be set before the loader's Awake runs: it returns at once
      // on an empty path and picks the waiting colour from the placeholder.
      loader->SpritePath = sprite;
      std::string placeholder;
      if (Read(s, "placeholderColor", placeholder, build, "Image")) {
        engine::Color c;
        if (ParseColor(placeholder, c))
          loader->Placeholder = c;
        else
          build.Error("Image: \"placeholderColor\" is not #RRGGBB or #RRGGBBAA: \"" + placeholder + "\"");
      }
    }
  });
  RegisterIfAbsent("Text", [](engine::GameObject& owner, const json& s, TemplateBuild& build) {
    auto text = owner.AddComponent<engine::Text>();
    ReadGraphic(*text, s, build, "Text");
    std::string value;
    if (Read(s, "text", value, build, "Text")) text->SetText(value);
    int size = 0;
    if (Read(s, "fontSize", size, build, "Text")) {
      // Both ends are excluded: 0 and 1000 are reported, and the text keeps the size it had.
      if (size > 0 && size < 1000)
        text->SetFontSize(size);
      else
        build.Error("Text: \"fontSize\" must be between 1 and 999");
    }
    engine::TextAlign align = engine::TextAlign::MiddleCenter;
    if (ReadEnum(s, "alignment", kAlign, align, build, "Text")) text->SetAlignment(align);
  });
  RegisterIfAbsent("Button", [](engine::GameObject& owner, const json& s, TemplateBuild& build) {
    auto button = owner.AddComponent<engine::Button>();
    engine::Selectable::Transition transition = engine::Selectable::Transition::ColorTint;
    if (ReadEnum(s, "transition",
                 std::map<std::string, engine::Selectable::Transition>{
                     {"None", engine::Selectable::Transition::None},
                     {"ColorTint", engine::Selectable::Transition::ColorTint}},
                 transition, build, "Button"))
      button->transition = transition;
    // Finds only a graphic that is on the owner by now, so an Image or Text must be added before
    // the Button to become its target.
    if (auto g = owner.GetComponent<engine::Graphic>()) button->SetTargetGraphic(g);
  });
  RegisterIfAbsent("Slider", [](engine::GameObject& owner, const json& s, TemplateBuild& build) {
    auto slider = owner.AddComponent<engine::Slider>();
    // These defaults matter: minimum and maximum are always passed to the slider, even when the
    // template names neither.
    float min = 0, max = 1, value = 0;
    Read(s, "minValue", min, build, "Slider");
    Read(s, "maxValue", max, build, "Slider");
    // Equal ends are refused too. A minValue of 5 without a maxValue is compared with the default
    // 1, gets reported, and the slider goes on with the range 5 to 6.
    if (!(min < max)) {
      build.Error("Slider: \"minValue\" must be below \"maxValue\"");
      max = min + 1;
    }
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    bool whole = false;
    if (Read(s, "wholeNumbers", whole, build, "Slider")) slider->SetWholeNumbers(whole);
    // Set after the range and the whole-number mode, so those are already in place when the value
    // arrives.
    if (Read(s, "value", value, build, "Slider")) slider->SetValueWithoutNotify(value);
    if (auto g = owner.GetComponent<engine::Graphic>()) slider->SetTargetGraphic(g);
    // The fill and the handle are children: linked once the whole tree exists.
    std::string fill, handle;
    Read(s, "fillRect", fill, build, "Slider");
    Read(s, "handleRect", handle, build, "Slider");
    // The step below runs after this factory has returned. It holds the slider weakly, so a slider
    // that has gone by then is skipped, and it copies the child names because they are locals. The
    // build is held by plain pointer and must live until its later steps have run.
    std::weak_ptr<engine::Slider> weak = slider;
    TemplateBuild* b = &build;
    build.AfterBuild([weak, fill, handle, b] {
      auto sl = weak.lock();
      if (!sl) return;
      // Looks the child up from the slider's own transform and passes it to the given setter, a
      // pointer to a member function. An empty name means no link was asked for; a name that finds
      // nothing is reported under its key.
      auto link = [&](const std::string& child, const char* key, auto set) {
        if (child.empty()) return;
        engine::Transform* node = sl->transform()->Find(child);
        if (!node)
          b->Error(std::string("Slider: \"") + key + "\" names no child: \"" + child + "\"");
        else
          ((*sl).*set)(node);
      };
      link(fill, "fillRect", &engine::Slider::SetFillRect);
      link(handle, "handleRect", &engine::Slider::SetHandleRect);
      // Sets the current value once more, because the earlier call ran before the fill and the
      // handle were linked.
      sl->SetValueWithoutNotify(sl->value());
    });
  });
  RegisterIfAbsent("GridLayoutGroup", [](engine::GameObject& owner, const json& s, TemplateBuild& build) {
    auto grid = owner.AddComponent<engine::GridLayoutGroup>();
    // The grid's fields are passed straight to the readers, so a missing or bad setting leaves the
    // grid's own default.
    ReadVec2(s, "cellSize", grid->cellSize, build, "GridLayoutGroup");
    ReadVec2(s, "spacing", grid->spacing, build, "GridLayoutGroup");
    ReadEnum(s, "startCorner",
             std::map<std::string, engine::GridLayoutGroup::Corner>{
                 {"UpperLeft", engine::GridLayoutGroup::Corner::UpperLeft},
                 {"UpperRight", engine::GridLayoutGroup::Corner::UpperRight},
                 {"LowerLeft", engine::GridLayoutGroup::Corner::LowerLeft},
                 {"LowerRight", engine::GridLayoutGroup::Corner::LowerRight}},
             grid->startCorner, build, "GridLayoutGroup");
    ReadEnum(s, "childAlignment", kAnchor, grid->childAlignment, build, "GridLayoutGroup");
    ReadEnum(s, "constraint",
             std::map<std::string, engine::GridLayoutGroup::Constraint>{
                 {"Flexible", engine::GridLayoutGroup::Constraint::Flexible},
                 {"FixedColumnCount", engine::GridLayoutGroup::Constraint::FixedColumnCount},
                 {"FixedRowCount", engine::GridLayoutGroup::Constraint::FixedRowCount}},
             grid->constraint, build, "GridLayoutGroup");
    Read(s, "constraintCount", grid->constraintCount, build, "GridLayoutGroup");
  });
  // Screens of every shape: the root of a screen keeps to the safe column, its background
  // covers the whole screen (see engine/ui/SafeArea.h).
  RegisterIfAbsent("SafeAreaFitter", [](engine::GameObject& owner, const json&, TemplateBuild&) {
    owner.AddComponent<engine::SafeAreaFitter>();
  });
  RegisterIfAbsent("ScreenCover", [](engine::GameObject& owner, const json& s, TemplateBuild& build) {
    auto cover = owner.AddComponent<engine::ScreenCover>();
    // Checked only when the key is there. 0 and 1.5 pass; -1 and 100 are reported.
    if (Read(s, "aspect", cover->aspect, build, "ScreenCover") &&
        !(cover->aspect >= 0 && cover->aspect < 100))
      build.Error("ScreenCover: \"aspect\" must be 0 (the screen's own) or a width / height ratio");
  });
  RegisterIfAbsent("Orv_I18NTextmesh", [](engine::GameObject& owner, const json& s, TemplateBuild& build) {
    auto c = owner.AddComponent<Orv_Runtime::Orv_I18NTextmesh>();
    // The one setting here that must be present: a false from Read is an error in itself. An empty
    // string still counts as present.
    if (!Read(s, "I18NKey", c->I18NKey, build, "Orv_I18NTextmesh"))
      build.Error("Orv_I18NTextmesh: \"I18NKey\" is missing");
  });
}
