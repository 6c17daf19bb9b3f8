#pragma once
// A content bundle: a zip archive read with libzip. The whole file is held in memory, so
// the bytes that were checked are the bytes that are read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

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
  size_t SizeInBytes() const { return m_Bytes.size(); }

 private:
  BundleArchive() = default;
  std::string m_Name;
  std::vector<uint8_t> m_Bytes;
  zip* m_Zip = nullptr;
};

uint32_t Crc32(const uint8_t* data, size_t size);
// Reads a whole file; empty optional (and `error` set) when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string& error);

}  // namespace engine
