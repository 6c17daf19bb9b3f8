/*
 * Packs and unpacks gzip data in memory with zlib. Compress does it in one call into a buffer
 * sized beforehand, UnCompress in a loop through a fixed buffer, as the unpacked size is not
 * known.
 */
#include "boot/CompressTool.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

std::vector<uint8_t> CompressTool::Compress(const std::vector<uint8_t>& content) {
  z_stream zs{};
  // 15 is the largest window (32 KB); adding 16 makes zlib write a gzip header and trailer instead
  // of its own.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: cannot start compression");
  // deflateBound gives the worst-case size, so the single Z_FINISH call below can end the stream.
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(content.size())) + 32);
  zs.next_in = const_cast<Bytef*>(content.data());
  zs.avail_in = static_cast<uInt>(content.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  const size_t produced = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: compression failed");
  out.resize(produced);
  return out;
}

std::vector<uint8_t> CompressTool::UnCompress(const std::vector<uint8_t>& content) {
  if (content.size() < 2 || content[0] != 0x1f || content[1] != 0x8b)
    throw std::runtime_error("gzip: not gzip data");
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) throw std::runtime_error("gzip: cannot start decompression");
  std::vector<uint8_t> out;
  uint8_t buf[65536];
  zs.next_in = const_cast<Bytef*>(content.data());
  zs.avail_in = static_cast<uInt>(content.size());
  while (true) {
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    // Appends just what this round produced: with 65536 bytes of room and 60000 left over, 5536
    // are copied.
    out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
    if (rc == Z_STREAM_END) {
      // Concatenated members are one stream to gzip; go on with the next one.
      if (zs.avail_in == 0) break;
      if (inflateReset(&zs) != Z_OK) break;
      continue;
    }
    if (rc != Z_OK) {
      const std::string why = zs.msg ? zs.msg : "corrupt data";
      inflateEnd(&zs);
      throw std::runtime_error("gzip: " + why);
    }
    // Input used up with room left in the buffer means inflate wants more data, yet the end was
    // not reached.
    if (zs.avail_in == 0 && zs.avail_out != 0) {
      inflateEnd(&zs);
      throw std::runtime_error("gzip: the data is cut short");
    }
  }
  inflateEnd(&zs);
  return out;
}
