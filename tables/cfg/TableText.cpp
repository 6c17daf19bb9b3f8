/*
 * Turns the text of one file into a JSON document in three steps: size check, nesting scan, parse.
 * Each step limits the work of the next, and each failure is located at the file.
 */
#include "tables/cfg/TableText.h"

#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tpl/TableLimits.h"

namespace cfg {
namespace {

// The deepest nesting of arrays and objects, strings skipped; one pass.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // A backslash shields the next character, so the quote in "a\"[" does not end the string and
      // the bracket is not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if (c == ']' || c == '}') {
      // Stray closers can take the depth below zero; the parser refuses such text.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Json ParseTableText(const std::string& file, const std::string& text) {
  using namespace Tpl::TableLimits;
  if (text.size() > kMaxTableBytes)
    throw SerializationException(file, std::to_string(text.size()) +
                                           " bytes, more than a table file may have (" +
                                           std::to_string(kMaxTableBytes) + ")");
  // Exactly 8 levels pass and 9 are refused. [{"Shape":[[1,10]]}] has 4.
  if (int depth = NestingDepth(text); depth > kMaxNesting)
    throw SerializationException(file, "nested " + std::to_string(depth) +
                                           " deep, more than a table may be (" + std::to_string(kMaxNesting) +
                                           ")");
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {  // also out-of-range numbers, not only syntax
    throw SerializationException(file, std::string("not valid JSON: ") + e.what());
  }
}

}  // namespace cfg
