/*
 * Gives results a printable name and implements the header list as a linear search over name and
 * value pairs. Set, Find and Remove share one comparison that ignores case, so a name is stored at
 * most once and the first match is the only one.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {

const char* ToString(WebResult result) {
  switch (result) {
    case WebResult::InProgress:
      return "InProgress";
    case WebResult::Success:
      return "Success";
    case WebResult::ConnectionError:
      return "ConnectionError";
    case WebResult::ProtocolError:
      return "ProtocolError";
    case WebResult::DataProcessingError:
      return "DataProcessingError";
  }
  return "Unknown";
}

namespace {
bool SameName(const std::string& a, const std::string& b) {
  // Sizes are compared first because this std::equal reads a.size() characters from b. The casts
  // keep negative char values out of std::tolower, where they are undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

void WebHeaders::Set(const std::string& name, const std::string& value) {
  for (auto& item : m_Items) {
    if (SameName(item.first, name)) {
      item.second = value;
      return;
    }
  }
  m_Items.emplace_back(name, value);
}

// The pointer refers into the list, so a later Set or Remove can invalidate it.
const std::string* WebHeaders::Find(const std::string& name) const {
  for (const auto& item : m_Items)
    if (SameName(item.first, name)) return &item.second;
  return nullptr;
}

bool WebHeaders::Remove(const std::string& name) {
  auto it = std::find_if(m_Items.begin(), m_Items.end(),
                         [&](const auto& item) { return SameName(item.first, name); });
  if (it == m_Items.end()) return false;
  m_Items.erase(it);
  return true;
}

}  // namespace engine
