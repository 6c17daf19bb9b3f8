/*
 * An acceptor thread takes connections and starts a thread for each, which reads one request,
 * counts it, looks up the fault for the file name and answers the way that fault asks. The test's
 * calls and these threads share the fault rules and the counts under one mutex. Threads wait in
 * short polls and check an atomic flag in between, which is how they learn of Stop(). Start() has
 * to succeed before BaseUrl() holds a usable port.
 */
#include "HostileStore.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace quillet::test {

namespace {

using Clock = std::chrono::steady_clock;

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Waits until fd is readable or `ms` pass; true when readable (or closed by the peer).
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  // A time-out (0) and a failed poll (-1) both give false, so callers loop and test their own end
  // condition.
  return ::poll(&p, 1, ms) > 0;
}

}  // namespace

HostileStore::HostileStore(std::string root) : m_Root(std::move(root)) {}

HostileStore::~HostileStore() { Stop(); }

bool HostileStore::Start() {
  m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
  if (m_Listen < 0) return false;
  int one = 1;
  ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // The port stays zero, so bind picks a free one and getsockname below reads back which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_Listen, 64) != 0) {
    ::close(m_Listen);
    m_Listen = -1;
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
  m_Port = ntohs(addr.sin_port);
  m_Acceptor = std::thread([this] { AcceptLoop(); });
  return true;
}

void HostileStore::Stop() {
  if (m_Listen < 0) return;
  m_Stop = true;
  // The acceptor goes first: it alone adds to m_Connections, so after this join the list is final.
  if (m_Acceptor.joinable()) m_Acceptor.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(m_Mutex);
    // Swapped out and joined without the lock, because Serve() takes m_Mutex itself; joining under
    // it could deadlock.
    connections.swap(m_Connections);
  }
  for (auto& t : connections) t.join();
  ::close(m_Listen);
  m_Listen = -1;
}

std::string HostileStore::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

void HostileStore::Set(const std::string& fileName, Fault fault) {
  std::lock_guard lock(m_Mutex);
  m_Faults[fileName] = fault;
}

// Only the rules go; the counts stay.
void HostileStore::Clear() {
  std::lock_guard lock(m_Mutex);
  m_Faults.clear();
}

int HostileStore::Count(const std::string& path) const {
  std::lock_guard lock(m_Mutex);
  auto it = m_Counts.find(path);
  return it == m_Counts.end() ? 0 : it->second;
}

int HostileStore::Total() const {
  std::lock_guard lock(m_Mutex);
  int n = 0;
  for (const auto& [path, count] : m_Counts) n += count;
  return n;
}

HostileStore::Fault HostileStore::FaultFor(const std::string& name) const {
  std::lock_guard lock(m_Mutex);
  // The order decides: exact rule, catalog exception, then "". With "" set to Stall, "a.bundle"
  // stalls while "catalog_168.json" is served normally. An exact rule of None exempts a file from
  // "".
  if (auto it = m_Faults.find(name); it != m_Faults.end()) return it->second;
  if (name.rfind("catalog_168", 0) == 0) return Fault::None;
  if (auto it = m_Faults.find(""); it != m_Faults.end()) return it->second;
  return Fault::None;
}

void HostileStore::AcceptLoop() {
  while (!m_Stop) {
    if (!Readable(m_Listen, 50)) continue;
    const int fd = ::accept(m_Listen, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard lock(m_Mutex);
    m_Connections.emplace_back([this, fd] {
      Serve(fd);
      ::close(fd);
    });
  }
}

bool HostileStore::Send(int fd, const char* data, size_t size) const {
  while (size > 0) {
    if (m_Stop) return false;
    // send may take only part of the data, so the loop goes on with the rest. MSG_NOSIGNAL turns a
    // hang-up by the client into an error return, where SIGPIPE could end the whole test process.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void HostileStore::Serve(int fd) {
  std::string request;
  char buf[4096];
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (request.find("\r\n\r\n") == std::string::npos && Clock::now() < until && !m_Stop) {
    if (!Readable(fd, 50)) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<size_t>(n));
  }
  const size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) return;
  // "GET /x/a.bundle?v=1 HTTP/1.1" gives the path "/x/a.bundle", the key for Count(), and below it
  // the name "a.bundle", the key for the fault. The file is read straight from m_Root, without
  // "/x".
  std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
  path = path.substr(0, path.find('?'));
  {
    std::lock_guard lock(m_Mutex);
    // Counted before any answer goes out, so a client that has its answer is already in Count(),
    // errors included.
    m_Counts[path]++;
  }
  const std::string name = path.substr(path.rfind('/') + 1);
  const Fault fault = FaultFor(name);
  auto answer = [&](int status, const char* reason, uint64_t length) {
    const std::string head =
        "HTTP/1.1 " + std::to_string(status) + " " + reason +
        "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) +
        "\r\nConnection: close\r\n\r\n";
    return Send(fd, head.data(), head.size());
  };
  std::string body;
  const bool plain = name.find("..") == std::string::npos && !name.empty();
  // The file is read before the faults are told apart, so a missing one gives 404 even under
  // ServerError or Huge.
  if (fault == Fault::NotFound || !plain || !ReadFile(m_Root + "/" + name, body)) {
    answer(404, "Not Found", 9) && Send(fd, "not found", 9);
    return;
  }
  switch (fault) {
    case Fault::None:
      answer(200, "OK", body.size()) && Send(fd, body.data(), body.size());
      return;
    case Fault::ServerError:
      answer(500, "Internal Server Error", 5) && Send(fd, "error", 5);
      return;
    case Fault::Corrupt:
      // XOR with a nonzero value always changes the byte and keeps the announced length; of 10
      // bytes, index 5 changes.
      if (!body.empty()) body[body.size() / 2] = static_cast<char>(body[body.size() / 2] ^ 0x5a);
      answer(200, "OK", body.size()) && Send(fd, body.data(), body.size());
      return;
    case Fault::Truncate:
      answer(200, "OK", body.size()) && Send(fd, body.data(), body.size() / 2);
      return;
    case Fault::Stall:
      if (!answer(200, "OK", body.size())) return;
      // Nothing more, until the client hangs up or the store stops.
      while (!m_Stop) {
        if (Readable(fd, 50) && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
      }
      return;
    case Fault::Trickle: {
      if (!answer(200, "OK", body.size())) return;
      const int64_t rate = std::max<int64_t>(TrickleBytesPerSecond.load(), 1);
      const size_t chunk = static_cast<size_t>(std::max<int64_t>(rate / 20, 1));  // 20 sends a second
      const auto start = Clock::now();
      for (size_t sent = 0; sent < body.size() && !m_Stop;) {
        const size_t n = std::min(chunk, body.size() - sent);
        if (!Send(fd, body.data() + sent, n)) return;
        sent += n;
        // Due times follow from the total sent since the start, so late wake-ups do not add up. At
        // 32768 bytes a second a chunk is 1638 bytes and the first pause ends 49987 microseconds
        // after the start.
        const auto due = start + std::chrono::microseconds(static_cast<int64_t>(sent) * 1000000 / rate);
        while (Clock::now() < due && !m_Stop)
          if (Readable(fd, 10) && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
      }
      return;
    }
    case Fault::Huge: {
      if (!answer(200, "OK", HugeBytes.load())) return;
      std::string zeros(64 * 1024, '\0');
      for (uint64_t sent = 0; sent < HugeBytes.load() && !m_Stop; sent += zeros.size())
        if (!Send(fd, zeros.data(), zeros.size())) return;
      return;
    }
    case Fault::NotFound:
      return;
  }
}

}  // namespace quillet::test
