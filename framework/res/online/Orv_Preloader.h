#pragma once
// The shared mechanics of the two preloaders: one reference held per successful load of a
// key until it is unloaded, and group loads with at most kMaxInFlight loads at a time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "framework/res/online/Orv_PreloadGroup.h"

namespace Orv_Runtime {

template <class Asset>
class Orv_Preloader {
 public:
  static constexpr int kMaxInFlight = 10;
  using AssetPtr = std::shared_ptr<Asset>;
  using Done = std::function<void(AssetPtr)>;

  virtual ~Orv_Preloader() = default;

  // References this preloader holds for a key (0 when none) and the asset it keeps.
  int32_t Count(const std::string& key) const {
    auto it = m_Count.find(key);
    return it == m_Count.end() ? 0 : it->second;
  }
  AssetPtr Find(const std::string& key) const {
    auto it = m_Preload.find(key);
    return it == m_Preload.end() ? nullptr : it->second;
  }
  std::size_t HeldKeys() const { return m_Preload.size(); }

 protected:
  // Loads through the owning module; done runs once with the asset or null.
  virtual void Load(const std::string& key, Done done) = 0;
  // Gives one reference back to the owning module.
  virtual void Release(const std::string& key) = 0;

  void Hold(const std::string& key, const AssetPtr& asset) {
    if (!asset) return;
    auto [it, fresh] = m_Count.try_emplace(key, 0);
    ++it->second;
    if (fresh || !m_Preload.count(key)) m_Preload[key] = asset;
  }

  engine::Task CoPreload(std::string key) {
    auto finished = std::make_shared<bool>(false);
    Load(key, [this, key, finished](AssetPtr asset) {
      Hold(key, asset);
      *finished = true;
    });
    // Named awaiters: g++ 12 destroys the captures of a temporary one twice.
    engine::WaitUntil arrived([finished] { return *finished; });
    co_await arrived;
  }

  engine::Task CoPreload(std::shared_ptr<Orv_PreloadGroup> group) {
    if (!group || group->GetList().empty()) co_return;
    struct State {
      int inFlight = 0;
      int finished = 0;
    };
    auto state = std::make_shared<State>();
    const std::list<std::string> keys = group->GetList();
    const int total = static_cast<int>(keys.size());
    for (const auto& key : keys) {
      while (state->inFlight >= kMaxInFlight) co_await engine::NextFrame{};
      ++state->inFlight;
      m_MaxInFlightSeen = std::max(m_MaxInFlightSeen, state->inFlight);
      Load(key, [this, key, state, group, total](AssetPtr asset) {
        Hold(key, asset);
        ++state->finished;
        --state->inFlight;
        group->Progress = static_cast<float>(state->finished) / static_cast<float>(total);
      });
    }
    engine::WaitUntil allArrived([state, total] { return state->finished >= total; });
    co_await allArrived;
    if (!group->IsRetain) group->Clear();
  }

  void Unload(const std::string& key) {
    auto it = m_Count.find(key);
    if (it == m_Count.end()) return;
    if (--it->second <= 0) {
      m_Count.erase(it);
      m_Preload.erase(key);
    }
    Release(key);
  }

  void Unload(const std::shared_ptr<Orv_PreloadGroup>& group) {
    if (!group) return;
    const std::list<std::string> keys = group->GetList();
    for (const auto& key : keys) Unload(key);
  }

  void UnloadAll() {
    auto counts = std::move(m_Count);
    m_Count.clear();
    m_Preload.clear();
    for (const auto& [key, count] : counts)
      for (int32_t i = 0; i < count; ++i) Release(key);
  }

 public:
  // The most loads one group had in flight at once (for tests and diagnostics).
  int MaxInFlightSeen() const { return m_MaxInFlightSeen; }

 private:
  std::map<std::string, AssetPtr> m_Preload;
  std::map<std::string, int32_t> m_Count;
  int m_MaxInFlightSeen = 0;
};

}  // namespace Orv_Runtime
