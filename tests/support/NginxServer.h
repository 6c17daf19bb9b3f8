#pragma once
// A real nginx for tests: listens on 127.0.0.1 on a free port, serves a folder, keeps its
// configuration, logs and temp files in a private temp folder, and stops with the object.
//
//   quillet::test::NginxServer server;          // serves server.Root()
//   ASSERT_TRUE(server.Start()) << server.LastError();
//   WriteFile(server.Root() + "/a.json", "{}");
//   Get(server.Url("/a.json"));
//   EXPECT_EQ(server.CountRequests("/a.json"), 1);
//
// Extra configuration goes into the server block; "${PORT}" and "${ROOT}" in it are
// replaced. The access log has one line per request (method, URI, status, content type,
// body bytes sent, request body when nginx read it), parsed by Requests().
//
// Standard library and POSIX only: this file is linked into every test binary.
#include <chrono>
#include <string>
#include <vector>

namespace quillet::test {

struct LoggedRequest {
  std::string m_Method;
  std::string m_Uri;  // path and query as sent
  int m_Status = 0;
  std::string m_ContentType;
  long long m_BytesSent = 0;
  std::string m_Body;  // filled only for locations that read the body (see EchoConfig)
};

class NginxServer {
 public:
  struct Options {
    std::string m_Root;          // folder to serve; empty: a fresh folder inside the temp folder
    std::string m_ServerConfig;  // extra directives inside server { }
    std::string m_HttpConfig;    // extra directives inside http { }
  };

  NginxServer();
  explicit NginxServer(Options options);
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  // Whether an nginx binary can be found (tests skip without one).
  static bool Available();
  // Starts nginx and waits until it accepts connections. False with LastError() set.
  bool Start();
  // Stops nginx (SIGQUIT, then SIGKILL after a grace period) and keeps the temp folder
  // until destruction, so logs can still be read.
  void Stop();
  // Stop() and Start() with the same port, root and configuration.
  bool Restart();
  bool Running() const { return m_Pid > 0; }

  int Port() const { return m_Port; }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;
  // BaseUrl() + path (path starts with "/").
  std::string Url(const std::string& path) const;
  const std::string& Root() const { return m_Root; }
  const std::string& Dir() const { return m_Dir; }
  const std::string& LastError() const { return m_Error; }

  // The requests logged so far, oldest first.
  std::vector<LoggedRequest> Requests() const;
  // Requests whose URI (without query) equals path.
  int CountRequests(const std::string& path) const;
  // nginx writes its log line just after answering: waits until at least count requests
  // are logged for path, or the time is up. Returns the count seen.
  int WaitForRequests(const std::string& path, int count,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) const;
  // Forgets the requests logged so far.
  void ClearLog();

  // A location that answers 200 "ok" after reading the request body, so the body and
  // content type show in the log. Put it into Options::m_ServerConfig.
  static std::string EchoConfig(const std::string& location);

  // Writes a file under Root() (folders created); false on failure.
  bool WriteFile(const std::string& relativePath, const std::string& bytes) const;

 private:
  bool WriteConfig();
  bool WaitUntilListening(std::chrono::milliseconds timeout);

  Options m_Options;
  std::string m_Dir;
  std::string m_Root;
  std::string m_Error;
  int m_Port = 0;
  int m_Pid = 0;
};

// A TCP listener on 127.0.0.1 that accepts connections and never answers: requests to it
// run into their time-out.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  bool Ok() const { return m_Fd >= 0; }
  int Port() const { return m_Port; }
  std::string Url(const std::string& path) const;

 private:
  int m_Fd = -1;
  int m_Port = 0;
};

// A port on 127.0.0.1 with nothing listening (connections are refused).
int UnusedPort();

}  // namespace quillet::test
