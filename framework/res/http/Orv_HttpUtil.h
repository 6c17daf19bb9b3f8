#pragma once
// Builds the framework's HTTP requests and keeps the cache of downloaded images: one file
// per image URL under the persistent data folder's "/DownloadImage/".
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "framework/core/IOrv_Mod_Http.h"
#include "framework/res/http/Orv_HttpOpData.h"

namespace Orv_Runtime {

class Orv_HttpUtil {
 public:
  // GET; "?" and the query text are appended only when the query text is not empty.
  static std::shared_ptr<Orv_HttpOpData> Get(const std::string& url, const Orv_HttpHeaders& headers,
                                             const Orv_HttpParams& param, int timeout);
  // PUT without a body; "?" and the query text are always appended.
  static std::shared_ptr<Orv_HttpOpData> Put(const std::string& url, const Orv_HttpHeaders& headers,
                                             const Orv_HttpParams& param, int timeout);
  // POST with the parameters as a JSON object body.
  static std::shared_ptr<Orv_HttpOpData> Post(const std::string& url, const Orv_HttpHeaders& headers,
                                              const Orv_HttpParams& param, int timeout);
  // The largest image body downloaded: a longer announced length fails the request before
  // anything is kept (the decoder's limits on width and height apply after).
  static inline std::size_t MaxImageBytes = std::size_t(8) << 20;
  // The cached file unless reload (or none is cached), else a download.
  static std::shared_ptr<Orv_HttpOpData> GetOnlineImage(const std::string& url, bool reload,
                                                        const Orv_HttpHeaders& headers, int timeout);

  // key=value pairs joined by "&", keys and values percent-encoded.
  static std::string ConvertParamToStr(const Orv_HttpParams& param);
  // Percent-encoding of everything but letters, digits and "-._~".
  static std::string Escape(const std::string& text);

  static std::string GetLocalImagePath(const std::string& url);
  static std::string GenerateImageName(const std::string& url);
  static bool IsCacheImage(const std::string& url);
  // Writes the image as JPEG or PNG, as its cache name says; false when it cannot.
  static bool SaveImage(const std::string& url, const engine::TexturePtr& texture);
  static bool RemoveImage(const std::string& url);
  // Persistent data path + "/DownloadImage/", created when missing.
  static std::string ImageCacheDir();

 private:
  static engine::WebRequest Build(const std::string& method, const std::string& url,
                                  const Orv_HttpHeaders& headers, int timeout, bool jsonContent);
};

}  // namespace Orv_Runtime
