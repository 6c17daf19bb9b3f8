#include "boot/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

void FileUtil::ReplaceContentAllInDirectory(const std::string& origin, const std::string& replace,
                                            const std::string& targetDir) {
  if (origin.empty()) throw std::invalid_argument("origin must not be empty");
  for (const auto& e : fs::recursive_directory_iterator(targetDir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in && !in.eof()) throw std::runtime_error("cannot read \"" + e.path().string() + "\"");
    std::string text = ss.str();
    std::string out;
    size_t pos = 0, hit;
    bool changed = false;
    while ((hit = text.find(origin, pos)) != std::string::npos) {
      out.append(text, pos, hit - pos).append(replace);
      pos = hit + origin.size();
      changed = true;
    }
    if (!changed) continue;
    out.append(text, pos, std::string::npos);
    std::string error;
    if (!WriteAllTextAtomic(e.path().string(), out, &error)) throw std::runtime_error(error);
  }
}

void FileUtil::CopyDirectory(const std::string& sourceDirName, const std::string& destDirName,
                             bool copySubDirs) {
  if (!fs::is_directory(sourceDirName))
    throw std::runtime_error("Source directory does not exist or could not be found: " + sourceDirName);
  fs::create_directories(destDirName);
  for (const auto& e : fs::directory_iterator(sourceDirName)) {
    const fs::path target = fs::path(destDirName) / e.path().filename();
    if (e.is_directory()) {
      if (copySubDirs) CopyDirectory(e.path().string(), target.string(), true);
    } else if (e.is_regular_file()) {
      if (fs::exists(target)) throw std::runtime_error("The file '" + target.string() + "' already exists.");
      fs::copy_file(e.path(), target);
    }
  }
}

bool FileUtil::WriteAllBytesAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                   std::string* error) {
  const std::string tmp = path + ".tmp-" + std::to_string(getpid());
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " \"" + path + "\": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create");
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return fail("cannot write");
    }
    done += size_t(n);
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("cannot sync");
  }
  if (::close(fd) != 0) return fail("cannot close");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace");
  // Make the rename itself durable.
  const std::string dir = fs::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool FileUtil::WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error) {
  return WriteAllBytesAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}
