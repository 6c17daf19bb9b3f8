#pragma once
// Text requests with a time-out and a bounded number of attempts, and image downloads kept
// in the local image cache. Requests for one image URL that overlap share one download.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/IOrv_Mod_Http.h"
#include "framework/core/IOrv_Mod_OnlineImg.h"

namespace Orv_Runtime::Orv_Space_Http {

class Orv_Mod_Http : public IOrv_Mod_Http {
 public:
  static constexpr int DefaultTryTime = 3;
  static constexpr int DefaultTimeOut = 10;
  static constexpr int LoadImageTimeOut = 15;

  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override {}

  // callback(text, url); no text (std::nullopt) after the last failed attempt, "" for an
  // empty answer. Without timeout DefaultTimeOut, without trytime DefaultTryTime.
  void Http(Orv_HttpType httpType, const std::string& url, TextCallback callback,
            const Orv_HttpHeaders& headers = {}, const Orv_HttpParams& param = {},
            std::optional<int> timeout = std::nullopt, std::optional<int> trytime = std::nullopt) override;
  // The answer's text, or none after the last failed attempt. Without trytime one attempt;
  // without timeout DefaultTimeOut.
  engine::Async<std::optional<std::string>> CoHttp(Orv_HttpType httpType, const std::string& url,
                                                   const Orv_HttpHeaders& headers = {},
                                                   const Orv_HttpParams& param = {},
                                                   std::optional<int> timeout = std::nullopt,
                                                   std::optional<int> trytime = std::nullopt) override;

  void HttpGetOnlineImage(const std::string& url, bool reload, Orv_TextureCallback callback,
                          const Orv_HttpHeaders& headers = {},
                          std::optional<int> timeout = std::nullopt) override;
  engine::Async<std::shared_ptr<engine::Texture>> CoHttpGetOnlineImage(
      const std::string& url, bool reload, const Orv_HttpHeaders& headers = {},
      std::optional<int> timeout = std::nullopt) override;

  // Image URLs with a download in flight.
  std::size_t OnlineImagesInFlight() const { return m_OnlineImageMap.size(); }

 private:
  std::map<std::string, std::vector<Orv_TextureCallback>> m_OnlineImageMap;
};

}  // namespace Orv_Runtime::Orv_Space_Http

namespace Orv_Runtime {
using Orv_Space_Http::Orv_Mod_Http;
}
