/*
 * Reads one localized text from JSON and checks it after all three members are present as strings.
 */
#include "tables/cfg/Tpl/TplLanguage.h"

#include "tables/cfg/Tpl/TableLimits.h"

namespace cfg::Tpl {

TplLanguage::TplLanguage(const Json& json) {
  RequireObject(json);
  Key = JsonRead::String(json, "Key");
  Chinese = JsonRead::String(json, "Chinese");
  English = JsonRead::String(json, "English");
  using namespace TableLimits;
  // Only the key must be non-empty; either translation may be "".
  if (Key.empty()) throw SerializationException(".Key", "empty");
  // The limit counts UTF-8 bytes, not characters: 4096 bytes hold 1365 characters of three bytes
  // each.
  RequireTextSize(Key, "Key");
  RequireTextSize(Chinese, "Chinese");
  RequireTextSize(English, "English");
}

// Takes the strings unchecked.
TplLanguage::TplLanguage(std::string key, std::string chinese, std::string english)
    : Key(std::move(key)), Chinese(std::move(chinese)), English(std::move(english)) {}

std::shared_ptr<TplLanguage> TplLanguage::DeserializeTplLanguage(const Json& json) {
  return std::make_shared<TplLanguage>(json);
}

std::string TplLanguage::ToString() const {
  return "{ Key:" + Key + ",Chinese:" + Chinese + ",English:" + English + ",}";
}

}  // namespace cfg::Tpl
