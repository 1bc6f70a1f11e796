#ifndef OX_FUZZ_SUPPORT_OXLOOPBACKPEER_H
#define OX_FUZZ_SUPPORT_OXLOOPBACKPEER_H

// The far end of a loopback connection for the socket targets: a plain POSIX
// socket that writes the input, so that what the toolkit reads comes only from
// the bytes the fuzzer chose.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"

namespace OxFuzz {

class LoopbackPeer {
public:
  /// Connects to 127.0.0.1:`port`; `timeoutOption` (SO_SNDTIMEO or
  /// SO_RCVTIMEO) gets one second, so that a stalled side cannot hang the run.
  LoopbackPeer(unsigned short port, int timeoutOption) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int rc = fd_ < 0 ? -1 : ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (rc != 0 && fd_ >= 0 && errno == EINTR) {
      // libFuzzer's timer signals may cut the connect short: its handshake then
      // goes on and is waited for, so that no stray connection is left queued.
      pollfd p{fd_, POLLOUT, 0};
      int ready;
      do ready = ::poll(&p, 1, 5000);
      while (ready < 0 && errno == EINTR);
      int error = 0;
      socklen_t length = sizeof error;
      rc = ready == 1 && getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
      if (rc != 0 && error != 0) errno = error;
    }
    if (rc != 0) {
      std::fprintf(stderr, "oxFuzz: connect: %s\n", std::strerror(errno));
      fail("cannot connect to the loopback listener");
    }
    timeval tv{1, 0};
    setsockopt(fd_, SOL_SOCKET, timeoutOption, &tv, sizeof tv);
  }

  // Reset rather than closed: tens of thousands of connections a minute
  // would otherwise use up the local ports in TIME_WAIT.
  ~LoopbackPeer() {
    linger const reset{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd_);
  }

  LoopbackPeer(LoopbackPeer const&) = delete;
  LoopbackPeer& operator=(LoopbackPeer const&) = delete;

  /// Writes `bytes` and closes the sending side; false when the other side
  /// stopped taking them first.
  bool sendAll(std::string const& bytes) {
    std::size_t done = 0;
    bool whole = true;
    while (done < bytes.size()) {
      ssize_t const n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        whole = false;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    ::shutdown(fd_, SHUT_WR);
    return whole;
  }

  /// Up to `n` bytes, fewer when the other side closes or the time-out passes.
  std::string receive(std::size_t n) {
    std::string bytes(n, '\0');
    std::size_t done = 0;
    while (done < n) {
      ssize_t const got = ::recv(fd_, &bytes[done], n - done, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
  }

private:
  int fd_ = -1;
};

}  // namespace OxFuzz

#endif
