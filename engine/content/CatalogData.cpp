/*
 * Converts the catalog between its structs and JSON, and checks it strictly on the way in. Text is
 * parsed to JSON, then bundles are read before assets, so that each asset's bundle name can be
 * looked up among those already seen. The small field readers share one policy: an absent optional
 * field takes its fallback, while a present field of the wrong type is an error. Errors leave as
 * std::runtime_error with the place in the document at the front.
 */
#include "engine/content/CatalogData.h"

#include <limits>
#include <set>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

const json& Field(const json& obj, const char* name, const std::string& where) {
  auto it = obj.find(name);
  if (it == obj.end()) Fail(where + ": missing field \"" + name + "\"");
  return *it;
}

// With required false, a missing field gives an empty string; a null or a number in its place
// still fails.
std::string StringField(const json& obj, const char* name, const std::string& where, bool required = true) {
  auto it = obj.find(name);
  if (it == obj.end()) {
    if (required) Fail(where + ": missing field \"" + name + "\"");
    return {};
  }
  if (!it->is_string()) Fail(where + ": field \"" + name + "\" must be a string");
  return it->get<std::string>();
}

// Checks the range on the 64-bit value before narrowing, because the library's own conversion
// would cut it silently. A Crc of 4294967296 would otherwise become 0, which means "not checked".
// Floating-point values such as 1.0 are refused too.
template <class T>
T NumberField(const json& obj, const char* name, const std::string& where, T fallback) {
  auto it = obj.find(name);
  if (it == obj.end()) return fallback;
  if (!it->is_number_integer()) Fail(where + ": field \"" + name + "\" must be an integer");
  if constexpr (std::is_unsigned_v<T>) {
    // A non-negative number may be stored as signed when the JSON was built in code rather than
    // parsed, so the sign is tested as well as the stored kind.
    if (it->is_number_unsigned() || it->get<int64_t>() >= 0) {
      const auto v = it->get<uint64_t>();
      if (v > std::numeric_limits<T>::max()) Fail(where + ": field \"" + name + "\" is out of range");
      return static_cast<T>(v);
    }
    Fail(where + ": field \"" + name + "\" must not be negative");
  } else {
    // Must come before the signed read: 18446744073709551615 is stored as unsigned and would turn
    // into -1, a value that looks valid.
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      Fail(where + ": field \"" + name + "\" is out of range");
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
      Fail(where + ": field \"" + name + "\" is out of range");
    return static_cast<T>(v);
  }
}

bool BoolField(const json& obj, const char* name, const std::string& where, bool fallback) {
  auto it = obj.find(name);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) Fail(where + ": field \"" + name + "\" must be true or false");
  return it->get<bool>();
}

}  // namespace

// The ordered type writes the fields in the order they are set here. The names must match those in
// BundleRequestOptionsFromJson.
nlohmann::ordered_json BundleRequestOptionsToJson(const BundleRequestOptions& o) {
  nlohmann::ordered_json j;
  j["Hash"] = o.Hash;
  j["Crc"] = o.Crc;
  j["Timeout"] = o.Timeout;
  j["ChunkedTransfer"] = o.ChunkedTransfer;
  j["RedirectLimit"] = o.RedirectLimit;
  j["RetryCount"] = o.RetryCount;
  j["BundleName"] = o.BundleName;
  j["BundleSize"] = o.BundleSize;
  j["UseCrcForCachedBundles"] = o.UseCrcForCachedBundles;
  j["UseUWRForLocalBundles"] = o.UseUWRForLocalBundles;
  j["ClearOtherCachedVersionsWhenLoaded"] = o.ClearOtherCachedVersionsWhenLoaded;
  return j;
}

// The fallbacks repeat the default values of BundleRequestOptions, so an empty object gives the
// same result as a default-constructed struct; change both together. Fields with other names are
// ignored.
BundleRequestOptions BundleRequestOptionsFromJson(const json& j) {
  const std::string where = "bundle options";
  if (!j.is_object()) Fail(where + ": must be an object");
  BundleRequestOptions o;
  o.Hash = StringField(j, "Hash", where, false);
  o.Crc = NumberField<uint32_t>(j, "Crc", where, 0);
  o.Timeout = NumberField<int32_t>(j, "Timeout", where, 0);
  o.ChunkedTransfer = BoolField(j, "ChunkedTransfer", where, false);
  o.RedirectLimit = NumberField<int32_t>(j, "RedirectLimit", where, -1);
  o.RetryCount = NumberField<int32_t>(j, "RetryCount", where, 0);
  o.BundleName = StringField(j, "BundleName", where, false);
  o.BundleSize = NumberField<int64_t>(j, "BundleSize", where, 0);
  o.UseCrcForCachedBundles = BoolField(j, "UseCrcForCachedBundles", where, true);
  o.UseUWRForLocalBundles = BoolField(j, "UseUWRForLocalBundles", where, false);
  o.ClearOtherCachedVersionsWhenLoaded = BoolField(j, "ClearOtherCachedVersionsWhenLoaded", where, false);
  return o;
}

