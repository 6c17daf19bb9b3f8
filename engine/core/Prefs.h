#pragma once
// The preference store: int, float and string values by key, kept in
// "<persistent data>/prefs.json". Save() writes a temp file, syncs it and renames it over
// the old one, so a crash leaves either the old or the new store, never a torn one.
// A store that was read but cannot be parsed is reported once, moved aside as
// "prefs.json.corrupt" (copies kept before move on to ".corrupt.1" ... ".corrupt.4", the
// oldest beyond that goes) and treated as empty. A store that cannot be read at all is left in place, and no
// save replaces it.
#include <string>

namespace engine {

class Prefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store if anything changed; false (and an error line) when it could not.
  static bool Save();

  // Points the store at another folder (dropping unsaved changes); tests and --data-dir.
  static void Reload();
  static std::string FilePath();
};

}  // namespace engine
