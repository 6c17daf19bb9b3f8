/*
 * Builds objects from small JSON templates and checks how text and slider settings are applied or
 * refused. Each test registers the UI types first, swaps the console sink for one that collects
 * everything above info level, and compares both the built component and the collected lines. A
 * bad setting must be reported while the object is still built. The world is cleared between
 * builds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Template.h"
#include "engine/core/Console.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/templates/UiTemplateTypes.h"

using namespace engine;

// Numbers that do not fit the field are refused by name, never converted.
TEST(UiTemplateTypes, OutOfRangeOrFractionalIntegersAreRefusedNotConverted) {
  RegisterUiTemplateTypes();
  std::vector<std::string> errors;
  auto old = Console::SetSink([&](LogLevel l, const std::string& s) {
    if (l != LogLevel::Info) errors.push_back(s);
  });
  // A refused number leaves the font size at 14. Converting instead would give plausible but wrong
  // values: 12.5 would be cut to 12, and the largest unsigned 64-bit number would wrap to -1 in a
  // 32-bit int.
  struct Case {
    const char* size;
    int expected;
    bool refused;
  } cases[] = {{"48", 48, false},
               {"1e300", 14, true},
               {"12.5", 14, true},
               {"-9223372036854775808", 14, true},
               {"18446744073709551615", 14, true}};
  for (auto& c : cases) {
    errors.clear();
    // The number is spliced in as raw text so that the JSON parser decides its type, just as for a
    // template file.
    const std::string text =
        std::string(R"({"name": "T", "components": [{"type": "Text", "text": "x", "fontSize": )") + c.size +
        "}]}";
    auto root = TemplateInstantiator::Instantiate(nlohmann::ordered_json::parse(text), "T.prefab", nullptr);
    ASSERT_TRUE(root);
    auto t = root->GetComponent<Text>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fontSize(), c.expected) << c.size;
    EXPECT_EQ(!errors.empty(), c.refused) << c.size;
    World::Instance().Clear();
  }
  // The collecting sink refers to the local vector, so it must be replaced before the test
  // returns.
  Console::SetSink(old);
}

// A slider template links its fill and handle children by path; a path that names no
// child, or a range that is empty, is reported by name.
TEST(UiTemplateTypes, SliderLinksItsFillAndHandleAndRefusesBadSettings) {
  RegisterUiTemplateTypes();
  std::vector<std::string> errors;
  auto old = Console::SetSink([&](LogLevel l, const std::string& s) {
    if (l != LogLevel::Info) errors.push_back(s);
  });
  auto build = [](const std::string& slider) {
    const std::string text = R"({"name": "S", "rect": {"sizeDelta": [400, 40]}, "components": [)" + slider +
                             R"(], "children": [{"name": "Fill"}, {"name": "Handle"}]})";
    return TemplateInstantiator::Instantiate(nlohmann::ordered_json::parse(text), "S.prefab", nullptr);
  };
  auto root = build(
      R"({"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.25, "fillRect": "Fill", "handleRect": "Handle"})");
  ASSERT_TRUE(root);
  auto slider = root->GetComponent<Slider>();
  ASSERT_TRUE(slider);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // The value 0.25 in a range of 0 to 1 is a quarter of the way, so the fill ends and the handle
  // sits at anchor 0.25.
  EXPECT_FLOAT_EQ(root->transform()->Find("Fill")->anchorMax().x, 0.25f) << "the fill follows the value";
  EXPECT_FLOAT_EQ(root->transform()->Find("Handle")->anchorMin().x, 0.25f);
  EXPECT_TRUE(errors.empty()) << errors.front();
  World::Instance().Clear();

  for (const char* bad :
       {R"({"type": "Slider", "fillRect": "Nope"})", R"({"type": "Slider", "minValue": 1, "maxValue": 1})"}) {
    errors.clear();
    ASSERT_TRUE(build(bad));
    // Asserted because the next line reads the first error, which must exist.
    ASSERT_FALSE(errors.empty()) << bad;
    EXPECT_NE(errors.front().find("Slider"), std::string::npos) << errors.front();
    World::Instance().Clear();
  }
  Console::SetSink(old);
}
