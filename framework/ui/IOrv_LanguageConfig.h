#pragma once
// A source of localized texts by key (the table service implements it).
#include <string>

namespace Orv_Runtime {

class IOrv_LanguageConfig {
 public:
  virtual ~IOrv_LanguageConfig() = default;
  virtual std::string GetI18nString(const std::string& key) = 0;
  virtual bool HasI18nString(const std::string& key) = 0;
};

}  // namespace Orv_Runtime
