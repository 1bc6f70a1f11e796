/*
 * Forks and executes the fake client with its standard output on a pipe, and reads that pipe until
 * the ready line arrives.
 */
#include "tests/transport/messenger/oxFakeMessengerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

OxFakeMessengerProcess::~OxFakeMessengerProcess() { stop(); }

bool OxFakeMessengerProcess::start(std::vector<std::string> const& options) {
  int out[2];
  if (pipe(out) != 0) return false;
  std::vector<std::string> words{OX_FAKE_MESSENGER};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  m_pid = fork();
  if (m_pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's write end closed, a child that exits early gives end of file, which ends the
  // loop without the 5 s wait.
  close(out[1]);
  std::string said;
  pollfd wait{out[0], POLLIN, 0};
  while (said.find("ready\n") == std::string::npos && poll(&wait, 1, 5000) > 0) {
    char buffer[64];
    ssize_t const n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    said.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  // After a timeout m_pid stays set, so stop() still ends and reaps the child.
  return m_pid > 0 && said.find("ready\n") != std::string::npos;
}

void OxFakeMessengerProcess::stop() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  waitpid(m_pid, &status, 0);
  m_pid = -1;
}
