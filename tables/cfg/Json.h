#pragma once
// Table texts are parsed into ordered documents: an object root must be walked in the order
// its members appear in the file, and record order is what the game's choices depend on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cfg {

using Json = nlohmann::ordered_json;

// Maps a table file name ("TplMap") to its parsed root.
using JsonLoader = std::function<Json(const std::string&)>;

// Translates (key, original text) to a text; handed through every table and record.
using TextTranslator = std::function<std::string(const std::string&, const std::string&)>;

// Typed reads of one record member. Each checks the JSON kind before reading and throws a
// SerializationException whose location is the member (".Complete", ".Shape[2][0]").
namespace JsonRead {

int32_t Int(const Json& record, const char* name);
std::string String(const Json& record, const char* name);
std::vector<int32_t> IntList(const Json& record, const char* name);
std::vector<std::vector<int32_t>> IntListList(const Json& record, const char* name);

// The children of a table root in file order: array elements, or member values of an object.
std::vector<const Json*> Children(const Json& root);

}  // namespace JsonRead

// Decimal text of integer lists as the diagnostic texts print them: "[1,2]", "[[1,10],[2,5]]".
std::string ListToString(const std::vector<int32_t>& list);
std::string ListToString(const std::vector<std::vector<int32_t>>& list);

}  // namespace cfg
