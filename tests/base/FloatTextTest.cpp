/*
 * Holds the printf- and strtod-based number conversions to what the C++ library does. Writing is
 * compared with std::to_chars, as double and, where the value fits, as float. Reading runs two
 * parsers over one table, and both must accept, refuse and return the same.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/FloatText.h"

namespace {
// `single` narrows the value first, so 0.1 gives the float's shortest text "0.1", not the digits
// of the widened float. to_chars writes no terminator, hence the end at r.ptr.
std::string LibraryText(double v, bool single) {
  char buf[64];
  auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                  : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

// The printf-based fallback (used where the C++ library lacks floating-point to_chars) must
// write what to_chars writes: the texts end up in formatted strings and saved files.
TEST(FloatText, FallbackWritesWhatToCharsWrites) {
  const double cases[] = {
      0.0,     -0.0,   1.0,     -2.5,  0.1,     1.0 / 3,   100,    123456789,
      1e20,    1e21,   1.5e-7,  1e-4,  0.001,   0.0001234, 1e15,   123456.789,
      65536.5, 2e-308, 1.7e308, 12e22, 3.14159, 1e16,      9.5e-5, std::numeric_limits<double>::denorm_min(),
      0.3f,    16.6667};
  for (double v : cases)
    for (bool single : {false, true}) {
      // Converting 1.7e308 to float would be undefined behaviour; the tiny values merely become 0.
      if (single && std::fabs(v) > std::numeric_limits<float>::max()) continue;
      EXPECT_EQ(base::ShortestFloatTextPrintf(v, single), LibraryText(v, single))
          << v << (single ? " as float" : "");
    }
}

TEST(FloatText, FallbackReadsWhatFromCharsReadsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Plain strtod would skip the space in " 1", take "+1" and read "0x10" as 16.
  const Case cases[] = {{"0.016", true, 0.016}, {"30", true, 30},    {"-1.5e3", true, -1500},
                        {"1e-2", true, 0.01},   {"", false, 0},      {"+1", false, 0},
                        {" 1", false, 0},       {"1 ", false, 0},    {"1.5x", false, 0},
                        {"0x10", false, 0},     {"1e999", false, 0}, {"abc", false, 0}};
  for (const auto& c : cases) {
    // No case has the value -7, so an output still holding it was not written.
    double lib = -7, fallback = -7;
    EXPECT_EQ(base::ParseFloatText(c.text, lib), c.ok) << c.text;
    EXPECT_EQ(base::ParseFloatTextStrtod(c.text, fallback), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(lib, c.value) << c.text;
      EXPECT_EQ(fallback, c.value) << c.text;
    } else {
      EXPECT_EQ(fallback, -7) << c.text << " must leave the output alone";
    }
  }
}
