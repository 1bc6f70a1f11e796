#ifndef OX_TESTS_SUPPORT_OXXVFBSERVER_H
#define OX_TESTS_SUPPORT_OXXVFBSERVER_H

#include <sys/types.h>

#include <string>

/// A private X server for display tests: `Xvfb -displayfd N -screen 0
/// 1280x1024x24 -nolisten tcp -noreset`, which picks a free display number itself,
/// so that test processes running in parallel each get their own. Mesa's
/// software GL serves its GLX. The server dies with the process that started
/// it.
class OxXvfbServer {
public:
  OxXvfbServer() = default;
  /// Stops the server.
  ~OxXvfbServer();
  OxXvfbServer(OxXvfbServer const&) = delete;
  OxXvfbServer& operator=(OxXvfbServer const&) = delete;

  /// Starts the server and sets `DISPLAY` to it. False, with the reason in
  /// `error()`, when Xvfb cannot be started or names no display in time.
  bool start();
  /// Stops the server by its process id and waits for it.
  void stop();

  std::string const& display() const { return m_display; }
  std::string const& error() const { return m_error; }

private:
  pid_t m_pid = -1;
  std::string m_display;
  std::string m_error;
};

#endif
