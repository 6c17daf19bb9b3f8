/*
 * Copies the request data of a bundle location into options and works out how many bytes are still
 * to be downloaded. For that size it needs the catalog, which turns the location into its final
 * id, and the bundle cache. The result is either 0 or the full bundle size.
 */
#include "boot/MyContentBundleRequestOptions.h"

#include <cctype>

#include "boot/BundleMgr.h"
#include "engine/content/ContentCatalog.h"

MyContentBundleRequestOptions MyContentBundleRequestOptions::FromLocation(
    const engine::ResourceLocation& location) {
  if (!location.Data) return {};
  return FromData(*location.Data);
}

MyContentBundleRequestOptions MyContentBundleRequestOptions::FromData(const engine::BundleRequestOptions& d) {
  MyContentBundleRequestOptions o;
  o.m_Hash = d.Hash;
  o.m_Crc = d.Crc;
  o.m_Timeout = d.Timeout;
  o.m_ChunkedTransfer = d.ChunkedTransfer;
  o.m_RedirectLimit = d.RedirectLimit;
  o.m_RetryCount = d.RetryCount;
  o.m_BundleName = d.BundleName;
  o.m_BundleSize = d.BundleSize;
  o.m_UseCrcForCachedBundles = d.UseCrcForCachedBundles;
  o.m_UseUWRForLocalBundles = d.UseUWRForLocalBundles;
  o.m_ClearOtherCachedVersionsWhenLoaded = d.ClearOtherCachedVersionsWhenLoaded;
  return o;
}

namespace {
// A content hash: 32 hexadecimal digits (128 bits).
bool IsValidHash(const std::string& h) {
  if (h.size() != 32) return false;
  // unsigned char keeps bytes above 127 from turning negative, which std::isxdigit does not
  // accept.
  for (unsigned char c : h)
    if (!std::isxdigit(c)) return false;
  return true;
}
}  // namespace

int64_t MyContentBundleRequestOptions::ComputeSize(const engine::ResourceLocation& location,
                                                   const engine::ContentCatalog& catalog) const {
  const std::string id = catalog.TransformInternalId(location);
  // This tests the start of the id only, so "https" ids count as remote too.
  if (id.rfind("http", 0) != 0) return 0;
  if (!IsValidHash(m_Hash)) return m_BundleSize;
  if (BundleMgr::Instance().IsBundleCache(engine::FileNameOf(id))) return 0;
  return m_BundleSize;
}
