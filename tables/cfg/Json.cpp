/*
 * Reads typed values out of parsed table JSON and prints integer lists back as text. A read finds
 * the member by name, checks its kind, then converts it, carrying a location string that gains an
 * index at each array level. A failed check throws SerializationException with that location, and
 * the table code that called it puts the record index and file name in front.
 */
#include "tables/cfg/Json.h"

#include <cmath>
#include <limits>

#include "tables/cfg/SerializationException.h"

namespace cfg {
namespace {

const char* KindName(const Json& node) {
  switch (node.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::discarded:
      return "nothing";
    // Signed, unsigned and floating-point numbers are separate kinds in the parser; all three land
    // here and read as one word.
    default:
      return "a number";
  }
}

// Being noreturn lets Children end on this call without a return value.
[[noreturn]] void Mismatch(const std::string& where, const char* expected, const Json& got) {
  throw SerializationException(where, std::string("expected ") + expected + ", found " + KindName(got));
}

// The result refers into `record`, so it lives only as long as that document. A member present
// with the value null is found here and refused later by the kind check, not reported as missing.
const Json& Member(const Json& record, const char* name) {
  auto it = record.find(name);
  if (it == record.end()) throw SerializationException(std::string(".") + name, "missing");
  return *it;
}

// Fractional values and values that do not fit 32 bits are refused rather than rounded or
// wrapped, so a designer's typo cannot turn into another board size.
int32_t ToInt(const Json& node, const std::string& where) {
  // Booleans and quoted digits are not numbers to the parser, so true and "12" both stop here.
  if (!node.is_number()) Mismatch(where, "a number", node);
  // This test must come before is_number_integer, which is also true for unsigned values. Read as
  // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
  if (node.is_number_unsigned()) {
    auto v = node.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      throw SerializationException(where, std::to_string(v) + " is outside the 32-bit integer range");
    return static_cast<int32_t>(v);
  }
  if (node.is_number_integer()) {
    auto v = node.get<int64_t>();
    // Compared at 64 bits, before narrowing: -2147483648 passes and -2147483649 is refused.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      throw SerializationException(where, std::to_string(v) + " is outside the 32-bit integer range");
    return static_cast<int32_t>(v);
  }
  // A fraction is a mistake, not a value to round: no count or size of the game has one.
  const double d = node.get<double>();
  // The range check has to precede the cast, because converting a double outside the target range
  // to an integer is undefined behaviour.
  if (!std::isfinite(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
    throw SerializationException(where, node.dump() + " is outside the 32-bit integer range");
  // 3.0 and 1e2 have no fraction and are accepted as 3 and 100; 2.5 is refused.
  if (std::trunc(d) != d) throw SerializationException(where, node.dump() + " is not a whole number");
  return static_cast<int32_t>(d);
}

std::vector<int32_t> ToIntList(const Json& node, const std::string& where) {
  if (!node.is_array()) Mismatch(where, "an array", node);
  std::vector<int32_t> out;
  out.reserve(node.size());
  // Element 0 of a list located at ".Shape[2]" is reported as ".Shape[2][0]".
  for (size_t i = 0; i < node.size(); ++i)
    out.push_back(ToInt(node[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

}  // namespace

namespace JsonRead {

int32_t Int(const Json& record, const char* name) {
  return ToInt(Member(record, name), std::string(".") + name);
}

std::string String(const Json& record, const char* name) {
  const Json& node = Member(record, name);
  if (!node.is_string()) Mismatch(std::string(".") + name, "a string", node);
  return node.get<std::string>();
}

std::vector<int32_t> IntList(const Json& record, const char* name) {
  return ToIntList(Member(record, name), std::string(".") + name);
}

// Only kinds are checked, not lengths: [[1,10],[2]] is returned as it stands, and an empty array
// gives an empty list. The record constructors judge the shape.
std::vector<std::vector<int32_t>> IntListList(const Json& record, const char* name) {
  const Json& node = Member(record, name);
  std::string where = std::string(".") + name;
  if (!node.is_array()) Mismatch(where, "an array", node);
  std::vector<std::vector<int32_t>> out;
  out.reserve(node.size());
  for (size_t i = 0; i < node.size(); ++i)
    out.push_back(ToIntList(node[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

// The pointers lead into `root`, which must stay alive and unchanged while they are used. The
// member names of an object root are dropped, and an empty root gives an empty list.
std::vector<const Json*> Children(const Json& root) {
  std::vector<const Json*> out;
  // Without this test the parser's iteration would treat null as an empty table and a single
  // scalar as one record.
  if (root.is_array() || root.is_object()) {
    out.reserve(root.size());
    for (const Json& child : root) out.push_back(&child);
    return out;
  }
  Mismatch("", "an array of records", root);
}

}  // namespace JsonRead

std::string ListToString(const std::vector<int32_t>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    // The comma goes before every element but the first, so an empty list prints as "[]".
    if (i) s += ',';
    s += std::to_string(list[i]);
  }
  return s + "]";
}

std::string ListToString(const std::vector<std::vector<int32_t>>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) s += ',';
    s += ListToString(list[i]);
  }
  return s + "]";
}

}  // namespace cfg
