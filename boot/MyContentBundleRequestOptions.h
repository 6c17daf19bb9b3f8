#pragma once
// The request options of one bundle location: how it is fetched and checked.
#include <cstdint>
#include <string>

#include "engine/content/ResourceLocation.h"

namespace engine {
class ContentCatalog;
}

class MyContentBundleRequestOptions {
 public:
  std::string m_Hash;
  uint32_t m_Crc = 0;
  int32_t m_Timeout = 0;
  bool m_ChunkedTransfer = false;
  int32_t m_RedirectLimit = -1;
  int32_t m_RetryCount = 0;
  std::string m_BundleName;
  int64_t m_BundleSize = 0;
  bool m_UseCrcForCachedBundles = false;
  bool m_UseUWRForLocalBundles = false;
  bool m_ClearOtherCachedVersionsWhenLoaded = false;

  const std::string& Hash() const { return m_Hash; }
  void SetHash(std::string v) { m_Hash = std::move(v); }
  uint32_t Crc() const { return m_Crc; }
  void SetCrc(uint32_t v) { m_Crc = v; }
  int32_t Timeout() const { return m_Timeout; }
  void SetTimeout(int32_t v) { m_Timeout = v; }
  bool ChunkedTransfer() const { return m_ChunkedTransfer; }
  void SetChunkedTransfer(bool v) { m_ChunkedTransfer = v; }
  int32_t RedirectLimit() const { return m_RedirectLimit; }
  void SetRedirectLimit(int32_t v) { m_RedirectLimit = v; }
  int32_t RetryCount() const { return m_RetryCount; }
  void SetRetryCount(int32_t v) { m_RetryCount = v; }
  const std::string& BundleName() const { return m_BundleName; }
  void SetBundleName(std::string v) { m_BundleName = std::move(v); }
  int64_t BundleSize() const { return m_BundleSize; }
  void SetBundleSize(int64_t v) { m_BundleSize = v; }
  bool UseCrcForCachedBundles() const { return m_UseCrcForCachedBundles; }
  void SetUseCrcForCachedBundles(bool v) { m_UseCrcForCachedBundles = v; }
  bool UseUWRForLocalBundles() const { return m_UseUWRForLocalBundles; }
  void SetUseUWRForLocalBundles(bool v) { m_UseUWRForLocalBundles = v; }
  bool ClearOtherCachedVersionsWhenLoaded() const { return m_ClearOtherCachedVersionsWhenLoaded; }
  void SetClearOtherCachedVersionsWhenLoaded(bool v) { m_ClearOtherCachedVersionsWhenLoaded = v; }

  // The options a location carries (defaults when it carries none).
  static MyContentBundleRequestOptions FromLocation(const engine::ResourceLocation& location);
  static MyContentBundleRequestOptions FromData(const engine::BundleRequestOptions& data);

  // Bytes to download before the bundle can load: 0 for a local location, the bundle size
  // when the hash is not a valid one, 0 when the bundle cache already holds that version.
  int64_t ComputeSize(const engine::ResourceLocation& location, const engine::ContentCatalog& catalog) const;
};
