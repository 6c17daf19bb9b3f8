/*
 * Resolves the libcurl entry points by name at run time and hands out one table of function
 * pointers to them. LoadCurl makes LoadOnce run a single time per process; LoadOnce opens the
 * library, has Bind fill each slot of the table and then initialises curl. The outcome, good or
 * bad, stays in a static that later calls only read.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {
struct Loaded {
  CurlLibrary api{};
  bool ok = false;
  std::string why;
};

template <typename F>
bool Bind(void* lib, const char* name, F& out, std::string& why) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  // A reason already present is kept: with curl_multi_poll and curl_multi_wakeup both absent, the
  // text names curl_multi_poll, which is looked up first.
  if (!out && why.empty()) why = std::string("libcurl lacks ") + name;
  return out != nullptr;
}

Loaded LoadOnce() {
  Loaded l;
  // The soname the build linked against: the same ABI as the header.
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    l.why = std::string("cannot load libcurl: ") + (e ? e : "unknown error");
    return l;
  }
  CurlLibrary& a = l.api;
  std::string& w = l.why;
  // Every symbol is looked up, the first missing one named.
  bool bound = true;
  // Unlike &&, the &= operator still evaluates its right side once bound is false, so one missing
  // symbol does not skip the lookups after it.
  bound &= Bind(lib, "curl_global_init", a.global_init, w);
  bound &= Bind(lib, "curl_easy_init", a.easy_init, w);
  bound &= Bind(lib, "curl_easy_setopt", a.easy_setopt, w);
  bound &= Bind(lib, "curl_easy_getinfo", a.easy_getinfo, w);
  bound &= Bind(lib, "curl_easy_strerror", a.easy_strerror, w);
  bound &= Bind(lib, "curl_easy_cleanup", a.easy_cleanup, w);
  bound &= Bind(lib, "curl_slist_append", a.slist_append, w);
  bound &= Bind(lib, "curl_slist_free_all", a.slist_free_all, w);
  bound &= Bind(lib, "curl_multi_init", a.multi_init, w);
  bound &= Bind(lib, "curl_multi_setopt", a.multi_setopt, w);
  bound &= Bind(lib, "curl_multi_add_handle", a.multi_add_handle, w);
  bound &= Bind(lib, "curl_multi_remove_handle", a.multi_remove_handle, w);
  bound &= Bind(lib, "curl_multi_perform", a.multi_perform, w);
  bound &= Bind(lib, "curl_multi_info_read", a.multi_info_read, w);
  bound &= Bind(lib, "curl_multi_poll", a.multi_poll, w);
  bound &= Bind(lib, "curl_multi_wakeup", a.multi_wakeup, w);
  bound &= Bind(lib, "curl_multi_cleanup", a.multi_cleanup, w);
  if (!bound) return l;  // the library stays loaded: harmless, and never retried
  // Has to precede every other curl call, and running inside call_once keeps two threads from
  // initialising at the same time.
  if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    w = "libcurl did not initialise";
    return l;
  }
  l.ok = true;
  return l;
}
}  // namespace

const CurlLibrary* LoadCurl(std::string* why) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = LoadOnce(); });
  // A failed load is remembered, so each later call returns null with the same reason. The table
  // belongs to this function's static: callers must not free it.
  if (!loaded.ok && why) *why = loaded.why;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
