/*
 * Runs Orv_Format over tables of format string, arguments and exact expected text, and prints the
 * format string on a mismatch so the broken row can be found. Two tables cover placeholders,
 * alignment, numeric formats, exponents and sections. The last test feeds malformed strings and
 * checks both the exception type and its message. No module or frame is involved, so the function
 * is exercised by itself.
 */
#include <gtest/gtest.h>

#include "framework/core/Orv_Format.h"

using namespace Orv_Runtime;

TEST(Format, PlaceholdersAndFormatStrings) {
  struct Case {
    const char* format;
    Orv_FormatArgs args;
    const char* expected;
  };
  // Digit counts are minimums: 125 under "00" stays 125. D3 pads the digits and not the sign, so
  // -7 becomes -007, four characters long.
  const Case cases[] = {
      {"x {0}", {5}, "x 5"},
      {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
      {"{0:00}:{1:00}", {3, 7}, "03:07"},
      {"{0:00}", {125}, "125"},
      {"{0:X2}{1:x2}", {255, 10}, "FF0a"},
      {"{0:D3}", {-7}, "-007"},
      {"{0:F1}", {2.25}, "2.3"},  // midpoints away from zero
      {"{0:F0}", {-0.5}, "-1"},
      {"{0:0.0}", {9.96}, "10.0"},
      {"{0:F2}", {1.0f}, "1.00"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:#,##0.0}", {1234.56}, "1,234.6"},
      {"{0:0.##}", {3.5}, "3.5"},
      {"{0,4}|{1,-3}|", {7, "ab"}, "   7|ab |"},
      {"{{0}} {0}", {1}, "{0} 1"},
      {"{0} {1} {2}", {true, 0.1f, 1e21}, "True 0.1 1E+21"},
      {"{0}", {uint64_t{18446744073709551615ull}}, "18446744073709551615"},
  };
  for (const auto& c : cases) EXPECT_EQ(Orv_Format(c.format, c.args), c.expected) << c.format;
}

// The exponent format and custom format sections of the format language.
TEST(Format, ExponentsAndSections) {
  struct Case {
    const char* format;
    Orv_FormatArgs args;
    const char* expected;
  };
  // With three sections the rounded value picks the section: 0.4 and -0.4 both round to 0 under
  // "0" and print "zero", while 7 takes the first.
  const Case cases[] = {
      {"{0:E2}", {12345.6789}, "1.23E+004"},
      {"{0:e3}", {12345.6789}, "1.235e+004"},
      {"{0:E}", {-0.000123}, "-1.230000E-004"},
      {"{0:E2}", {0}, "0.00E+000"},
      {"{0:E2}", {9.9951}, "1.00E+001"},  // the carry moves the exponent
      {"{0:E0}", {1e300}, "1E+300"},
      {"{0:E1}", {5}, "5.0E+000"},
      {"{0:E1}", {1.25f}, "1.3E+000"},  // midpoints away from zero
      {"{0:0.0;minus 0.0}", {1.25}, "1.3"},
      {"{0:0.0;minus 0.0}", {-1.25}, "minus 1.3"},
      {"{0:0.0;minus 0.0}", {0}, "0.0"},
      {"{0:0.0;minus 0.0}", {-0.01}, "0.0"},  // rounds to zero: the first section
      {"{0:0;(0)}", {-5}, "(5)"},
      {"{0:0;neg 0;zero}", {0}, "zero"},
      {"{0:0;neg 0;zero}", {0.4}, "zero"},
      {"{0:0;neg 0;zero}", {-0.4}, "zero"},
      {"{0:0;neg 0;zero}", {7}, "7"},
      {"{0:0;;zero}", {-3}, "-3"},  // no negative section: the first one, with its sign
      {"{0:#,##0.00;'['#,##0.00']'}", {-1234.5}, "[1,234.50]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Orv_Format(c.format, c.args), c.expected) << c.format;
}

TEST(Format, MalformedFormatsNameTheFormatString) {
  // One argument is passed, so index 0 is the valid one and "{1}" is out of range. The other
  // strings break the syntax or, with Q, the format letter.
  for (const char* bad : {"{1}", "{0", "a}", "{x}", "{0:Q}"}) {
    try {
      Orv_Format(bad, {1});
      ADD_FAILURE() << bad << " did not throw";
    } catch (const Orv_FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
    }
  }
}
