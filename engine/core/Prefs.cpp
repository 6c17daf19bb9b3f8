#include "engine/core/Prefs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>
#include <vector>

#include "base/Files.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/PersistentFiles.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;
namespace fs = std::filesystem;

struct Store {
  std::recursive_mutex mutex;
  bool loaded = false;
  bool dirty = false;
  // The file exists but could not be read: it is left alone, and no save replaces it.
  bool unreadable = false;
  std::map<std::string, Value> values;
};

// Damaged stores kept: the newest as "prefs.json.corrupt", older ones ".corrupt.1" to ".4".
constexpr int kDamagedCopies = 5;
Store& S() {
  static Store s;
  return s;
}

std::string PathOf() {
  const std::string& dir = AppInfo::persistentDataPath();
  return (dir.empty() ? std::string(".") : dir) + "/prefs.json";
}

// JSON has no infinities or NaN: those floats are stored as the strings below, so that a
// store holding one still reads back (a number would be written as null and the whole
// store thrown away as damaged on the next start).
constexpr const char* kPosInf = "Infinity";
constexpr const char* kNegInf = "-Infinity";
constexpr const char* kNaN = "NaN";

nlohmann::json FloatToJson(float f) {
  if (std::isnan(f)) return kNaN;
  if (std::isinf(f)) return f > 0 ? kPosInf : kNegInf;
  return f;
}

bool ReadFloat(const nlohmann::json& v, float& out) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == kPosInf)
      out = std::numeric_limits<float>::infinity();
    else if (s == kNegInf)
      out = -std::numeric_limits<float>::infinity();
    else if (s == kNaN)
      out = std::numeric_limits<float>::quiet_NaN();
    else
      return false;
    return true;
  }
  // Beyond float's range the value is an infinity (a plain cast would be undefined).
  const double d = v.get<double>();
  if (d > std::numeric_limits<float>::max())
    out = std::numeric_limits<float>::infinity();
  else if (d < std::numeric_limits<float>::lowest())
    out = -std::numeric_limits<float>::infinity();
  else
    out = static_cast<float>(d);
  return true;
}

// An int entry's value, or nothing when it is not an integer that fits: a value out of
// range is refused, never wrapped into another number.
std::optional<int> ReadInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

// Parses the stored JSON: {"key": {"int": 3}} / {"float": 0.5} / {"string": "x"}. False only
// when the text is not a JSON object at all; a bad entry is left out (its reason added to
// `badEntries`) and every sound one is kept, so one wrong value costs only itself.
bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& error,
           std::vector<std::string>& badEntries) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  float f = 0;
  for (auto& [key, v] : doc.items()) {
    if (!v.is_object() || v.size() != 1) {
      badEntries.push_back("entry \"" + key + "\" is not a typed value");
      continue;
    }
    auto it = v.begin();
    if (it.key() == "int") {
      if (auto i = ReadInt(*it))
        out[key] = *i;
      else
        badEntries.push_back("entry \"" + key + "\" is not an integer in range: " + it->dump());
    } else if (it.key() == "float" && (it->is_number() || it->is_string()) && ReadFloat(*it, f)) {
      out[key] = f;
    } else if (it.key() == "string" && it->is_string()) {
      out[key] = it->get<std::string>();
    } else {
      badEntries.push_back("entry \"" + key + "\" has an unknown type");
    }
  }
  return true;
}

// Moves (or copies) the damaged file to "<path>.corrupt"; the copies kept before move one
// number up (".corrupt" to ".corrupt.1" and so on), the oldest beyond the bound goes.
std::string KeepDamaged(const std::string& path, bool copy = false) {
  std::error_code ec;
  auto name = [&](int n) { return path + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n)); };
  fs::remove(name(kDamagedCopies - 1), ec);
  for (int n = kDamagedCopies - 2; n >= 0; --n)
    if (fs::exists(name(n), ec)) fs::rename(name(n), name(n + 1), ec);
  if (copy)
    fs::copy_file(path, name(0), fs::copy_options::overwrite_existing, ec);
  else
    fs::rename(path, name(0), ec);
  return name(0);
}

void EnsureLoaded() {
  auto& s = S();
  if (s.loaded) return;
  s.loaded = true;
  s.unreadable = false;
  s.values.clear();
  const std::string path = PathOf();
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  std::string error;
  const auto read = base::ReadFile(path, &error);
  if (!read) {
    // Not damaged, only out of reach (permissions, a failing disk): its values may come back.
    s.unreadable = true;
    Console::Error("preference store " + path + " cannot be read (" + error +
                   "); starting with defaults and leaving the file as it is");
    return;
  }
  std::map<std::string, Value> parsed;
  std::vector<std::string> bad;
  if (Parse(*read, parsed, error, bad)) {
    s.values = std::move(parsed);
    if (!bad.empty()) {
      // The file stays (the next save leaves the bad entries out); the copy shows what was there.
      const std::string copy = KeepDamaged(path, true);
      std::string reasons;
      for (const auto& b : bad) reasons += (reasons.empty() ? "" : "; ") + b;
      Console::Error("preference store " + path + ": " + reasons + "; the other " +
                     std::to_string(s.values.size()) + " entries are kept, a copy of the store is " + copy);
    }
    return;
  }
  const std::string aside = KeepDamaged(path);
  Console::Error("preference store " + path + " is damaged (" + error + "); kept as " + aside +
                 " (earlier damaged copies numbered after it) and starting empty");
}

template <class T>
T Get(const std::string& key, const T& def) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return def;
  if (auto p = std::get_if<T>(&it->second)) return *p;
  return def;
}

template <class T>
void Set(const std::string& key, T value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  // Setting what is already stored changes nothing on disk: no save (and no fsync) for it.
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    if (auto p = std::get_if<T>(&it->second); p && *p == value) return;
  }
  s.values[key] = std::move(value);
  s.dirty = true;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int def) { return Get<int>(key, def); }
float Prefs::GetFloat(const std::string& key, float def) { return Get<float>(key, def); }
std::string Prefs::GetString(const std::string& key, const std::string& def) {
  return Get<std::string>(key, def);
}
void Prefs::SetInt(const std::string& key, int v) { Set<int>(key, v); }
void Prefs::SetFloat(const std::string& key, float v) { Set<float>(key, v); }
void Prefs::SetString(const std::string& key, const std::string& v) { Set<std::string>(key, v); }

bool Prefs::HasKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  return s.values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  if (s.values.erase(key)) s.dirty = true;
}

void Prefs::DeleteAll() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
}

bool Prefs::Save() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.dirty) return true;
  EnsureLoaded();
  if (s.unreadable) {
    Console::Error("preferences not saved: " + PathOf() + " could not be read and is not replaced");
    return false;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : s.values) {
    if (auto i = std::get_if<int>(&v))
      doc[k] = {{"int", *i}};
    else if (auto f = std::get_if<float>(&v))
      doc[k] = {{"float", FloatToJson(*f)}};
    else
      doc[k] = {{"string", std::get<std::string>(v)}};
  }
  const std::string data = doc.dump(1);
  const std::string path = PathOf();
  const std::string dir = fs::path(path).parent_path().string();
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string error;
  if (!base::WriteFileAtomic(path, data, &error)) {
    Console::Error("cannot save preferences: " + error);
    return false;
  }
  s.dirty = false;
  PersistentFilesChanged();
  return true;
}

void Prefs::Reload() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

std::string Prefs::FilePath() { return PathOf(); }

}  // namespace engine
