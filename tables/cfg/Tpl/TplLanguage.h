#pragma once
#include <memory>
#include <string>

#include "tables/cfg/BeanBase.h"

namespace cfg::Tpl {

// One localized text: its key and the text in each language.
class TplLanguage final : public BeanBase {
 public:
  static constexpr int32_t __ID__ = 972126506;

  explicit TplLanguage(const Json& json);
  TplLanguage(std::string key, std::string chinese, std::string english);
  static std::shared_ptr<TplLanguage> DeserializeTplLanguage(const Json& json);

  std::string Key;
  std::string Chinese;
  std::string English;

  int32_t GetTypeId() const override { return __ID__; }
  std::string ToString() const override;
};

}  // namespace cfg::Tpl
