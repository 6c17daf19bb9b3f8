#pragma once
// Floating-point numbers to and from text, the way std::to_chars and std::from_chars do
// it, for C++ libraries that have the integer overloads only (older libc++). Where the
// library has them, these call them; the printf-based versions are public so that tests
// hold them to the library's results.
#include <string>
#include <string_view>

namespace base {

// The shortest text that reads back as the same value, in fixed or scientific notation,
// whichever is shorter (fixed on a tie): to_chars's plain format. `single` takes the
// float nearest to v and gives its shortest text. Finite values only.
std::string ShortestFloatText(double v, bool single = false);
// The whole of text as a number (to_chars's plain formats; no leading '+' or spaces);
// false when anything is left over or the text is no number.
bool ParseFloatText(std::string_view text, double& out);

std::string ShortestFloatTextPrintf(double v, bool single);
bool ParseFloatTextStrtod(std::string_view text, double& out);

}  // namespace base
