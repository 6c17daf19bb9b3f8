/*
 * Gives UI tests control over when and how resource requests finish, without touching files or the
 * network. The local image fake finishes at once or, with Hold set, when a test delivers that key,
 * while the online fake queues every sprite request and delivers the oldest first. Textures and
 * materials are made on the spot, and audio requests are only recorded. Sprite and texture fakes
 * count loads and releases in a ledger, so a test can end by checking that a key's balance is back
 * to zero.
 */
#pragma once
// Scripted stand-ins for the sprite, online image, material and sound modules: loads
// complete when delivered, and every load and release is counted per key.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/core/Orv.h"

namespace uitest {

// Each call makes a new sprite named after its key, so a test can tell from the name which request
// produced the picture it sees.
inline engine::SpritePtr MakeSprite(const std::string& name) {
  auto tex = engine::Texture::Create(4, 4);
  auto s = engine::Sprite::Create(tex);
  s->SetName(name);
  return s;
}

struct LoadLedger {
  std::map<std::string, int> Loads, Releases;
  // Two loads and one release give 1. An unknown key gives 0, and more releases than loads give a
  // negative number, which exposes a double release. The count check comes first because at throws
  // on a missing key.
  int Held(const std::string& key) const {
    auto l = Loads.count(key) ? Loads.at(key) : 0;
    auto r = Releases.count(key) ? Releases.at(key) : 0;
    return l - r;
  }
};

class FakeLocalImg : public Orv_Runtime::IOrv_Mod_LocalImg {
 public:
  LoadLedger Ledger;
  // Read when a load starts, so it must be set before the request. Clearing it later does not
  // complete loads that are already waiting.
  bool Hold = false;
  std::set<std::string> Failing;  // keys whose loads end without a sprite
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  // Goes through the async form, so both kinds of request share the same counting, holding and
  // failing. A failed load still calls back, with a null sprite and the path.
  void LoadSprite(const std::string& path, Orv_Runtime::Orv_SpriteCallback cb) override {
    LoadSpriteAsync(path).Then([cb, path](const engine::SpritePtr& s) {
      if (cb) cb(s, path);
    });
  }
  engine::Async<engine::SpritePtr> LoadSpriteAsync(const std::string& path) override {
    ++Ledger.Loads[path];
    auto src = std::make_shared<engine::AsyncSource<engine::SpritePtr>>();
    // Failing is looked up when the load finishes, not when it starts, so a test may add a key
    // while its load is held. The lambda keeps a pointer to this fake, which must outlive the
    // delivery.
    auto finish = [this, src, path] { src->SetResult(Failing.count(path) ? nullptr : MakeSprite(path)); };
    if (Hold)
      m_Pending.push_back({path, finish});
    else
      finish();
    return src->GetAsync();
  }
  void ReleaseSprite(const std::string& path) override { ++Ledger.Releases[path]; }
  // Completes the held load of `path` (the oldest one).
  bool Deliver(const std::string& path) {
    for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it)
      if (it->first == path) {
        // The completion is copied and its entry erased before it runs, because its continuation
        // may request another sprite and change the queue, which would invalidate the iterator.
        auto f = it->second;
        m_Pending.erase(it);
        f();
        return true;
      }
    // False means that no load of this path was waiting.
    return false;
  }

 private:
  std::deque<std::pair<std::string, std::function<void()>>> m_Pending;
};

