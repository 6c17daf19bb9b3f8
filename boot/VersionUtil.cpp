/*
 * Parses version texts and records and picks the record in force. GetCurVersionInfo reads the
 * cached and the built-in JSON through ParseVersionInfo, which keeps both fields as text; the two
 * Resolving methods turn such text into numbers through ParseDecimal. Nothing is stored between
 * calls, so each call reads the files afresh.
 */
#include "boot/VersionUtil.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "base/Files.h"
#include "boot/BootMainConfig.h"
#include "engine/content/BuiltinResources.h"

namespace {
// A decimal integer in [lo, hi]: optional sign, digits, surrounding blanks allowed.
template <class T>
T ParseDecimal(const std::string& text, const std::string& what) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  const char* first = text.data() + b;
  const char* last = text.data() + e;
  // std::from_chars accepts a minus sign but no plus sign, so the plus is skipped here.
  if (first < last && *first == '+') ++first;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  // An overlong number still has all its digits consumed, so it passes this test and is reported
  // as out of range below. "12a" stops at the "a" and fails here. Parsing into 64 bits lets
  // "40000" be rejected for int16_t instead of wrapping.
  if (first == last || ec == std::errc::invalid_argument || p != last)
    throw std::runtime_error(what + ": \"" + text + "\" is not a decimal integer");
  if (ec == std::errc::result_out_of_range || v < std::numeric_limits<T>::min() ||
      v > std::numeric_limits<T>::max())
    throw std::runtime_error(what + ": \"" + text + "\" is out of range");
  return static_cast<T>(v);
}

}  // namespace

std::vector<int16_t> VersionUtil::ResolvingAppVersion(const std::string& version_info) {
  std::vector<int16_t> parts;
  size_t start = 0;
  int index = 1;
  // For "1.2.30" the dots at 1 and 3 give "1" and "2", and the rest from position 4 gives "30". A
  // trailing dot leaves an empty last part, which ParseDecimal rejects.
  while (true) {
    size_t dot = version_info.find('.', start);
    std::string part = version_info.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    parts.push_back(ParseDecimal<int16_t>(
        part, "application version \"" + version_info + "\" part " + std::to_string(index)));
    if (dot == std::string::npos) break;
    start = dot + 1;
    ++index;
  }
  return parts;
}

int32_t VersionUtil::ResolvingResVersion(const std::string& res_info) {
  return ParseDecimal<int32_t>(res_info, "content version");
}

VersionInfo VersionUtil::ParseVersionInfo(const std::string& text, const std::string& source) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(source + ": not a JSON object");
  VersionInfo info;
  auto field = [&](const char* name, std::string& out) {
    auto it = doc.find(name);
    // A missing or null field leaves the string empty; the failure comes only when that text is
    // parsed as a number.
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_string()) throw std::runtime_error(source + ": \"" + name + "\" is not a string");
    out = it->get<std::string>();
  };
  field("AppVer", info.AppVer);
  field("ResVer", info.ResVer);
  return info;
}

VersionInfo VersionUtil::GetCurVersionInfo() {
  std::optional<VersionInfo> cached;
  const std::string cachePath = BootMainConfig::LocalCacheVersionPath();
  std::string text;
  if (std::filesystem::exists(cachePath)) {
    std::string why;
    auto bytes = base::ReadFile(cachePath, &why);
    if (!bytes) throw std::runtime_error(why);
    text = std::move(*bytes);
    // A cached record that cannot be read or parsed throws here; the built-in one does not step
    // in.
    cached = ParseVersionInfo(text, cachePath);
  }
  std::string error;
  auto builtIn = engine::BuiltinResources::LoadText(BootMainConfig::LocalVersionPath, &error);
  if (!builtIn)
    throw std::runtime_error(std::string(BootMainConfig::LocalVersionPath) +
                             ": the built-in version record is missing" +
                             (error.empty() ? "" : " (" + error + ")"));
  VersionInfo local = ParseVersionInfo(*builtIn, BootMainConfig::LocalVersionPath);
  // The cached record wins as a whole: versions are not compared, and its empty fields are not
  // filled from the built-in one.
  return cached ? *cached : local;
}

std::string VersionUtil::GetPlatformToString(int platform) {
  switch (platform) {
    case 1:
      return "StandaloneOSX";
    case 2:
      return "StandaloneWindows64";
    case 8:
      return "iOS";
    case 11:
      return "Android";
    default:
      return "Editor";
  }
}
