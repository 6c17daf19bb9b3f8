// getrandom() for the web build's libcrypto, which seeds itself with it: this C library
// declares it without defining it, while it has getentropy() (the browser's
// crypto.getRandomValues), at most 256 bytes a call.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

// NOLINTNEXTLINE(readability-identifier-naming): the C library's own name
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
  auto* out = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  while (done < length) {
    const size_t n = length - done < 256 ? length - done : 256;
    if (getentropy(out + done, n) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += n;
  }
  return static_cast<ssize_t>(done);
}
