/*
 * Publishes a content store folder and fetches catalog updates from one. PublishContentStore
 * copies the bundles, points the catalog at their new addresses and writes the catalog followed by
 * its hash. On the client side CheckForUpdates compares the published hash with the locally kept
 * one, and UpdateCatalogs fetches hash and catalog, verifies the pair and parks the result in a
 * shared slot. Both client calls report through their done callback, at once for cases that need
 * no network and otherwise when the web request completes.
 */
#include "engine/net/RemoteCatalog.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/Files.h"
#include "base/Hash.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/net/Web.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool ReadText(const fs::path& path, std::string& out) {
  auto text = ::base::ReadFile(path.string());
  if (text) out = std::move(*text);
  return text.has_value();
}

// A reader (a client of the store, the next start) sees the old file or the new one.
bool WriteAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  return ::base::WriteFileAtomic(path.string(), bytes, error);
}

// Hash files may end in a newline, which would spoil an exact comparison. Taking unsigned char
// matters, since isspace is undefined for negative char values.
std::string Trim(std::string s) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

// Tells a hash from some other answer, such as an HTML page served with status 200. An MD5 has 32
// digits, well inside the accepted 16 to 128. Upper-case digits pass here, but the later
// comparisons are exact and Md5HexOf yields lower case.
bool IsHexHash(const std::string& s) {
  if (s.size() < 16 || s.size() > 128) return false;
  for (unsigned char c : s)
    if (!std::isxdigit(c)) return false;
  return true;
}

// Swaps the extension: "store/catalog_168.hash" gives "store/catalog_168.json", while
// "store/catalog" without the suffix gives "store/catalog.json".
std::string CatalogUrlFor(const std::string& hashUrl) {
  const std::string suffix = ".hash";
  if (hashUrl.size() > suffix.size() &&
      hashUrl.compare(hashUrl.size() - suffix.size(), suffix.size(), suffix) == 0)
    return hashUrl.substr(0, hashUrl.size() - suffix.size()) + ".json";
  return hashUrl + ".json";
}

}  // namespace

std::string Md5HexOf(std::string_view bytes) { return base::Md5Hex(bytes); }

bool PublishContentStore(const std::string& packedDir, const std::string& storeDir,
                         const std::string& baseUrl, std::string* error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  const fs::path source(packedDir);
  std::string text;
  if (!ReadText(source / kCatalogFileName, text))
    return fail("cannot read " + (source / kCatalogFileName).string());
  CatalogData catalog;
  try {
    catalog = ParseCatalog(text);
  } catch (const std::exception& e) {
    return fail((source / kCatalogFileName).string() + ": " + e.what());
  }
  // Trailing slashes go, so that joining with "/" and a bundle name below gives exactly one.
  std::string base = baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // rfind with position 0 is a prefix test. Spaces and line breaks are refused because this text
  // becomes part of every bundle's address.
  if ((base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) ||
      base.find_first_of(" \r\n") != std::string::npos)
    return fail("the store address must be an http(s) URL: " + baseUrl);

  const fs::path store(storeDir);
  std::error_code ec;
  fs::create_directories(store, ec);
  if (ec) return fail("cannot create " + store.string() + ": " + ec.message());
  const std::string token(kRuntimePathToken);
  // An internal id that starts with the runtime token is a path inside the packed folder: token
  // plus "/a/b" is read from packedDir plus "/a/b". For other ids the bundle is looked up by name
  // under Remote.
  for (auto& bundle : catalog.Bundles) {
    fs::path file;
    if (bundle.InternalId.rfind(token, 0) == 0)
      file = source.string() + bundle.InternalId.substr(token.size());
    else
      file = source / "Remote" / bundle.Name;
    // A client fetching the bundle meanwhile sees it whole or not at all.
    std::string why;
    const auto bytes = ::base::ReadFile(file.string(), &why);
    if (!bytes || !::base::WriteFileAtomic((store / bundle.Name).string(), *bytes, &why))
      return fail("cannot copy bundle " + file.string() + ": " + why);
    // Changes only the catalog in memory, which is serialised below; the packed folder keeps its
    // own ids.
    bundle.InternalId = base + "/" + bundle.Name;
  }
  // The hash is taken over exactly these bytes, final newline included, so the same string must be
  // both written and hashed.
  const std::string json = CatalogToJson(catalog).dump(1) + "\n";
  // The catalog first: a client that sees the new hash always finds its catalog.
  if (!WriteAtomically(store / (std::string(kRemoteCatalogName) + ".json"), json, error)) return false;
  if (!WriteAtomically(store / (std::string(kRemoteCatalogName) + ".hash"), Md5HexOf(json), error))
    return false;
  return true;
}

// ------------------------------------------------------------------ HttpRemoteCatalog

HttpRemoteCatalog::HttpRemoteCatalog(std::string cacheDir)
    : m_CacheDir(cacheDir.empty() ? DefaultCacheDir() : std::move(cacheDir)) {}

