#pragma once
// Composite formatting with numbered placeholders, as the framework's messages use it:
// "{0}", "{1,-8}", "{1:00}", "{0:X2}", "{2:F1}", "{0:N0}"; "{{" and "}}" are literal braces.
// A placeholder whose index has no argument, or a malformed placeholder, throws
// Orv_FormatError naming the format string.
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orv_Runtime {

class Orv_FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One format argument. Numbers keep their kind so that format strings apply to them;
// text and booleans print as they are ("True"/"False"); an empty argument prints nothing.
class Orv_FormatArg {
 public:
  Orv_FormatArg() = default;
  Orv_FormatArg(std::nullptr_t) {}
  Orv_FormatArg(bool v) : m_Value(v) {}
  template <std::signed_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) Orv_FormatArg(T v)
      : m_Value(static_cast<int64_t>(v)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) Orv_FormatArg(T v) : m_Value(static_cast<uint64_t>(v)) {}
  Orv_FormatArg(char c) : m_Value(std::string(1, c)) {}
  Orv_FormatArg(float v) : m_Value(v) {}
  Orv_FormatArg(double v) : m_Value(v) {}
  Orv_FormatArg(const char* s) : m_Value(std::string(s ? s : "")) {}
  Orv_FormatArg(std::string s) : m_Value(std::move(s)) {}
  Orv_FormatArg(std::string_view s) : m_Value(std::string(s)) {}

  // The argument formatted with a format string ("" = default text).
  std::string ToString(std::string_view format = {}) const;

 private:
  std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string> m_Value;
};

using Orv_FormatArgs = std::vector<Orv_FormatArg>;

std::string Orv_Format(std::string_view format, const Orv_FormatArgs& args);
inline std::string Orv_Format(std::string_view format, std::initializer_list<Orv_FormatArg> args) {
  return Orv_Format(format, Orv_FormatArgs(args));
}

// Numbers alone, for callers that format one value ("00", "X2", "F2", "N0", "#,##0.0").
std::string Orv_FormatNumber(double value, std::string_view format);
std::string Orv_FormatInteger(int64_t value, std::string_view format);

}  // namespace Orv_Runtime
