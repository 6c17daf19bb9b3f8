/*
 * Opens zip bundles from memory or from a file and reads single entries out of them. Both ways in
 * check the CRC of the whole bundle first, wrap the data in a libzip source and pass that to one
 * shared opening step. From then on the archive object owns the libzip handle, and through it the
 * file when there is one, until it is destroyed.
 */
#include "engine/content/BundleArchive.h"

#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace engine {

uint32_t Crc32(const uint8_t* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (size > 0) {
    // zlib takes the length as a uInt, which a size_t can exceed, so the data goes in pieces of at
    // most 1 GiB; 2.5 GiB takes three rounds.
    const uInt chunk = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
    crc = crc32(crc, data, chunk);
    data += chunk;
    size -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

BundleArchive::~BundleArchive() {
  // Discarding closes the archive without writing and frees its source. This runs before the
  // members are destroyed, so m_Bytes outlives the source that points into it.
  if (m_Zip) zip_discard(m_Zip);
}

namespace {
std::string CrcMismatch(const std::string& name, uint32_t actual, uint32_t expected) {
  std::ostringstream os;
  os << "bundle \"" << name << "\" is damaged: CRC " << std::hex << actual << " does not match the expected "
     << expected;
  return os.str();
}
}  // namespace

bool BundleArchive::OpenZip(zip_source_t* src, std::string& error) {
  zip_error_t zerr;
  zip_error_init(&zerr);
  // On success the handle takes over the source. On failure the source still belongs to us, which
  // is why the branch below frees it; callers must not free it again.
  m_Zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
  if (!m_Zip) {
    zip_source_free(src);
    error = "bundle \"" + m_Name + "\" is not a readable archive: " + zip_error_strerror(&zerr);
  }
  zip_error_fini(&zerr);
  return m_Zip != nullptr;
}

std::unique_ptr<BundleArchive> BundleArchive::FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                                        uint32_t expectedCrc, std::string& error) {
  if (expectedCrc != 0) {
    const uint32_t actual = Crc32(bytes.data(), bytes.size());
    if (actual != expectedCrc) {
      error = CrcMismatch(name, actual, expectedCrc);
      return nullptr;
    }
  }
  std::unique_ptr<BundleArchive> archive(new BundleArchive());
  archive->m_Name = name;
  // The bytes move into the archive before the source is made, because the source keeps a pointer
  // to them. The final 0 passed to zip_source_buffer_create leaves their ownership here, so
  // m_Bytes must not change while m_Zip is open.
  archive->m_Bytes = std::move(bytes);
  archive->m_Size = archive->m_Bytes.size();
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_source_t* src = zip_source_buffer_create(archive->m_Bytes.data(), archive->m_Bytes.size(), 0, &zerr);
  if (!src) {
    error = "bundle \"" + name + "\": " + zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_error_fini(&zerr);
  if (!archive->OpenZip(src, error)) return nullptr;
  return archive;
}

std::unique_ptr<BundleArchive> BundleArchive::FromFile(const std::string& path, uint32_t expectedCrc,
                                                       std::string& error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open \"" + path + "\": " + std::strerror(errno);
    return nullptr;
  }
  // One pass for the size and the CRC; the archive then reads from this same handle.
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t size = 0;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    crc = crc32(crc, buf, static_cast<uInt>(n));
    size += n;
  }
  // fread returns 0 both at the end and on an error, so ferror tells them apart. The seek takes
  // the handle back to the start for libzip.
  if (std::ferror(f) || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    error = "cannot read \"" + path + "\"";
    return nullptr;
  }
  if (expectedCrc != 0 && static_cast<uint32_t>(crc) != expectedCrc) {
    std::fclose(f);
    error = CrcMismatch(path, static_cast<uint32_t>(crc), expectedCrc);
    return nullptr;
  }
  std::unique_ptr<BundleArchive> archive(new BundleArchive());
  archive->m_Name = path;
  archive->m_Size = size;
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The checked length exactly: bytes appended since are not part of the archive.
  zip_source_t* src = zip_source_filep_create(f, 0, static_cast<zip_int64_t>(size), &zerr);
  // Until a source exists the handle is ours to close. Afterwards the source owns it, so a failure
  // in OpenZip closes the file by freeing the source, and a second fclose here would be wrong.
  if (!src) {
    std::fclose(f);
    error = "bundle \"" + path + "\": " + zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_error_fini(&zerr);
  if (!archive->OpenZip(src, error)) return nullptr;
  return archive;
}

bool BundleArchive::Contains(const std::string& entry) const {
  return zip_name_locate(m_Zip, entry.c_str(), 0) >= 0;
}

std::vector<std::string> BundleArchive::EntryNames() const {
  std::vector<std::string> names;
  const zip_int64_t n = zip_get_num_entries(m_Zip, 0);
  for (zip_int64_t i = 0; i < n; ++i)
    if (const char* s = zip_get_name(m_Zip, i, 0)) names.emplace_back(s);
  return names;
}

// Though const, a read moves state inside m_Zip, and libzip does no locking, so threads that share
// a bundle must take turns.
std::optional<std::vector<uint8_t>> BundleArchive::Read(const std::string& entry, std::string& error) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(m_Zip, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    error = "bundle \"" + m_Name + "\" has no entry \"" + entry + "\"";
    return std::nullopt;
  }
  // A damaged or hostile archive may announce any size; no asset of the game comes near this.
  constexpr zip_uint64_t kMaxEntryBytes = 256ull << 20;
  // The limit is 256 MiB, tested before the buffer is allocated; an entry of exactly that size
  // passes.
  if (st.size > kMaxEntryBytes) {
    error = "bundle \"" + m_Name + "\": entry \"" + entry + "\" announces " + std::to_string(st.size) +
            " bytes, more than an asset may hold";
    return std::nullopt;
  }
  zip_file_t* f = zip_fopen(m_Zip, entry.c_str(), 0);
  if (!f) {
    error = "bundle \"" + m_Name + "\": cannot open entry \"" + entry + "\": " + zip_strerror(m_Zip);
    return std::nullopt;
  }
  std::vector<uint8_t> out(st.size);
  zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
  // The entry's own CRC is verified by libzip when the read reaches its end.
  uint8_t probe;
  // The buffer is full before libzip has seen the end of the data, so one more byte is asked for.
  // 0 means a proper end, 1 means more data than announced, and -1 an error such as a wrong CRC.
  // An empty entry is checked by this read alone.
  const zip_int64_t extra = zip_fread(f, &probe, 1);
  const bool bad = got != static_cast<zip_int64_t>(out.size()) || extra != 0;
  // Copied into a string now, since the error belongs to f and goes away with zip_fclose.
  std::string why = bad ? zip_error_strerror(zip_file_get_error(f)) : "";
  zip_fclose(f);
  if (bad) {
    error = "bundle \"" + m_Name + "\": entry \"" + entry + "\" is damaged: " + why;
    return std::nullopt;
  }
  return out;
}

}  // namespace engine
