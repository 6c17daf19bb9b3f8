#pragma once
// A list of keys (catalog paths or URLs) loaded together ahead of use, with the share of
// its loads that have finished.
#include <algorithm>
#include <list>
#include <string>

namespace Orv_Runtime {

class Orv_PreloadGroup {
 public:
  Orv_PreloadGroup() = default;
  explicit Orv_PreloadGroup(bool isRetain) : IsRetain(isRetain) {}
  virtual ~Orv_PreloadGroup() = default;

  float Progress = 0.f;  // 0 to 1
  // false: the list is emptied once the group has loaded.
  bool IsRetain = false;

  // Appends the key unless it is present already.
  void Add(const std::string& key) {
    if (std::find(m_PreloadList.begin(), m_PreloadList.end(), key) == m_PreloadList.end())
      m_PreloadList.push_back(key);
  }
  void Remove(const std::string& key) { m_PreloadList.remove(key); }
  const std::list<std::string>& GetList() const { return m_PreloadList; }
  void Clear() {
    m_PreloadList.clear();
    Progress = 0.f;
  }

 private:
  std::list<std::string> m_PreloadList;
};

class Orv_OnlineTexture2DPreloadGroup : public Orv_PreloadGroup {
 public:
  using Orv_PreloadGroup::Orv_PreloadGroup;
};

class Orv_LocalSpritePreloadGroup : public Orv_PreloadGroup {
 public:
  using Orv_PreloadGroup::Orv_PreloadGroup;
};

}  // namespace Orv_Runtime
