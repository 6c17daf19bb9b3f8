#include "framework/res/http/Orv_Mod_Http.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"
#include "framework/res/http/Orv_HttpUtil.h"

namespace Orv_Runtime::Orv_Space_Http {

namespace {

std::shared_ptr<Orv_HttpOpData> Start(Orv_HttpType type, const std::string& url,
                                      const Orv_HttpHeaders& headers, const Orv_HttpParams& param,
                                      int timeout) {
  switch (type) {
    case Orv_HttpType::PUT:
      return Orv_HttpUtil::Put(url, headers, param, timeout);
    case Orv_HttpType::POST:
      return Orv_HttpUtil::Post(url, headers, param, timeout);
    case Orv_HttpType::GET:
      break;
  }
  return Orv_HttpUtil::Get(url, headers, param, timeout);
}

}  // namespace

engine::Task Orv_Mod_Http::Initialize() { co_return; }

engine::Async<std::optional<std::string>> Orv_Mod_Http::CoHttp(Orv_HttpType httpType, const std::string& url,
                                                               const Orv_HttpHeaders& headers,
                                                               const Orv_HttpParams& param,
                                                               std::optional<int> timeout,
                                                               std::optional<int> trytime) {
  Orv::Log->Log("url = {0} trytime = {1}", {url, trytime ? Orv_FormatArg(*trytime) : Orv_FormatArg()});
  engine::AsyncSource<std::optional<std::string>> result;
  auto data = Start(httpType, url, headers, param, timeout.value_or(DefaultTimeOut));
  data->AsyncOperation().OnComplete([=, this](const engine::WebResponsePtr&) mutable {
    const bool success = data->isSuccess();
    // Empty unless the request succeeded. (Made once and moved once: g++ 12 at -O3 takes a
    // moved-from empty temporary here for an uninitialised string.)
    std::optional<std::string> text = success ? data->text() : std::optional<std::string>();
    data->BackPool();
    if (!success && trytime) *trytime -= 1;
    if (!success && trytime && *trytime > 0) {
      // The next attempt follows at once, without a pause.
      CoHttp(httpType, url, headers, param, timeout, trytime)
          .Then([result](const std::optional<std::string>& t) mutable { result.SetResult(t); });
      return;
    }
    result.SetResult(std::move(text));
  });
  return result.GetAsync();
}

void Orv_Mod_Http::Http(Orv_HttpType httpType, const std::string& url, TextCallback callback,
                        const Orv_HttpHeaders& headers, const Orv_HttpParams& param,
                        std::optional<int> timeout, std::optional<int> trytime) {
  CoHttp(httpType, url, headers, param, timeout.value_or(DefaultTimeOut), trytime.value_or(DefaultTryTime))
      .Then([callback, url](const std::optional<std::string>& text) {
        if (!callback) return;
        Orv_GuardedCall([&] { callback(text, url); });
      });
}

engine::Async<std::shared_ptr<engine::Texture>> Orv_Mod_Http::CoHttpGetOnlineImage(
    const std::string& url, bool reload, const Orv_HttpHeaders& headers, std::optional<int> timeout) {
  engine::AsyncSource<std::shared_ptr<engine::Texture>> result;
  auto data = Orv_HttpUtil::GetOnlineImage(url, reload, headers, timeout.value_or(LoadImageTimeOut));
  data->AsyncOperation().OnComplete([data, url, result](const engine::WebResponsePtr&) mutable {
    std::shared_ptr<engine::Texture> texture;
    if (data->isSuccess()) {
      texture = data->texture();
      if (!data->IsLocal) Orv_HttpUtil::SaveImage(url, texture);
    } else {
      Orv::Log->LogError("CoHttpGetImage loal {0} fail", {url});
      // A cache file that cannot be read would fail every later request too; without it
      // the next request downloads the image again.
      if (data->IsLocal) Orv_HttpUtil::RemoveImage(url);
    }
    data->BackPool();
    result.SetResult(std::move(texture));
  });
  return result.GetAsync();
}

void Orv_Mod_Http::HttpGetOnlineImage(const std::string& url, bool reload, Orv_TextureCallback callback,
                                      const Orv_HttpHeaders& headers, std::optional<int> timeout) {
  if (auto it = m_OnlineImageMap.find(url); it != m_OnlineImageMap.end()) {
    it->second.push_back(std::move(callback));
    return;
  }
  m_OnlineImageMap[url].push_back(std::move(callback));
  CoHttpGetOnlineImage(url, reload, headers, timeout.value_or(LoadImageTimeOut))
      .Then([this, url](const std::shared_ptr<engine::Texture>& texture) {
        // The waiters leave the map before they are called: one that asks for the same URL
        // again starts a request of its own instead of joining a list that is being dropped.
        auto node = m_OnlineImageMap.extract(url);
        if (node.empty()) return;
        for (auto& cb : node.mapped()) {
          if (!cb) continue;
          Orv_GuardedCall([&] { cb(texture, url); });
        }
      });
}

}  // namespace Orv_Runtime::Orv_Space_Http
