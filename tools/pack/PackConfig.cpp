/*
 * Reads a content folder's settings and answers which labels a content key gets. ReadPackConfig
 * starts from the defaults, lets pack.json add to or replace them, and stops with an exception at
 * the first field of the wrong shape. LabelsFor then tests a key against every rule and gathers
 * the labels of those that match.
 */
#include "tools/pack/PackConfig.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/Files.h"

namespace quillet::pack {

// Rules are visited in the map's sorted order, and a label given by several matching rules is
// listed once, at its first place.
std::vector<std::string> PackConfig::LabelsFor(const std::string& key) const {
  std::vector<std::string> out;
  auto add = [&](const std::vector<std::string>& labels) {
    for (const auto& l : labels)
      if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  };
  for (const auto& [rule, labels] : labelRules) {
    // A path rule is anchored at the start of the key: "Windows/Start/" matches
    // "Windows/Start/a.json" but not "UI/Windows/Start/a.json".
    if (!rule.empty() && rule.back() == '/') {
      if (key.compare(0, rule.size(), rule) == 0) add(labels);
      continue;
    }
    // A bare folder name: any folder of the key's path.
    size_t start = 0;
    // Each step compares the piece between start and the next slash. For "A/TableDatas/x.json" the
    // pieces are "A" and "TableDatas"; the file name has no slash after it and so is never taken
    // for a folder.
    for (size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', start)) {
      if (key.compare(start, slash - start, rule) == 0 && slash - start == rule.size()) {
        add(labels);
        break;
      }
      start = slash + 1;
    }
  }
  return out;
}

PackConfig ReadPackConfig(const std::filesystem::path& source) {
  PackConfig cfg;
  // Set before the file is read, so pack.json can add labels to this rule but cannot take this one
  // away.
  cfg.labelRules["TableDatas"] = {"TableDatas"};
  const auto file = source / "pack.json";
  if (!std::filesystem::exists(file)) return cfg;
  const std::string where = file.string();
  std::string why;
  const auto text = base::ReadFile(where, &why);
  if (!text) throw std::runtime_error(why);
  // With exceptions turned off, bad JSON comes back as a discarded value, so the error can name
  // the file.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error(where + ": not a JSON object");
  auto stringList = [&](const nlohmann::json& v, const std::string& field) {
    std::vector<std::string> out;
    if (!v.is_array()) throw std::runtime_error(where + ": \"" + field + "\" must be an array of strings");
    for (const auto& s : v) {
      if (!s.is_string()) throw std::runtime_error(where + ": \"" + field + "\" must be an array of strings");
      out.push_back(s.get<std::string>());
    }
    return out;
  };
  if (auto it = j.find("labels"); it != j.end()) {
    if (!it->is_object()) throw std::runtime_error(where + ": \"labels\" must map folders to label lists");
    for (auto& [folder, labels] : it->items()) {
      auto list = stringList(labels, "labels." + folder);
      // Appends to a rule that may exist already: "TableDatas": ["Extra"] yields TableDatas and
      // Extra.
      auto& dst = cfg.labelRules[folder];
      for (auto& l : list)
        if (std::find(dst.begin(), dst.end(), l) == dst.end()) dst.push_back(l);
    }
  }
  if (auto it = j.find("remote"); it != j.end()) {
    if (!it->is_object()) throw std::runtime_error(where + ": \"remote\" must be an object");
    if (auto u = it->find("url"); u != it->end()) {
      if (!u->is_string()) throw std::runtime_error(where + ": \"remote.url\" must be a string");
      cfg.remoteUrl = u->get<std::string>();
    }
    if (auto b = it->find("bundles"); b != it->end())
      for (auto& name : stringList(*b, "remote.bundles")) cfg.remoteBundles.insert(name);
    // The address matters only once a bundle is named as remote; rfind from position 0 serves as a
    // prefix test.
    if (!cfg.remoteBundles.empty() && cfg.remoteUrl.rfind("http", 0) != 0)
      throw std::runtime_error(where +
                               ": \"remote.url\" must be an http(s) address when remote bundles are named");
  }
  // An absent field keeps its default. The limits are tested on the 64-bit value, before it is
  // narrowed to int.
  auto intField = [&](const char* name, int& dst) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 100000)
      throw std::runtime_error(where + ": \"" + name + "\" must be a small non-negative integer");
    dst = it->get<int>();
  };
  intField("bundleTimeout", cfg.bundleTimeout);
  intField("bundleRetryCount", cfg.bundleRetryCount);
  return cfg;
}

}  // namespace quillet::pack
