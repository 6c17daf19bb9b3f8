#pragma once
// One command-line parser for the host and every layer above it: a layer registers its
// options before Parse(), and reads them after.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CommandLine {
 public:
  struct Option {
    std::string name;       // "--content-dir"
    std::string valueName;  // "DIR"; empty for a flag
    std::string help;
  };
  static void AddOption(Option option);
  // False with a message naming the bad argument; --help and --version are options too.
  static bool Parse(int argc, const char* const* argv, std::string& error);
  static bool Has(const std::string& name);
  static std::optional<std::string> Get(const std::string& name);
  static std::string Usage(const std::string& program);
  static void Reset();

 private:
  static std::vector<Option>& Options();
  static std::map<std::string, std::string>& Values();
};

}  // namespace engine
