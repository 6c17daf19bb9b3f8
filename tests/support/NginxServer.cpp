/*
 * Runs nginx as a child process: Start() picks a port, writes a configuration into the private
 * folder, forks, and polls until the port accepts a connection, trying another port when that
 * fails. m_Pid is above zero only while there is a child to signal and reap, and starting, waiting
 * and stopping all go by it. Requests are read back from the access log, so the log format and its
 * parser have to agree. SilentServer and UnusedPort() use the same loopback helpers without nginx.
 */
#include "NginxServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace quillet::test {

namespace fs = std::filesystem;

namespace {

std::string FindNginx() {
  // The variable wins over the fixed paths and is not probed; a path that cannot be run shows up
  // in Start(), when the child exits with 127.
  if (const char* env = std::getenv("QUILLET_NGINX"); env && *env) return env;
  for (const char* candidate : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
    if (::access(candidate, X_OK) == 0) return candidate;
  return "";
}

// Returns a socket that is bound but not listening, owned by the caller. Port 0 lets the system
// choose, and PortOf() tells which it was.
int BindLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int PortOf(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  return ntohs(addr.sin_port);
}

bool CanConnect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // Stepping past the inserted text keeps a replacement that contains `from` from being replaced
  // again. `from` must not be empty, as an empty string matches at every position.
  for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
    text.replace(pos, from.size(), to);
  return text;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// nginx escapes '"', '\\' and bytes outside 32..126 as \xHH in log lines.
std::string Unescape(const std::string& field) {
  // nginx logs an empty value as "-".
  if (field == "-") return "";
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // The bound asks for all four characters of an escape: "\x22" becomes a quote, with i moving 3
    // here and 1 in the loop header. An escape cut off at the end is copied as it is.
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] == 'x') {
      out.push_back(static_cast<char>(std::strtol(field.substr(i + 2, 2).c_str(), nullptr, 16)));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

std::string PathOf(const std::string& uri) { return uri.substr(0, uri.find('?')); }

}  // namespace

NginxServer::NginxServer() : NginxServer(Options{}) {}

NginxServer::NginxServer(Options options) : m_Options(std::move(options)) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillet-nginx-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // mkdtemp fills in the X's in place, hence the writable, terminated copy. On failure m_Dir stays
  // empty, which makes Start() refuse and leaves this error to be read.
  if (::mkdtemp(buf.data())) {
    m_Dir = buf.data();
    fs::create_directories(m_Dir + "/temp");
  } else {
    m_Error = std::string("cannot create a temp folder: ") + std::strerror(errno);
  }
  m_Root = m_Options.m_Root.empty() ? m_Dir + "/www" : m_Options.m_Root;
  if (!m_Dir.empty()) fs::create_directories(m_Root);
}

NginxServer::~NginxServer() {
  // nginx goes first, as it still writes into the folder. Only m_Dir is deleted, so a root given
  // in the options stays, and the error_code form keeps a failed removal from throwing out of the
  // destructor.
  Stop();
  if (!m_Dir.empty()) {
    std::error_code ec;
    fs::remove_all(m_Dir, ec);
  }
}

bool NginxServer::Available() { return !FindNginx().empty(); }

std::string NginxServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

std::string NginxServer::Url(const std::string& path) const { return BaseUrl() + path; }

std::string NginxServer::EchoConfig(const std::string& location) {
  // Proxying makes nginx read the body, which is what fills $request_body. The request comes back
  // to this same server, so the log also gets an entry for /__sink. Use the result once per
  // configuration, since nginx rejects a duplicate location.
  return "location " + location +
         " { proxy_pass http://127.0.0.1:${PORT}/__sink; }\n"
         "location /__sink { return 200 \"ok\"; }\n";
}

