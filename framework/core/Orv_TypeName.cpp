/*
 * Turns compiler type names into readable ones with the C++ ABI demangler; the short form is the
 * full form with its leading namespaces cut off.
 */
#include "framework/core/Orv_TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orv_Runtime {

std::string Orv_TypeName::Full(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  // If demangling fails, the raw type name is returned, so callers still get some text.
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string Orv_TypeName::Full(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace {
// Drops the namespace qualifiers of the outermost name, keeping template arguments whole.
std::string StripNamespaces(const std::string& full) {
  // Only "::" at depth 0 moves start, so a::B<c::D> gives start = 3 and the result B<c::D>.
  // Parentheses count too, which lets "(anonymous namespace)::Foo" shorten to Foo.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<' || c == '(')
      ++depth;
    else if (c == '>' || c == ')')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}
}  // namespace

std::string Orv_TypeName::Short(const std::type_info& type) { return StripNamespaces(Full(type)); }
std::string Orv_TypeName::Short(std::type_index type) { return StripNamespaces(Full(type)); }

}  // namespace Orv_Runtime