class FakeOnlineImg : public Orv_Runtime::IOrv_Mod_OnlineImg {
 public:
  LoadLedger Ledger;
  // Requests in the order they arrived, each with the action that completes it.
  std::deque<std::pair<std::string, std::function<void()>>> Pending;
  std::set<std::string> Failing;
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  // Never completes inside the call, even for a failing url, so callers always go through a
  // waiting state. The load is counted at once, before its outcome is known, and the bool argument
  // has no effect.
  void LoadSpriteOnline(const std::string& url, Orv_Runtime::Orv_SpriteCallback cb, bool) override {
    ++Ledger.Loads[url];
    Pending.push_back({url, [this, cb, url] { cb(Failing.count(url) ? nullptr : MakeSprite(url), url); }});
  }
  // Texture requests are dropped: the callback never runs and the ledger does not change.
  void LoadTexture2DOnline(const std::string&, bool, Orv_Runtime::Orv_TextureCallback) override {}
  void ReleaseSprite(const std::string& url) override { ++Ledger.Releases[url]; }
  void ReleaseTexture2D(const std::string&) override {}
  bool Deliver() {
    if (Pending.empty()) return false;
    // Taken off the queue before it runs, so a callback that requests another sprite adds to a
    // consistent queue, and that new request waits for a further call.
    auto f = Pending.front().second;
    Pending.pop_front();
    f();
    return true;
  }
};

class FakeMaterial : public Orv_Runtime::IOrv_Mod_Material {
 public:
  std::map<std::string, engine::MaterialPtr> Shared;
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  engine::MaterialPtr CreateMaterial(const std::shared_ptr<engine::Shader>&) override {
    return engine::Material::Create();
  }
  engine::MaterialPtr GetMaterial(const std::string& address) override {
    // The reference points into the map, so filling it below also stores the material. Later calls
    // for the address get the same pointer, as users of a shared material expect.
    auto& m = Shared[address];
    if (!m)
      m = engine::Material::Create(address.find("Gray") != std::string::npos ? "UI/Gray" : "UI/Default");
    return m;
  }
  // Works on a copy of the shared material, so a test can tell an instance from the shared one by
  // comparing pointers.
  engine::MaterialPtr GetMaterialInstance(const std::string& address) override {
    return GetMaterial(address)->Copy();
  }
};

// Records effect requests into a shared call log (to check their order against listeners).
class FakeSound : public Orv_Runtime::IOrv_Mod_Sound {
 public:
  // Borrowed from the test and optional. When set, it must live as long as sounds can be played.
  std::vector<std::string>* Log = nullptr;
  std::vector<std::string> Played;
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  void PlaySound(const std::string&) override {}
  void PlaySoundNow(const std::string&) override {}
  void StopSound(float) override {}
  // Written to both lists: Played holds bare addresses, while Log mixes them with a test's other
  // entries under an audio prefix to show their relative order.
  void PlayAudio(const std::string& address) override {
    Played.push_back(address);
    if (Log) Log->push_back("audio " + address);
  }
  void SetSoundSwitch(bool) override {}
  void SetAudioSwitch(bool) override {}
  void SetSoundVolume(float) override {}
  void SetAudioVolume(float) override {}
  // The getters are constant, so sound counts as switched on at full volume whatever was passed to
  // the setters.
  bool GetSoundSwitch() override { return true; }
  bool GetAudioSwitch() override { return true; }
  float GetSoundVolume() override { return 1; }
  float GetAudioVolume() override { return 1; }
};

}  // namespace uitest

namespace uitest {

// Every load succeeds within the call with a new blank texture of 2 by 2. A user therefore never
// sees a pending or failed texture, and only the ledger matters.
class FakeLocalTex : public Orv_Runtime::IOrv_Mod_LocalTex {
 public:
  LoadLedger Ledger;
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  void LoadTexture(const std::string& address, Orv_Runtime::Orv_TextureCallback cb) override {
    ++Ledger.Loads[address];
    auto tex = engine::Texture::Create(2, 2);
    if (cb) cb(tex, address);
  }
  engine::Async<std::shared_ptr<engine::Texture>> LoadTextureAsync(const std::string& address) override {
    ++Ledger.Loads[address];
    return engine::Async<std::shared_ptr<engine::Texture>>::FromValue(engine::Texture::Create(2, 2));
  }
  void ReleaseTexture(const std::string& address) override { ++Ledger.Releases[address]; }
};

}  // namespace uitest
