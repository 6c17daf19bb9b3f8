#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "framework/core/IOrv_Module.h"

namespace engine {
class Texture;
}

namespace Orv_Runtime {

enum class Orv_HttpType : int32_t { GET = 0, PUT = 1, POST = 2 };

using Orv_HttpHeaders = std::map<std::string, std::string>;
using Orv_HttpParams = std::map<std::string, std::string>;

// HTTP text requests and online images. Requests run off the main thread and every
// callback and resumption comes back on the main thread, in a later frame. After the last
// failed attempt (trytime attempts, each bounded by timeout seconds) the text callback
// gets "" and the image callback a null texture with the error text; overlapping requests
// for one image URL share one download. Callbacks are guarded.
class IOrv_Mod_Http : public IOrv_Module {
 public:
  // A failed request gives no text (std::nullopt); an empty answer gives "".
  using TextCallback = std::function<void(const std::optional<std::string>& text, const std::string& url)>;
  virtual void Http(Orv_HttpType httpType, const std::string& url, TextCallback callback,
                    const Orv_HttpHeaders& headers = {}, const Orv_HttpParams& param = {},
                    std::optional<int> timeout = std::nullopt, std::optional<int> trytime = std::nullopt) = 0;
  virtual engine::Async<std::optional<std::string>> CoHttp(Orv_HttpType httpType, const std::string& url,
                                                           const Orv_HttpHeaders& headers = {},
                                                           const Orv_HttpParams& param = {},
                                                           std::optional<int> timeout = std::nullopt,
                                                           std::optional<int> trytime = std::nullopt) = 0;
  virtual void HttpGetOnlineImage(
      const std::string& url, bool reload,
      std::function<void(std::shared_ptr<engine::Texture>, const std::string&)> callback,
      const Orv_HttpHeaders& headers = {}, std::optional<int> timeout = std::nullopt) = 0;
  virtual engine::Async<std::shared_ptr<engine::Texture>> CoHttpGetOnlineImage(
      const std::string& url, bool reload, const Orv_HttpHeaders& headers = {},
      std::optional<int> timeout = std::nullopt) = 0;
};

}  // namespace Orv_Runtime