std::string HttpRemoteCatalog::DefaultCacheDir() {
  return (fs::path(AppInfo::persistentDataPath()) / ContentCatalog::kCatalogCacheFolder).string();
}

void HttpRemoteCatalog::CheckForUpdates(ContentCatalog& catalog, CheckDone done) {
  const std::string url = catalog.RemoteCatalogLocation();
  // Having no remote location is not an error: the check succeeds and names no catalog.
  if (url.empty()) {
    done(true, {}, "");
    return;
  }
  WebRequest request;
  request.m_Url = url;
  request.m_TimeoutSeconds = m_TimeoutSeconds;
  request.m_StallSeconds = m_StallSeconds;
  // Ample for a hash of at most 128 digits, and it keeps a large wrong answer from being
  // downloaded.
  request.m_MaxBodyBytes = 4096;
  const std::string kept = (fs::path(m_CacheDir) / (std::string(kRemoteCatalogName) + ".hash")).string();
  // The callback holds copies and no pointer to this object, so it can run after the object is
  // gone.
  Web::Send(std::move(request)).OnComplete([done, url, kept](const WebResponsePtr& r) {
    if (!r->IsSuccess()) {
      done(false, {}, "catalog check at " + url + " failed: " + r->m_Error);
      return;
    }
    const std::string remote = Trim(r->m_Body);
    if (!IsHexHash(remote)) {
      done(false, {}, "catalog check at " + url + ": the answer is not a catalog hash");
      return;
    }
    std::string local;
    // A missing or unreadable record counts as different, so a first start is offered the update.
    // The record is only read here; finding an update does not change it.
    if (ReadText(kept, local) && Trim(local) == remote) {
      done(true, {}, "");
      return;
    }
    done(true, {kRemoteCatalogName}, "");
  });
}

void HttpRemoteCatalog::UpdateCatalogs(ContentCatalog& catalog, const std::vector<std::string>& catalogs,
                                       UpdateDone done) {
  // Names are checked before any request goes out, so one unknown name fails the whole call.
  for (const auto& name : catalogs) {
    if (name != kRemoteCatalogName) {
      done(false, "unknown catalog \"" + name + "\"");
      return;
    }
  }
  const std::string hashUrl = catalog.RemoteCatalogLocation();
  // An empty list succeeds even when no remote location is set, which is why this test comes
  // first.
  if (catalogs.empty()) {
    done(true, "");
    return;
  }
  if (hashUrl.empty()) {
    done(false, "no remote catalog location is set");
    return;
  }
  // The hash and then the catalog: the catalog must match the hash published with it, so
  // a catalog cut short or replaced midway is never taken.
  WebRequest hashRequest;
  hashRequest.m_Url = hashUrl;
  hashRequest.m_TimeoutSeconds = m_TimeoutSeconds;
  hashRequest.m_StallSeconds = m_StallSeconds;
  hashRequest.m_MaxBodyBytes = 4096;
  // Members are copied to locals because [=] would otherwise capture this. The slot is a
  // shared_ptr, so a late answer still has somewhere to go.
  const int timeout = m_TimeoutSeconds, stall = m_StallSeconds;
  auto slot = m_Downloaded;
  Web::Send(std::move(hashRequest)).OnComplete([=](const WebResponsePtr& h) {
    if (!h->IsSuccess()) {
      done(false, "catalog hash " + hashUrl + ": " + h->m_Error);
      return;
    }
    const std::string hash = Trim(h->m_Body);
    if (!IsHexHash(hash)) {
      done(false, "catalog hash " + hashUrl + ": the answer is not a catalog hash");
      return;
    }
    WebRequest catalogRequest;
    catalogRequest.m_Url = CatalogUrlFor(hashUrl);
    catalogRequest.m_TimeoutSeconds = timeout;
    catalogRequest.m_StallSeconds = stall;
    catalogRequest.m_MaxBodyBytes = kMaxCatalogBytes;
    const std::string catalogUrl = catalogRequest.m_Url;
    Web::Send(std::move(catalogRequest)).OnComplete([=](const WebResponsePtr& c) {
      if (!c->IsSuccess()) {
        done(false, "catalog " + catalogUrl + ": " + c->m_Error);
        return;
      }
      // Compared before parsing, on the bytes as received; a store that was republished between
      // the two requests fails here.
      if (Md5HexOf(c->m_Body) != hash) {
        done(false, "catalog " + catalogUrl + " does not match its published hash");
        return;
      }
      // Filled completely before it replaces the slot, so a failed update leaves the previously
      // downloaded catalog in place.
      DownloadedCatalog got;
      try {
        got.m_Data = ParseCatalog(c->m_Body);
      } catch (const std::exception& e) {
        done(false, "catalog " + catalogUrl + ": " + e.what());
        return;
      }
      got.m_Json = c->m_Body;
      got.m_Hash = hash;
      *slot = std::move(got);
      done(true, "");
    });
  });
}

}  // namespace engine
