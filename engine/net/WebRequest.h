#pragma once
// A web request and its answer, as handed to the web worker (engine/net/Web.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace engine {

// How a request ended. ProtocolError: the server answered with a status of 400 or above.
// DataProcessingError: the body arrived but could not be turned into what was asked for
// (an image that does not decode, a body over the size limit).
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* ToString(WebResult result);

// What the worker makes of the body.
enum class WebDownload {
  Bytes,  // the whole body in memory
  Image,  // the body decoded (PNG, JPEG) into an RGBA32 surface on the worker thread
};

// Ordered header list; setting a name that is already present (compared without case)
// replaces its value in place, so a later setter wins.
class WebHeaders {
 public:
  void Set(const std::string& name, const std::string& value);
  // The value of a header, or nullptr when it is not set.
  const std::string* Find(const std::string& name) const;
  bool Remove(const std::string& name);
  const std::vector<std::pair<std::string, std::string>>& Items() const { return m_Items; }
  bool Empty() const { return m_Items.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> m_Items;
};

struct WebRequest {
  std::string m_Method = "GET";  // GET, POST, PUT, HEAD, DELETE
  std::string m_Url;             // http:// or https:// only
  WebHeaders m_Headers;
  std::string m_Body;        // sent for POST and PUT (may be empty)
  int m_TimeoutSeconds = 0;  // whole request; 0 or less: no limit
  // The transfer fails ("Request stalled") when no byte arrives for this long; 0: no limit.
  int m_StallSeconds = 0;
  int m_RedirectLimit = 32;  // redirects followed; one more is an error; 0: none allowed
  WebDownload m_Download = WebDownload::Bytes;
  // A trust root (PEM file) in place of the system's bundle, for servers signed by a
  // private authority. Peer and host name are always verified; that cannot be turned off.
  std::string m_CaFile;
  // A larger body fails the request; a larger announced length fails it before any byte of
  // the body is kept.
  std::size_t m_MaxBodyBytes = std::size_t(512) << 20;
};

using SurfacePtr = std::shared_ptr<SDL_Surface>;

struct WebResponse {
  WebResult m_Result = WebResult::InProgress;
  long m_Status = 0;       // HTTP status of the last answer; 0 when none arrived
  std::string m_Error;     // empty on success
  std::string m_Body;      // WebDownload::Bytes (also kept for Image when decoding fails)
  SurfacePtr m_Image;      // WebDownload::Image on success
  std::string m_FinalUrl;  // after redirects
  std::string m_ContentType;
  double m_Seconds = 0;  // time from start to completion

  bool IsSuccess() const { return m_Result == WebResult::Success; }
};

}  // namespace engine
