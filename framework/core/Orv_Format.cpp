#include "framework/core/Orv_Format.h"

#include "base/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Orv_Runtime {
namespace {

std::string ShortestFloat(double v, bool single) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  std::string s = base::ShortestFloatText(v, single);
  // .NET writes large and small magnitudes as "1E+20"; to_chars gives "1e+20".
  for (auto& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    const size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

// Fixed-point text of |value| with the given decimals, split into integer and fraction.
// Midpoints round away from zero, as .NET number formatting does (2.25 -> "2.3").
void FixedParts(double value, int decimals, std::string& integer, std::string& fraction) {
  char buf[512];
  // The exact binary value to well past the wanted digit, then rounded by hand.
  std::snprintf(buf, sizeof buf, "%.*f", decimals + 30, std::fabs(value));
  std::string s(buf);
  const size_t dot = s.find('.');
  std::string digits = s.substr(0, dot) + s.substr(dot + 1, decimals);
  const bool up = s[dot + 1 + decimals] >= '5';
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0)
      ++digits[i];
    else
      digits.insert(digits.begin(), '1');
  }
  integer = digits.substr(0, digits.size() - decimals);
  fraction = digits.substr(digits.size() - decimals);
  if (integer.empty()) integer = "0";
}

int ParsePrecision(std::string_view format, int fallback) {
  if (format.size() <= 1) return fallback;
  int p = 0;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9')
      throw Orv_FormatError("Format specifier was invalid: " + std::string(format));
    p = p * 10 + (format[i] - '0');
    if (p > 99) throw Orv_FormatError("Format precision too large: " + std::string(format));
  }
  return p;
}

bool IsStandardFormat(std::string_view format) {
  if (format.empty()) return false;
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  for (size_t i = 1; i < format.size(); ++i)
    if (format[i] < '0' || format[i] > '9') return false;
  return true;
}

// Standard exponent format "E<n>": one digit, n decimals (6 when n is missing), "E" or "e",
// a sign and at least three exponent digits ("1.23E+004"). Midpoints round away from zero.
std::string ExponentFormat(double value, std::string_view format) {
  if (!std::isfinite(value)) return ShortestFloat(value, false);
  const int decimals = ParsePrecision(format, 6);
  const char letter = format[0];
  std::string digits;
  int exponent = 0;
  if (value != 0) {
    char buf[512];
    // The exact binary value to well past the wanted digit, then rounded by hand.
    std::snprintf(buf, sizeof buf, "%.*e", decimals + 30, std::fabs(value));
    const std::string s(buf);
    const size_t e = s.find('e');
    exponent = std::stoi(s.substr(e + 1));
    const std::string all = s.substr(0, 1) + s.substr(2, e - 2);
    digits = all.substr(0, static_cast<size_t>(decimals) + 1);
    if (all[static_cast<size_t>(decimals) + 1] >= '5') {
      int i = static_cast<int>(digits.size()) - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      }
    }
  } else {
    digits.assign(static_cast<size_t>(decimals) + 1, '0');
  }
  std::string out = value < 0 ? "-" : "";
  out += digits[0];
  if (decimals > 0) out += "." + digits.substr(1);
  std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
  while (exp.size() < 3) exp.insert(exp.begin(), '0');
  return out + letter + (exponent < 0 ? "-" : "+") + exp;
}

// What a custom numeric format asks for.
struct CustomPattern {
  bool percent = false, grouping = false;
  int intZeros = 0, fracZeros = 0, fracHashes = 0;
};

// Walks a custom format's characters; text in quotes ('...' or "...") and a character after
// a backslash are literal, given without their quotes or backslash.
template <class F>
void ForEachFormatChar(std::string_view format, F&& f) {
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        f(c, true);
    } else if (c == '\\') {
      if (++i < format.size()) f(format[i], true);
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else {
      f(c, false);
    }
  }
}

CustomPattern ScanPattern(std::string_view format) {
  CustomPattern p;
  bool seenDot = false;
  ForEachFormatChar(format, [&](char c, bool literal) {
    if (literal) return;
    if (c == '%')
      p.percent = true;
    else if (c == '.')
      seenDot = true;
    else if (c == ',' && !seenDot)
      p.grouping = true;
    else if (c == '0')
      (seenDot ? p.fracZeros : p.intZeros)++;
    else if (c == '#' && seenDot)
      p.fracHashes++;
  });
  return p;
}

