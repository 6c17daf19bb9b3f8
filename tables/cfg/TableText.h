#pragma once
// Parses the text of one table file. Bounded before the parser sees it: a file larger than a
// table may be, or nested deeper than any record, is refused at once with what is wrong, so
// a damaged or hostile file costs time and memory in proportion to a sound one.
#include <string>

#include "tables/cfg/Json.h"

namespace cfg {

// The parsed root of `text`; throws SerializationException located at `file`.
Json ParseTableText(const std::string& file, const std::string& text);

}  // namespace cfg