bool NginxServer::WriteConfig() {
  std::ofstream conf(m_Dir + "/nginx.conf", std::ios::trunc);
  // Placeholders are replaced in the server block only; m_HttpConfig goes in as written.
  const std::string server =
      ReplaceAll(ReplaceAll(m_Options.m_ServerConfig, "${PORT}", std::to_string(m_Port)), "${ROOT}", m_Root);
  // With no daemon and no master, the forked process is the server itself, so signals and waitpid
  // on m_Pid reach it. The log fields are separated by tabs, in the order Requests() indexes them.
  // The 1m single buffer keeps bodies up to that size in memory, where $request_body can see them.
  conf << "daemon off;\n"
          "master_process off;\n"
          "pid "
       << m_Dir
       << "/nginx.pid;\n"
          "error_log "
       << m_Dir
       << "/error.log warn;\n"
          "events { worker_connections 4096; }\n"
          "http {\n"
          "  log_format quillet "
          "'$request_method\t$request_uri\t$status\t$content_type\t$body_bytes_sent\t$request_body';\n"
          "  access_log "
       << m_Dir
       << "/access.log quillet;\n"
          "  client_body_temp_path "
       << m_Dir
       << "/temp/body;\n"
          "  proxy_temp_path "
       << m_Dir
       << "/temp/proxy;\n"
          "  fastcgi_temp_path "
       << m_Dir
       << "/temp/fastcgi;\n"
          "  uwsgi_temp_path "
       << m_Dir
       << "/temp/uwsgi;\n"
          "  scgi_temp_path "
       << m_Dir
       << "/temp/scgi;\n"
          "  client_body_buffer_size 1m;\n"
          "  client_body_in_single_buffer on;\n"
          "  client_max_body_size 64m;\n"
          "  keepalive_requests 100000;\n"
          "  types {\n"
          "    text/html html; text/plain txt; application/json json; image/png png; image/jpeg jpg jpeg;\n"
          "  }\n"
          "  default_type application/octet-stream;\n"
       << m_Options.m_HttpConfig << "\n"
       << "  server {\n"
          "    listen 127.0.0.1:"
       << m_Port
       << ";\n"
          "    root "
       << m_Root << ";\n"
       << server << "\n"
       << "  }\n"
          "}\n";
  return static_cast<bool>(conf);
}

bool NginxServer::WaitUntilListening(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    // Checked before connecting: if another process took the port, its listener could pass for
    // nginx. The child is reaped here, so m_Pid goes to zero and Stop() does not signal a stale
    // id.
    if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
      m_Pid = 0;
      m_Error = "nginx exited at start: " + ReadAll(m_Dir + "/stderr.log") + ReadAll(m_Dir + "/error.log");
      return false;
    }
    if (CanConnect(m_Port)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_Error = "nginx did not start listening in time";
  return false;
}

bool NginxServer::Start() {
  if (m_Pid > 0) return true;
  if (m_Dir.empty()) return false;
  const std::string nginx = FindNginx();
  if (nginx.empty()) {
    m_Error = "nginx not found (install nginx-light)";
    return false;
  }
  // A port from an earlier start is tried first, so Restart() can keep its URLs. Later attempts
  // choose a new one, because UnusedPort() lets go of a port before nginx binds it and another
  // process can take it in between.
  const bool keepPort = m_Port != 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (!keepPort || attempt > 0) m_Port = UnusedPort();
    if (m_Port == 0) {
      m_Error = "no free port on 127.0.0.1";
      return false;
    }
    if (!WriteConfig()) {
      m_Error = "cannot write " + m_Dir + "/nginx.conf";
      return false;
    }
    // Everything the child needs is prepared before fork: other threads of the test may
    // hold the allocator's lock, so the child only makes system calls.
    const std::string out = m_Dir + "/stderr.log";
    const std::string conf = m_Dir + "/nginx.conf";
    const std::string prefix = m_Dir + "/";
    const std::string errorLog = m_Dir + "/error.log";
    const pid_t pid = ::fork();
    if (pid < 0) {
      m_Error = std::string("fork failed: ") + std::strerror(errno);
      return false;
    }
    // If execl fails, _exit leaves without running the test's exit handlers or flushing its copied
    // stdio buffers.
    if (pid == 0) {
#ifdef __linux__
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test
#endif
      const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::close(fd);
      }
      ::execl(nginx.c_str(), nginx.c_str(), "-p", prefix.c_str(), "-c", conf.c_str(), "-e", errorLog.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    m_Pid = pid;
    if (WaitUntilListening(std::chrono::milliseconds(5000))) {
      m_Error.clear();
      return true;
    }
    // Ends an nginx that runs but did not listen in time; does nothing if it already exited.
    Stop();
  }
  return false;
}