// Custom numeric formats: '0' digit placeholders, '#' optional digits, '.' decimal point,
// ',' grouping, '%' percent; other characters are copied.
std::string CustomFormat(double value, std::string_view format) {
  double v = value;
  const CustomPattern pattern = ScanPattern(format);
  const bool percent = pattern.percent, grouping = pattern.grouping;
  const int intZeros = pattern.intZeros, fracZeros = pattern.fracZeros, fracHashes = pattern.fracHashes;
  if (percent) v *= 100;
  std::string integer, fraction;
  FixedParts(v, fracZeros + fracHashes, integer, fraction);
  while (static_cast<int>(fraction.size()) > fracZeros && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  if (integer == "0" && intZeros == 0) integer.clear();
  while (static_cast<int>(integer.size()) < intZeros) integer.insert(integer.begin(), '0');
  if (grouping) integer = GroupThousands(integer);
  const bool negative = v < 0 && (integer.find_first_not_of("0,") != std::string::npos ||
                                  fraction.find_first_not_of('0') != std::string::npos);

  // Emit: literal text before the first placeholder, the number, literal text after.
  std::string prefix, suffix;
  bool inNumber = false, done = false;
  ForEachFormatChar(format, [&](char c, bool literal) {
    const bool placeholder = !literal && (c == '0' || c == '#' || c == '.' || c == ',');
    if (placeholder && !done) {
      inNumber = true;
      return;
    }
    if (inNumber) done = true;
    (done ? suffix : prefix) += c;
  });
  std::string number = integer;
  if (!fraction.empty()) number += "." + fraction;
  if (number.empty()) number = intZeros == 0 && fracZeros == 0 ? "" : "0";
  return (negative ? "-" : "") + prefix + number + suffix;
}

// The ';'-separated sections of a custom format (a ';' inside quotes or after a backslash does
// not separate).
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

bool RoundsToZero(double value, std::string_view section) {
  const CustomPattern p = ScanPattern(section);
  std::string integer, fraction;
  FixedParts(std::fabs(value) * (p.percent ? 100 : 1), p.fracZeros + p.fracHashes, integer, fraction);
  return integer.find_first_not_of('0') == std::string::npos &&
         fraction.find_first_not_of('0') == std::string::npos;
}

// A custom format of up to three sections: positive;negative;zero. A negative value shown
// by its own section is written without a minus sign (the section says how it looks); a
// value that rounds to zero in its section is shown by the zero section, or with two
// sections by the first.
std::string SectionedFormat(double value, std::string_view format) {
  if (format.find(';') == std::string_view::npos) return CustomFormat(value, format);
  const std::vector<std::string_view> sections = SplitSections(format);
  if (sections.size() == 1) return CustomFormat(value, format);
  const std::string_view positive = sections[0];
  const bool hasNegative = !sections[1].empty();
  const bool hasZero = sections.size() >= 3;
  if (value < 0 && hasNegative) {
    if (!RoundsToZero(value, sections[1])) return CustomFormat(-value, sections[1]);
    return CustomFormat(0.0, hasZero ? sections[2] : positive);
  }
  if (hasZero && RoundsToZero(value, positive)) return CustomFormat(0.0, sections[2]);
  return CustomFormat(value, positive);
}

std::string FormatIntegral(int64_t sv, uint64_t uv, bool isSigned, std::string_view format) {
  const bool negative = isSigned && sv < 0;
  const uint64_t mag = isSigned ? (negative ? 0 - static_cast<uint64_t>(sv) : static_cast<uint64_t>(sv)) : uv;
  if (format.empty() || format == "G" || format == "g") return (negative ? "-" : "") + std::to_string(mag);
  if (IsStandardFormat(format)) {
    const char kind = format[0];
    switch (kind) {
      case 'D':
      case 'd': {
        std::string d = std::to_string(mag);
        const int p = ParsePrecision(format, 0);
        while (static_cast<int>(d.size()) < p) d.insert(d.begin(), '0');
        return (negative ? "-" : "") + d;
      }
      case 'X':
      case 'x': {
        const uint64_t bits = isSigned ? static_cast<uint64_t>(sv) : uv;
        char buf[32];
        std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
        std::string h(buf);
        // Negative 32-bit values print as 32-bit two's complement, as int does.
        if (isSigned && sv < 0 && sv >= INT32_MIN) h = h.substr(h.size() - 8);
        const int p = ParsePrecision(format, 0);
        while (static_cast<int>(h.size()) < p) h.insert(h.begin(), '0');
        return h;
      }
      default:
        break;
    }
    const double d = isSigned ? static_cast<double>(sv) : static_cast<double>(uv);
    return Orv_FormatNumber(d, format);
  }
  const double d = isSigned ? static_cast<double>(sv) : static_cast<double>(uv);
  return SectionedFormat(d, format);
}

}  // namespace

