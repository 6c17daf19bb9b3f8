#pragma once
// Message digests of bytes (OpenSSL underneath). A digest that cannot be computed (the
// crypto library refusing, out of memory) throws std::runtime_error instead of handing
// back an empty or partial value that would compare as a real one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

std::vector<uint8_t> Md5(const void* data, size_t size);
// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
std::string Md5Hex(const std::vector<uint8_t>& bytes);

}  // namespace base