void NginxServer::Stop() {
  if (m_Pid <= 0) return;
  ::kill(m_Pid, SIGQUIT);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
  int status = 0;
  // waitpid gives 0 while the child still runs. m_Port is left alone afterwards, since Restart()
  // starts from it.
  while (::waitpid(m_Pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      ::kill(m_Pid, SIGKILL);
      ::waitpid(m_Pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  m_Pid = 0;
}

bool NginxServer::Restart() {
  Stop();
  return Start();
}

std::vector<LoggedRequest> NginxServer::Requests() const {
  std::vector<LoggedRequest> out;
  std::istringstream in(ReadAll(m_Dir + "/access.log"));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::size_t start = 0;
    // Split first, unescape after: nginx writes a tab inside a value as \x09, so a real tab is a
    // separator.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    if (f.size() < 6) continue;
    LoggedRequest r;
    r.m_Method = f[0];
    r.m_Uri = Unescape(f[1]);
    r.m_Status = std::atoi(f[2].c_str());
    r.m_ContentType = Unescape(f[3]);
    r.m_BytesSent = std::atoll(f[4].c_str());
    r.m_Body = Unescape(f[5]);
    out.push_back(std::move(r));
  }
  return out;
}

// "/a" and "/a?x=1" both count for "/a"; an argument with a query matches nothing.
int NginxServer::CountRequests(const std::string& path) const {
  int n = 0;
  for (const auto& r : Requests())
    if (PathOf(r.m_Uri) == path) ++n;
  return n;
}

int NginxServer::WaitForRequests(const std::string& path, int count,
                                 std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  // Counting once before the loop means a zero time-out still looks at the log. The result can be
  // above count as well as below it.
  int n = CountRequests(path);
  while (n < count && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    n = CountRequests(path);
  }
  return n;
}

// A request answered but not yet logged still turns up after the clearing, so call
// WaitForRequests() first.
void NginxServer::ClearLog() {
  // nginx keeps the file open for appending; truncating in place keeps its descriptor valid.
  ::truncate((m_Dir + "/access.log").c_str(), 0);
}

bool NginxServer::WriteFile(const std::string& relativePath, const std::string& bytes) const {
  // relativePath must not begin with "/": joining an absolute path drops m_Root.
  const fs::path path = fs::path(m_Root) / relativePath;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// ------------------------------------------------------------------ SilentServer

SilentServer::SilentServer() {
  m_Fd = BindLoopback(0);
  if (m_Fd < 0) return;
  // No accept follows: the system completes connections into the listen queue, so clients connect
  // and then wait for an answer.
  if (::listen(m_Fd, 512) != 0) {
    ::close(m_Fd);
    m_Fd = -1;
    return;
  }
  m_Port = PortOf(m_Fd);
}

SilentServer::~SilentServer() {
  if (m_Fd >= 0) ::close(m_Fd);
}

std::string SilentServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

// The port is free on return but not reserved; 0 means none could be bound.
int UnusedPort() {
  const int fd = BindLoopback(0);
  if (fd < 0) return 0;
  const int port = PortOf(fd);
  ::close(fd);
  return port;
}

}  // namespace quillet::test