nlohmann::ordered_json CatalogToJson(const CatalogData& c) {
  nlohmann::ordered_json j;
  j["format"] = kCatalogFormat;
  j["contentVersion"] = c.ContentVersion;
  j["platformFolder"] = c.PlatformFolder;
  auto& bundles = j["bundles"] = nlohmann::ordered_json::array();
  for (const auto& b : c.Bundles) {
    nlohmann::ordered_json e;
    e["name"] = b.Name;
    e["internalId"] = b.InternalId;
    e["options"] = BundleRequestOptionsToJson(b.Options);
    bundles.push_back(std::move(e));
  }
  // Adding this key can move the values already stored in j, because ordered_json keeps its
  // members in a vector. The bundles reference from above must not be used after this line.
  auto& assets = j["assets"] = nlohmann::ordered_json::array();
  for (const auto& a : c.Assets) {
    nlohmann::ordered_json e;
    e["key"] = a.Key;
    // The type is stored by name, so reading it back depends on AssetTypeFromName accepting what
    // AssetTypeName gives.
    e["type"] = AssetTypeName(a.Type);
    e["bundle"] = a.Bundle;
    e["entry"] = a.Entry;
    e["labels"] = a.Labels;
    assets.push_back(std::move(e));
  }
  return j;
}

CatalogData CatalogFromJson(const json& j) {
  if (!j.is_object()) Fail("catalog: the document must be a JSON object");
  const std::string format = StringField(j, "format", "catalog");
  if (format != kCatalogFormat)
    Fail("catalog: unsupported format \"" + format + "\" (expected \"" + std::string(kCatalogFormat) + "\")");
  CatalogData c;
  c.ContentVersion = StringField(j, "contentVersion", "catalog", false);
  c.PlatformFolder = StringField(j, "platformFolder", "catalog", false);
  // A missing and an empty platform folder are treated alike.
  if (c.PlatformFolder.empty()) c.PlatformFolder = std::string(kPlatformFolder);

  const json& bundles = Field(j, "bundles", "catalog");
  if (!bundles.is_array()) Fail("catalog: \"bundles\" must be an array");
  // Serves twice: it catches bundles listed twice, and it is the list that the asset loop checks
  // bundle names against.
  std::set<std::string> bundleNames;
  for (size_t i = 0; i < bundles.size(); ++i) {
    const std::string where = "catalog: bundles[" + std::to_string(i) + "]";
    const json& e = bundles[i];
    if (!e.is_object()) Fail(where + ": must be an object");
    CatalogBundle b;
    b.Name = StringField(e, "name", where);
    b.InternalId = StringField(e, "internalId", where);
    if (b.Name.empty()) Fail(where + ": empty bundle name");
    if (auto it = e.find("options"); it != e.end()) {
      // The options reader does not know which bundle it works on, so its message is caught and
      // given the index and name, as in: catalog: bundles[3] (name): bundle options: field "Crc"
      // must be an integer.
      try {
        b.Options = BundleRequestOptionsFromJson(*it);
      } catch (const std::exception& ex) {
        Fail(where + " (" + b.Name + "): " + ex.what());
      }
    }
    // The insert reports false for a name already present. It has to run before b is moved from on
    // the next line.
    if (!bundleNames.insert(b.Name).second) Fail(where + ": bundle \"" + b.Name + "\" is listed twice");
    c.Bundles.push_back(std::move(b));
  }

  const json& assets = Field(j, "assets", "catalog");
  if (!assets.is_array()) Fail("catalog: \"assets\" must be an array");
  std::set<std::string> keys;
  for (size_t i = 0; i < assets.size(); ++i) {
    const std::string where = "catalog: assets[" + std::to_string(i) + "]";
    const json& e = assets[i];
    if (!e.is_object()) Fail(where + ": must be an object");
    CatalogAsset a;
    a.Key = StringField(e, "key", where);
    // From here on messages carry the key as well as the index, which makes an entry easier to
    // find in a long catalog.
    const std::string wk = where + " (" + a.Key + ")";
    if (a.Key.empty()) Fail(where + ": empty key");
    const std::string type = StringField(e, "type", wk);
    auto t = AssetTypeFromName(type);
    // Any is refused even when it parses as a name, since a stored asset needs one concrete type.
    if (!t || *t == AssetType::Any) Fail(wk + ": unknown asset type \"" + type + "\"");
    a.Type = *t;
    a.Bundle = StringField(e, "bundle", wk);
    a.Entry = StringField(e, "entry", wk);
    if (!bundleNames.count(a.Bundle)) Fail(wk + ": names the unknown bundle \"" + a.Bundle + "\"");
    // Labels are optional; their order and any repeats are kept.
    if (auto it = e.find("labels"); it != e.end()) {
      if (!it->is_array()) Fail(wk + ": \"labels\" must be an array of strings");
      for (const auto& l : *it) {
        if (!l.is_string()) Fail(wk + ": \"labels\" must be an array of strings");
        a.Labels.push_back(l.get<std::string>());
      }
    }
    if (!keys.insert(a.Key).second) Fail(wk + ": key is listed twice");
    c.Assets.push_back(std::move(a));
  }
  return c;
}

CatalogData ParseCatalog(std::string_view text) {
  // The last argument turns parse exceptions off, so bad text gives a discarded value. Callers
  // then see a std::runtime_error here too, not the library's own exception type.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) Fail("catalog: not valid JSON");
  return CatalogFromJson(j);
}

}  // namespace engine
