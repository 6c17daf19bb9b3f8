#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Template.h"
#include "engine/core/Console.h"
#include "engine/core/World.h"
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
  Console::SetSink(old);
}
