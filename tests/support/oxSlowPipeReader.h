#ifndef OX_TESTS_SUPPORT_OXSLOWPIPEREADER_H
#define OX_TESTS_SUPPORT_OXSLOWPIPEREADER_H

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

/// Reads a descriptor on a thread of its own until its last writer closes
/// it, pausing after each read of up to 4 KB so that a writer meets a full
/// pipe, then closes it. `open` gives the descriptor and runs on that thread,
/// so that the open of a named pipe can wait there for its writer.
class OxSlowPipeReader {
public:
  OxSlowPipeReader(std::function<int()> open, std::chrono::milliseconds pause)
      : m_thread([this, open, pause] {
          int const fd = open();
          char buffer[4096];
          for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            m_received.append(buffer, std::size_t(n));
            std::this_thread::sleep_for(pause);
          }
          if (fd >= 0) ::close(fd);
        }) {}
  ~OxSlowPipeReader() { wait(); }
  OxSlowPipeReader(OxSlowPipeReader const&) = delete;
  OxSlowPipeReader& operator=(OxSlowPipeReader const&) = delete;

  /// Waits for the end of the input: everything read.
  std::string const& received() {
    wait();
    return m_received;
  }

private:
  void wait() {
    if (m_thread.joinable()) m_thread.join();
  }

  std::string m_received;
  std::thread m_thread;  // after m_received, which it fills
};

#endif
