#include "framework/res/http/Orv_HttpUtil.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/Files.h"
#include "base/Hex.h"
#include "engine/core/AppInfo.h"
#include "framework/res/util/MD5Util.h"
#include "framework/res/util/Orv_FrameConst.h"

namespace Orv_Runtime {

namespace fs = std::filesystem;

namespace {

std::string TrimBlanks(const std::string& s) {
  const char* blanks = " \t\r\n\v\f";
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

// The extension as a file-path function sees it: from the last "." after the last
// separator; "" when there is none or the "." ends the text.
std::string ExtensionOf(const std::string& url) {
  const auto dot = url.find_last_of('.');
  if (dot == std::string::npos || dot + 1 == url.size()) return "";
  const auto sep = url.find_last_of("/\\");
  if (sep != std::string::npos && sep > dot) return "";
  return url.substr(dot);
}

}  // namespace

std::string Orv_HttpUtil::Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(base::HexDigit(c >> 4, base::HexCase::Upper));
      out.push_back(base::HexDigit(c & 15, base::HexCase::Upper));
    }
  }
  return out;
}

std::string Orv_HttpUtil::ConvertParamToStr(const Orv_HttpParams& param) {
  std::string out;
  for (const auto& [key, value] : param) {
    if (!out.empty()) out += "&";
    out += Escape(key) + "=" + Escape(value);
  }
  return out;
}

engine::WebRequest Orv_HttpUtil::Build(const std::string& method, const std::string& url,
                                       const Orv_HttpHeaders& headers, int timeout, bool jsonContent) {
  engine::WebRequest r;
  r.m_Method = method;
  r.m_Url = url;
  if (jsonContent) r.m_Headers.Set("Content-Type", "application/json");
  // After the content type: a caller's own "Content-Type" replaces it.
  for (const auto& [name, value] : headers) r.m_Headers.Set(name, value);
  if (timeout > 0) r.m_TimeoutSeconds = timeout;
  return r;
}

std::shared_ptr<Orv_HttpOpData> Orv_HttpUtil::Get(const std::string& url, const Orv_HttpHeaders& headers,
                                                  const Orv_HttpParams& param, int timeout) {
  const std::string query = ConvertParamToStr(param);
  return Orv_HttpOpData::Get(Build("GET", query.empty() ? url : url + "?" + query, headers, timeout, false));
}

std::shared_ptr<Orv_HttpOpData> Orv_HttpUtil::Put(const std::string& url, const Orv_HttpHeaders& headers,
                                                  const Orv_HttpParams& param, int timeout) {
  return Orv_HttpOpData::Get(Build("PUT", url + "?" + ConvertParamToStr(param), headers, timeout, true));
}

std::shared_ptr<Orv_HttpOpData> Orv_HttpUtil::Post(const std::string& url, const Orv_HttpHeaders& headers,
                                                   const Orv_HttpParams& param, int timeout) {
  engine::WebRequest r = Build("POST", url, headers, timeout, true);
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  for (const auto& [key, value] : param) body[key] = value;
  // Texts that are not valid UTF-8 are written with replacement characters rather than
  // failing the request.
  r.m_Body = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return Orv_HttpOpData::Get(std::move(r));
}

std::shared_ptr<Orv_HttpOpData> Orv_HttpUtil::GetOnlineImage(const std::string& url, bool reload,
                                                             const Orv_HttpHeaders& headers, int timeout) {
  if (!reload && IsCacheImage(url)) {
    engine::WebRequest local;
    local.m_Url = GetLocalImagePath(url);
    return Orv_HttpOpData::Get(std::move(local), true);
  }
  engine::WebRequest r = Build("GET", url, headers, timeout, false);
  r.m_Download = engine::WebDownload::Image;
  r.m_MaxBodyBytes = MaxImageBytes;
  return Orv_HttpOpData::Get(std::move(r));
}

std::string Orv_HttpUtil::GenerateImageName(const std::string& url) {
  const std::string digest = MD5Util::ComputeHash(std::string_view(TrimBlanks(url)), true);
  return digest + (ExtensionOf(url) == ".jpg" ? ".jpg" : ".png");
}

std::string Orv_HttpUtil::ImageCacheDir() {
  const std::string dir = engine::AppInfo::persistentDataPath() + Orv_FrameConst::LocalImageSavePath;
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

std::string Orv_HttpUtil::GetLocalImagePath(const std::string& url) {
  return ImageCacheDir() + GenerateImageName(url);
}

bool Orv_HttpUtil::IsCacheImage(const std::string& url) {
  std::error_code ec;
  return fs::is_regular_file(GetLocalImagePath(url), ec);
}

bool Orv_HttpUtil::SaveImage(const std::string& url, const engine::TexturePtr& texture) {
  if (!texture) return false;
  const std::string path = GetLocalImagePath(url);
  const bool jpeg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  const std::vector<uint8_t> bytes = jpeg ? texture->EncodeToJPG() : texture->EncodeToPNG();
  if (bytes.empty()) return false;
  // A reader never finds half an image under the cache name.
  return base::WriteFileAtomic(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), nullptr);
}

bool Orv_HttpUtil::RemoveImage(const std::string& url) {
  std::error_code ec;
  return fs::remove(GetLocalImagePath(url), ec);
}

}  // namespace Orv_Runtime
