#pragma once
// The real quillet executable as a child process of a test: its stdout and stderr merged
// into one pipe, read without blocking, lines waited for with a deadline, killed at will.
// A test waits for what it needs (a line, the end) against the wall clock, never for a
// number of frames: a loaded machine runs fewer frames in the time a server takes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace quillet::test {

// With --frames: a run the test ends. The game refuses a headless run that nothing ends; this
// count says the run ends, while the test's deadline is what ends it.
inline constexpr const char* kFramesUntilKilled = "100000000";

// The line a verbose run prints when its start screen shows.
inline constexpr const char* kStartScreen = "the start screen is shown";

class GameProcess {
 public:
  // `env`: "NAME=value" settings for the game ("NAME=" for an empty value).
  explicit GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    // Everything the child needs is made before the fork: the test may have threads.
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool replaced = false;
      for (const auto& mine : env) replaced |= mine.compare(0, name.size() + 1, name + "=") == 0;
      if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> envp, argv;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    argv.push_back(const_cast<char*>(QUILLET_EXE));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_Pid = ::fork();
    if (m_Pid == 0) {
      ::dup2(fds[1], 1);
      ::dup2(fds[1], 2);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execve(QUILLET_EXE, argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    m_Fd = fds[0];
    ::fcntl(m_Fd, F_SETFL, ::fcntl(m_Fd, F_GETFL) | O_NONBLOCK);
  }
  ~GameProcess() {
    Kill();
    if (m_Fd >= 0) ::close(m_Fd);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return m_Pid > 0; }
  const std::string& Output() const { return m_Out; }

  // Reads what is there, waiting at most `ms` for something; false once the pipe closed.
  bool Read(int ms) {
    if (m_Fd < 0) return false;
    pollfd p{m_Fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return true;
    char buf[8192];
    for (;;) {
      const ssize_t n = ::read(m_Fd, buf, sizeof buf);
      if (n > 0) {
        m_Out.append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n == 0) {
        ::close(m_Fd);
        m_Fd = -1;
        return false;
      }
      return true;  // EAGAIN
    }
  }
  // Waits until the output holds `text` (true) or the time is up or the process ended.
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (m_Out.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= until) return false;
      if (!Read(20)) return m_Out.find(text) != std::string::npos;
    }
    return true;
  }
  // Waits for the end (killing it after `timeout`); the exit status, or -signal.
  int Wait(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (Read(20))
      if (std::chrono::steady_clock::now() >= until) {
        m_TimedOut = true;
        Kill();
        break;
      }
    return Reap();
  }
  // True when Wait gave up on the end and killed the game.
  bool TimedOut() const { return m_TimedOut; }
  void Kill() {
    if (m_Pid > 0 && !m_Reaped) ::kill(m_Pid, SIGKILL);
  }
  int Reap() {
    if (m_Pid <= 0) return -1000;
    if (!m_Reaped) {
      ::waitpid(m_Pid, &m_Status, 0);
      m_Reaped = true;
      while (Read(0)) {
      }
    }
    if (WIFEXITED(m_Status)) return WEXITSTATUS(m_Status);
    if (WIFSIGNALED(m_Status)) return -WTERMSIG(m_Status);
    return -1000;
  }

 private:
  int m_Pid = -1;
  int m_Fd = -1;
  int m_Status = 0;
  bool m_Reaped = false;
  bool m_TimedOut = false;
  std::string m_Out;
};

// One run to its end: the exit status (-signal when killed) and everything it printed.
struct GameRun {
  int m_Status = -1000;
  bool m_TimedOut = false;
  std::string m_Out;
};
inline GameRun RunGame(const std::vector<std::string>& args, std::chrono::milliseconds timeout,
                       const std::vector<std::string>& env = {}) {
  GameProcess game(args, env);
  GameRun r;
  if (!game.Started()) return r;
  r.m_Status = game.Wait(timeout);
  r.m_TimedOut = game.TimedOut();
  r.m_Out = game.Output();
  return r;
}

}  // namespace quillet::test
