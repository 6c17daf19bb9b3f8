#pragma once
// A content bundle: a zip archive read with libzip. Opened from bytes, it holds them; opened
// from a file, it reads its entries from the file handle whose bytes were checked (a file
// replaced by another after the check is not what it reads), and each entry's own CRC is
// checked as it is read. Held in memory, a game's open bundles would take megabytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;
struct zip_source;

namespace engine {

class BundleArchive {
 public:
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  // Opens a bundle from its bytes. With expectedCrc != 0 the CRC-32 of the bytes must
  // match, else nothing is opened. On failure returns null and sets `error`.
  static std::unique_ptr<BundleArchive> FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                                  uint32_t expectedCrc, std::string& error);
  static std::unique_ptr<BundleArchive> FromFile(const std::string& path, uint32_t expectedCrc,
                                                 std::string& error);

  const std::string& Name() const { return m_Name; }
  bool Contains(const std::string& entry) const;
  std::vector<std::string> EntryNames() const;
  // The entry's bytes; empty optional (and `error` set) when missing or unreadable.
  std::optional<std::vector<uint8_t>> Read(const std::string& entry, std::string& error) const;
  size_t SizeInBytes() const { return m_Size; }

 private:
  BundleArchive() = default;
  std::string m_Name;
  // Opens m_Zip from a source that holds the bytes or the file; takes the source.
  bool OpenZip(zip_source* src, std::string& error);
  std::vector<uint8_t> m_Bytes;
  size_t m_Size = 0;
  zip* m_Zip = nullptr;
};

uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace engine
