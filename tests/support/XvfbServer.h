#pragma once
// A real X server for tests that open windows: Xvfb on a display number it picks itself,
// no TCP, stopped with the object. Programs started with DisplayEnv() in front draw into it
// through Mesa's software GL (GLX or EGL, OpenGL or OpenGL ES).
//
//   quillet::test::XvfbServer x;
//   ASSERT_TRUE(x.Start()) << x.LastError();
//   std::system((x.DisplayEnv() + " quillet --window ...").c_str());
//
// Standard library and POSIX only: this file is linked into every test binary.
#include <chrono>
#include <string>

namespace quillet::test {

class XvfbServer {
 public:
  // `screen`: the screen's size and depth, as Xvfb's -screen takes it.
  explicit XvfbServer(std::string screen = "1280x2400x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Whether an Xvfb binary can be found.
  static bool Available();
  // Starts Xvfb and waits until it has announced its display (ready for clients). False
  // with LastError() set.
  bool Start(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
  // SIGTERM, then SIGKILL after a grace period.
  void Stop();
  // ":<n>"
  const std::string& Display() const { return m_Display; }
  // "DISPLAY=:<n> " to put before a command.
  std::string DisplayEnv() const { return "DISPLAY=" + m_Display + " "; }
  const std::string& LastError() const { return m_Error; }

 private:
  std::string m_Screen;
  std::string m_Display;
  std::string m_Error;
  int m_Pid = 0;
};

}  // namespace quillet::test
