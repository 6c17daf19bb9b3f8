#pragma once
// Reads one numeric command-line value and holds it to a range. Out-of-range, NaN and
// infinite values are refused with the option's name, never wrapped or clamped: a typo must
// not turn into a different run (two seeds giving one game, a run that never ends).
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include "base/FloatText.h"

namespace quillet {

template <class T>
bool ParseNumberInRange(const std::string& name, const std::string& text, T least, T most, T& out,
                        std::string& error) {
  T value{};
  std::errc ec{};
  bool whole = true;
  if constexpr (std::is_floating_point_v<T>) {
    // Not every C++ library reads floating-point text with from_chars.
    double v = 0;
    if (base::ParseFloatText(text, v))
      value = static_cast<T>(v);
    else
      ec = std::errc::invalid_argument;
  } else {
    const char* end = text.data() + text.size();
    auto [p, e] = std::from_chars(text.data(), end, value);
    ec = e;
    whole = p == end;
  }
  const auto range = std::to_string(least) + " to " + std::to_string(most);
  if (ec == std::errc::result_out_of_range) {
    error = name + ": " + text + " is outside " + range;
    return false;
  }
  if (ec != std::errc() || !whole || text.empty()) {
    error = name + ": not a number: \"" + text + "\"";
    return false;
  }
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) {
      error = name + ": must be a finite number, got \"" + text + "\"";
      return false;
    }
  }
  if (!(value >= least && value <= most)) {
    error = name + ": " + text + " is outside " + range;
    return false;
  }
  out = value;
  return true;
}

}  // namespace quillet
