#include "base/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace base {

namespace {
// Digits of |v| in scientific form with the fewest significant digits that round-trip.
// Returns the digits (no point) and the decimal exponent of the first one.
void ShortestDigits(double v, bool single, std::string& digits, int& exponent) {
  char buf[64];
  const int maxDigits = single ? 9 : 17;
  for (int precision = 1; precision <= maxDigits; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    const double back = std::strtod(buf, nullptr);
    if (single ? static_cast<float>(back) == static_cast<float>(v) : back == v) break;
  }
  const char* e = std::strchr(buf, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}
}  // namespace

std::string ShortestFloatTextPrintf(double v, bool single) {
  if (single) v = static_cast<float>(v);
  const bool negative = std::signbit(v);
  const std::string sign = negative ? "-" : "";
  if (v == 0) return sign + "0";
  std::string digits;
  int exp = 0;
  ShortestDigits(std::fabs(v), single, digits, exp);

  std::string scientific = digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
  scientific += e;

  std::string fixed;
  const int n = static_cast<int>(digits.size());
  if (exp < 0) {
    fixed = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  } else if (exp + 1 >= n) {
    // A whole number: of the texts of this length that read back the same, to_chars takes
    // the one nearest the value, which is its exact digits (123456792, not 123456790).
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
    fixed = whole;
  } else {
    fixed =
        digits.substr(0, static_cast<size_t>(exp + 1)) + "." + digits.substr(static_cast<size_t>(exp + 1));
  }
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

bool ParseFloatTextStrtod(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
    return false;
  const std::string s(text);
  // strtod also reads hexadecimal and "inf"/"nan", which from_chars's plain format does not.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

#if defined(__cpp_lib_to_chars)
std::string ShortestFloatText(double v, bool single) {
  char buf[64];
  const std::to_chars_result r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                                        : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool ParseFloatText(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return false;
  out = v;
  return true;
}
#else
std::string ShortestFloatText(double v, bool single) { return ShortestFloatTextPrintf(v, single); }
bool ParseFloatText(std::string_view text, double& out) { return ParseFloatTextStrtod(text, out); }
#endif

}  // namespace base
