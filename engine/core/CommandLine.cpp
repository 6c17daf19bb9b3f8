/*
 * Matches program arguments against a table of registered options and stores what was given as
 * strings keyed by option name. The table and the values are separate function-local statics,
 * built on first use, so registration can run during static initialisation. Reset empties the
 * values but keeps the registrations.
 */
#include "engine/core/CommandLine.h"

#include <algorithm>

namespace engine {

std::vector<CommandLine::Option>& CommandLine::Options() {
  static std::vector<Option> o;
  return o;
}
std::map<std::string, std::string>& CommandLine::Values() {
  static std::map<std::string, std::string> v;
  return v;
}

// Registering a name again replaces its entry in place, so it keeps its position in the Usage
// text.
void CommandLine::AddOption(Option option) {
  auto& opts = Options();
  auto it = std::find_if(opts.begin(), opts.end(), [&](auto& o) { return o.name == option.name; });
  if (it != opts.end())
    *it = std::move(option);
  else
    opts.push_back(std::move(option));
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
  auto& opts = Options();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=' only: "--a=b=c" gives "--a" and "b=c", and "--a=" counts as an
    // inline empty value.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    auto it = std::find_if(opts.begin(), opts.end(), [&](auto& o) { return o.name == arg; });
    if (it == opts.end()) {
      error = "unknown option: " + arg;
      return false;
    }
    if (it->valueName.empty()) {
      if (inlineValue) {
        error = arg + " takes no value";
        return false;
      }
      Values()[arg] = "";
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= argc) {
        error = arg + " needs a value (" + it->valueName + ")";
        return false;
      }
      // Takes the next argument whole, even if it starts with "--".
      value = argv[++i];
    }
    // A repeated option keeps its last value; values stored before a failing argument remain.
    Values()[arg] = value;
  }
  return true;
}

bool CommandLine::Has(const std::string& name) { return Values().count(name) > 0; }

std::optional<std::string> CommandLine::Get(const std::string& name) {
  auto it = Values().find(name);
  if (it == Values().end()) return std::nullopt;
  return it->second;
}

std::string CommandLine::Usage(const std::string& program) {
  std::string out = "usage: " + program + " [options]\n\noptions:\n";
  for (auto& o : Options()) {
    std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    if (left.size() < 26)
      left.resize(26, ' ');
    else
      left += "  ";
    out += left + o.help + "\n";
  }
  return out;
}

void CommandLine::Reset() { Values().clear(); }

}  // namespace engine
