/*
 * Starts Xvfb as a child and learns its display through a pipe: Xvfb writes the number and a
 * newline into the inherited write end, and Start() reads until that newline, the end of the pipe
 * or the deadline. When no number arrives, Start() calls Stop(), which signals and reaps the child
 * and sets m_Pid back to zero.
 */
#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace quillet::test {

namespace {
std::string FindXvfb() {
  for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
    if (::access(p, X_OK) == 0) return p;
  return "";
}
}  // namespace

XvfbServer::XvfbServer(std::string screen) : m_Screen(std::move(screen)) {}
XvfbServer::~XvfbServer() { Stop(); }

bool XvfbServer::Available() { return !FindXvfb().empty(); }

bool XvfbServer::Start(std::chrono::milliseconds timeout) {
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    m_Error = "Xvfb is not installed (scripts/bootstrap installs it)";
    return false;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    m_Error = std::string("pipe failed: ") + std::strerror(errno);
    return false;
  }
  // Everything the child needs is prepared before fork.
  const std::string fd = std::to_string(fds[1]);
  const pid_t pid = ::fork();
  if (pid < 0) {
    m_Error = std::string("fork failed: ") + std::strerror(errno);
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  // -noreset keeps the server from resetting when its last client leaves, so programs can run on
  // it one after another.
  if (pid == 0) {
    ::close(fds[0]);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    // -displayfd: Xvfb takes the first free display number and writes it there once it
    // accepts clients.
    ::execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", m_Screen.c_str(),
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  m_Pid = pid;
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      m_Error = "Xvfb announced no display within " + std::to_string(timeout.count()) + " ms";
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    // A time-out or an interrupted poll goes back to the loop head, where the time left decides.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[16];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    // The parent closed its own write end after the fork; with that copy open, the death of Xvfb
    // would not show as the end of the pipe.
    if (n <= 0) {
      m_Error = "Xvfb ended before it announced a display";
      break;
    }
    number.append(buf, static_cast<size_t>(n));
    // The number may arrive in pieces: "9" and then "9\n" make the display ":99".
    if (number.find('\n') != std::string::npos) break;
  }
  ::close(fds[0]);
  const auto end = number.find('\n');
  if (end == std::string::npos || end == 0) {
    if (m_Error.empty()) m_Error = "Xvfb wrote no display number";
    Stop();
    return false;
  }
  m_Display = ":" + number.substr(0, end);
  m_Error.clear();
  return true;
}

void XvfbServer::Stop() {
  if (m_Pid <= 0) return;
  ::kill(m_Pid, SIGTERM);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Zero means the child still runs; after the grace period SIGKILL makes the blocking waitpid
  // return.
  while (::waitpid(m_Pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(m_Pid, SIGKILL);
      ::waitpid(m_Pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_Pid = 0;
}

}  // namespace quillet::test
