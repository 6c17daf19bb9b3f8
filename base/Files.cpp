/*
 * Reads files whole and replaces them by way of a temporary file. Both readers share ReadWhole;
 * both ways of writing end in the same order of steps: sync the temporary file, rename it over the
 * target, sync the folder. Error messages are built from errno, so it is saved wherever a close
 * could overwrite it before the message is made.
 */
#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace base {

namespace {

bool SetError(std::string* error, const std::string& what, const std::string& path, int err) {
  if (error) *error = what + " \"" + path + "\": " + std::strerror(err);
  return false;
}

template <class Bytes>
std::optional<Bytes> ReadWhole(const std::string& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open", path, errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetError(error, "cannot read", path, EISDIR);
    return std::nullopt;
  }
  Bytes bytes;
  // The size is only a hint to avoid regrowing. The loop reads until end of file, so a file that
  // reports 0 or grows meanwhile is still read to its end.
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      SetError(error, "cannot read", path, err);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
  }
  ::close(fd);
  return bytes;
}

// Makes a rename in the folder durable.
void SyncFolderOf(const std::string& path) {
  // A bare name such as "a.txt" has an empty parent, which stands for the current folder. Failures
  // are ignored here: the rename has already happened.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
  return ReadWhole<std::string>(path, error);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error) {
  return ReadWhole<std::vector<uint8_t>>(path, error);
}

// The name keeps the target's folder, so the rename stays within one file system, and the process
// id keeps two processes from sharing a file.
std::string TempPathFor(const std::string& path) { return path + ".tmp-" + std::to_string(::getpid()); }

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error, mode_t mode) {
  const std::string tmp = TempPathFor(path);
  auto fail = [&](const std::string& what) {
    SetError(error, what, path, errno);
    ::unlink(tmp.c_str());
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return fail("cannot create");
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for the message.
      if (n == 0) errno = EIO;
      const int err = errno;
      ::close(fd);
      errno = err;
      return fail("cannot write");
    }
    // write may take only part of the data: if 60 of 100 bytes go out, the next round sends the
    // other 40.
    done += size_t(n);
  }
  // Synced before the rename; otherwise a crash could leave the new name on data that never
  // reached the disk.
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return fail("cannot sync");
  }
  if (::close(fd) != 0) return fail("cannot close");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace");
  SyncFolderOf(path);
  return true;
}

bool CommitTempFile(const std::string& temp, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) {
    SetError(error, what, path, errno);
    ::unlink(temp.c_str());
    return false;
  };
  const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open the new");
  const bool synced = ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  errno = err;
  if (!synced) return fail("cannot sync");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");
  SyncFolderOf(path);
  return true;
}

}  // namespace base
