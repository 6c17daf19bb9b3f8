/*
 * Checks text lookup by key through a static config pointer, both with a table behind it and with
 * none. A map-backed config stands in for the language tables, and a scope object attaches it for
 * one test. Missing keys, missing tables and too few format arguments all give a plain string
 * instead of an exception.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/ui/Orv_I18NLanguageUtil.h"

using namespace Orv_Runtime;

namespace {
class FakeLanguage : public IOrv_LanguageConfig {
 public:
  std::map<std::string, std::string> Texts;
  std::string GetI18nString(const std::string& key) override {
    auto it = Texts.find(key);
    return it == Texts.end() ? "" : it->second;
  }
  bool HasI18nString(const std::string& key) override { return Texts.count(key) > 0; }
};

// Config is a raw static pointer. Declared after the language object, the scope is destroyed first
// and clears the pointer before the object it refers to goes away.
struct ConfigScope {
  explicit ConfigScope(IOrv_LanguageConfig* c) { Orv_I18NLanguageUtil::Config = c; }
  ~ConfigScope() { Orv_I18NLanguageUtil::Config = nullptr; }
};
}  // namespace

TEST(I18NLanguageUtil, LooksUpThroughTheConfig) {
  FakeLanguage lang;
  lang.Texts["Quillet_Text_01"] = "Start";
  lang.Texts["Quillet_Text_02"] = "{0}/{1}";
  ConfigScope scope(&lang);
  EXPECT_EQ(Orv_I18NLanguageUtil::GetI18nString("Quillet_Text_01"), "Start");
  EXPECT_TRUE(Orv_I18NLanguageUtil::HasI18nString("Quillet_Text_01"));
  EXPECT_FALSE(Orv_I18NLanguageUtil::HasI18nString("Quillet_Text_99"));
  EXPECT_EQ(Orv_I18NLanguageUtil::GetI18nFormatString("Quillet_Text_02", {3, 5}), "3/5");
  // A text that names more arguments than given is shown as it is, not thrown at the caller.
  EXPECT_EQ(Orv_I18NLanguageUtil::GetI18nFormatString("Quillet_Text_02", {3}), "{0}/{1}");
}

TEST(I18NLanguageUtil, LookupsBeforeTheTablesAreLoadedReadAsAbsent) {
  // Formatting is covered as well: with no text to fill in, the arguments are ignored and the
  // result stays empty.
  Orv_I18NLanguageUtil::Config = nullptr;
  EXPECT_EQ(Orv_I18NLanguageUtil::GetI18nString("Quillet_Text_01"), "");
  EXPECT_FALSE(Orv_I18NLanguageUtil::HasI18nString("Quillet_Text_01"));
  EXPECT_EQ(Orv_I18NLanguageUtil::GetI18nFormatString("Quillet_Text_01", {1}), "");
}
