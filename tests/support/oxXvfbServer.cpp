#include "tests/support/oxXvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

OxXvfbServer::~OxXvfbServer() { stop(); }

bool OxXvfbServer::start() {
  if (m_pid > 0) {
    return true;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    m_error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  pid_t const parent = getpid();
  pid_t const pid = fork();
  if (pid < 0) {
    m_error = std::string("fork: ") + std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // The server must not outlive a test that crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
      _exit(1);
    }
    close(fds[0]);
    std::string const fd = std::to_string(fds[1]);
    // Without -noreset the server resets whenever its last client leaves and
    // refuses the next one for a moment.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  m_pid = pid;

  // Xvfb writes the display number and a newline once it accepts clients.
  std::string number;
  pollfd reader = {fds[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos) {
    if (poll(&reader, 1, 20000) <= 0) {
      m_error = "Xvfb named no display within 20 s";
      break;
    }
    char buffer[32];
    ssize_t const got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) {
      m_error = "Xvfb exited before naming a display (is it installed?)";
      break;
    }
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    stop();
    return false;
  }
  number.erase(number.find('\n'));
  m_display = ":" + number;
  setenv("DISPLAY", m_display.c_str(), 1);
  return true;
}

void OxXvfbServer::stop() {
  if (m_pid <= 0) {
    return;
  }
  // Xvfb can miss a SIGTERM that arrives just before it waits for clients,
  // and then waits for ever: the signal goes again every second until the
  // server exits, and after ten seconds the server is killed.
  int status = 0;
  for (int tick = 0;; ++tick) {
    if (tick % 100 == 0) kill(m_pid, tick < 1000 ? SIGTERM : SIGKILL);
    pid_t const done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid || (done < 0 && errno != EINTR)) break;
    usleep(10000);
  }
  m_pid = -1;
}
