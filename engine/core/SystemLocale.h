#pragma once
#include <string>
#include <vector>

namespace engine {
// The user's preferred languages from the operating system, most preferred first, as the
// locale strings it reports ("zh", "en_US", ...). Empty when the system tells none.
std::vector<std::string> PreferredLocales();
}  // namespace engine
