#pragma once
// A content store that misbehaves on purpose: a small HTTP/1.1 server on 127.0.0.1 that
// serves the files of a folder (GET only, one request per connection) and, per file name,
// can stall, trickle, cut the body short, flip a byte, answer 404 or 500, or announce a huge
// body. The well-behaved store of the tests is nginx; this one is for the faults.
//
//   quillet::test::HostileStore store(folder);
//   ASSERT_TRUE(store.Start());
//   store.Set("Tables_1a2b.bundle", HostileStore::Fault::NotFound);
//   ... run against store.BaseUrl() ...
//   EXPECT_EQ(store.Count("/Tables_1a2b.bundle"), 3);
//
// Standard library and POSIX only: this file is linked into every test binary.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillet::test {

class HostileStore {
 public:
  enum class Fault {
    None,
    Stall,        // the headers and then nothing, until the client gives up
    Trickle,      // the body at TrickleBytesPerSecond
    Truncate,     // the full length announced, half the body sent, the connection closed
    Corrupt,      // one byte of the body flipped
    NotFound,     // 404
    ServerError,  // 500
    Huge,         // HugeBytes announced and zeros sent until the client closes
  };

  explicit HostileStore(std::string root);
  ~HostileStore();
  HostileStore(const HostileStore&) = delete;
  HostileStore& operator=(const HostileStore&) = delete;

  bool Start();
  void Stop();
  std::string BaseUrl() const;
  const std::string& Root() const { return m_Root; }

  // The fault for one file name ("" for every file the other rules do not name, the
  // catalog's "catalog_168.*" excepted, which only an explicit rule changes).
  void Set(const std::string& fileName, Fault fault);
  void Clear();
  std::atomic<int64_t> TrickleBytesPerSecond{32 * 1024};
  std::atomic<uint64_t> HugeBytes{uint64_t(2) << 30};

  // Requests seen for a path ("/name"), and in all.
  int Count(const std::string& path) const;
  int Total() const;

 private:
  void AcceptLoop();
  void Serve(int fd);
  Fault FaultFor(const std::string& name) const;
  bool Send(int fd, const char* data, size_t size) const;

  std::string m_Root;
  int m_Listen = -1;
  int m_Port = 0;
  std::atomic<bool> m_Stop{false};
  std::thread m_Acceptor;
  mutable std::mutex m_Mutex;
  std::vector<std::thread> m_Connections;
  std::map<std::string, Fault> m_Faults;
  std::map<std::string, int> m_Counts;
};

}  // namespace quillet::test
