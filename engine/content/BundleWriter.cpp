/*
 * Builds a zip archive from entries in memory, adding them in the given order with fixed metadata.
 * libzip only records the entries at first; reading, compressing and writing them happen when the
 * archive is closed.
 */
#include "engine/content/BundleWriter.h"

#include <zip.h>

#include <stdexcept>

namespace engine {

void WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw std::runtime_error("cannot create bundle \"" + path + "\": " + why);
  }
  // The reason is copied before zip_discard frees the archive that holds it.
  auto fail = [&](const std::string& what) {
    std::string why = zip_strerror(za);
    zip_discard(za);
    throw std::runtime_error("cannot write bundle \"" + path + "\": " + what + ": " + why);
  };
  // 1980-01-01 00:00:00, the earliest time the format holds.
  constexpr zip_uint16_t kDosTime = 0;
  // Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0, giving 33.
  constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
  for (const auto& e : entries) {
    zip_source_t* src = zip_source_buffer(za, e.bytes.empty() ? nullptr : e.bytes.data(), e.bytes.size(), 0);
    if (!src) fail("entry \"" + e.name + "\"");
    // Without an overwrite flag, a name added twice fails here.
    const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_source_free(src);
      fail("entry \"" + e.name + "\"");
    }
    if (zip_set_file_compression(za, idx, e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, e.compress ? 9 : 0) !=
            0 ||
        zip_file_set_dostime(za, idx, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(za, idx, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
      fail("entry \"" + e.name + "\"");
  }
  // A failed close leaves the archive open, so fail can still discard it.
  if (zip_close(za) != 0) fail("closing");
}

}  // namespace engine