std::string Orv_FormatNumber(double value, std::string_view format) {
  if (format.empty() || format == "G" || format == "g" || format == "R" || format == "r")
    return ShortestFloat(value, false);
  if (!IsStandardFormat(format)) return SectionedFormat(value, format);
  const char kind = format[0];
  std::string integer, fraction;
  switch (kind) {
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'P':
    case 'p': {
      const int p = ParsePrecision(format, 2);
      const double v = (kind == 'P' || kind == 'p') ? value * 100 : value;
      FixedParts(v, p, integer, fraction);
      if (kind == 'N' || kind == 'n' || kind == 'P' || kind == 'p') integer = GroupThousands(integer);
      const bool negative = v < 0 && (integer.find_first_not_of("0,") != std::string::npos ||
                                      fraction.find_first_not_of('0') != std::string::npos);
      std::string s = (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
      if (kind == 'P' || kind == 'p') s += " %";
      return s;
    }
    case 'E':
    case 'e':
      return ExponentFormat(value, format);
    case 'D':
    case 'd':
    case 'X':
    case 'x':
      if (std::floor(value) == value && std::fabs(value) < 9.2e18)
        return FormatIntegral(static_cast<int64_t>(value), 0, true, format);
      throw Orv_FormatError("Format specifier " + std::string(format) + " needs an integer");
    default:
      throw Orv_FormatError("Format specifier was invalid: " + std::string(format));
  }
}

std::string Orv_FormatInteger(int64_t value, std::string_view format) {
  return FormatIntegral(value, 0, true, format);
}

std::string Orv_FormatArg::ToString(std::string_view format) const {
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>)
          return "";
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "True" : "False";
        else if constexpr (std::is_same_v<V, int64_t>)
          return FormatIntegral(v, 0, true, format);
        else if constexpr (std::is_same_v<V, uint64_t>)
          return FormatIntegral(0, v, false, format);
        else if constexpr (std::is_same_v<V, float>)
          return format.empty() ? ShortestFloat(v, true) : Orv_FormatNumber(v, format);
        else if constexpr (std::is_same_v<V, double>)
          return Orv_FormatNumber(v, format);
        else
          return v;
      },
      m_Value);
}

std::string Orv_Format(std::string_view format, const Orv_FormatArgs& args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const auto fail = [&](const char* what) {
    throw Orv_FormatError(std::string(what) + " in format string \"" + std::string(format) + "\"");
  };
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      fail("Unmatched '}'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    const size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) fail("Unclosed placeholder");
    std::string_view item = format.substr(i + 1, close - i - 1);
    std::string_view spec;
    if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
      spec = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    if (const size_t comma = item.find(','); comma != std::string_view::npos) {
      std::string_view a = item.substr(comma + 1);
      while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
      while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
      auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
      if (ec != std::errc() || p != a.data() + a.size()) fail("Malformed alignment");
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    size_t index = 0;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || ec != std::errc() || p != item.data() + item.size()) fail("Malformed placeholder");
    if (index >= args.size())
      fail(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
          "list");
    std::string text;
    try {
      text = args[index].ToString(spec);
    } catch (const Orv_FormatError& e) {
      fail(e.what());
    }
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() < width) {
      if (alignment > 0)
        text.insert(0, width - text.size(), ' ');
      else
        text.append(width - text.size(), ' ');
    }
    out += text;
    i = close + 1;
  }
  return out;
}

}  // namespace Orv_Runtime
