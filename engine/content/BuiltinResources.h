#pragma once
// Text resources that ship with the application beside the bundles (the built-in bundle
// list, the version record): files of the packed content folder, found by their path
// without extension ("Version/Version" -> "Version/Version.json").
#include <optional>
#include <string>

namespace engine {

class BuiltinResources {
 public:
  // The text of "<content>/<path>" with the first of .json, .txt, .bytes or no extension
  // that exists; empty when none does or the file cannot be read.
  static std::optional<std::string> LoadText(const std::string& path, std::string* error = nullptr);
  // The folder searched: the application's content path unless set here (tests).
  static void SetRoot(std::string root);
  static std::string Root();
};

}  // namespace engine
