#ifndef OX_FOUNDCORE_OXDESCRIPTOR_H
#define OX_FOUNDCORE_OXDESCRIPTOR_H

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace Ox {

/// `::open(name, flags, 0666)`, taken up again when a signal cuts it short:
/// a named pipe opens only once its other end does, however long that takes.
/// The descriptor, or -1 with `errno` set.
inline int openFile(char const* name, int flags) {
  int fd;
  do fd = ::open(name, flags, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

/// Waits, through signals, until `fd` can be read (`events` POLLIN) or
/// written (POLLOUT): a descriptor that does not block fails its reads and
/// writes with EAGAIN meanwhile. False, with `errno` set, when the wait
/// fails.
inline bool waitUntilReady(int fd, short events) {
  pollfd p{fd, events, 0};
  int ready;
  do ready = ::poll(&p, 1, -1);
  while (ready < 0 && errno == EINTR);
  return ready > 0;
}

/// Writes all `size` bytes of `data` to `fd`: a write that a signal cuts
/// short (a full pipe or terminal) is taken up again, and a descriptor that
/// does not block is waited for. False, with `errno` set, on any other
/// failure.
inline bool writeAll(int fd, void const* data, std::size_t size) {
  // The largest single write, as zlib bounds its own.
  std::size_t const most = std::size_t(1) << 30;
  char const* next = static_cast<char const*>(data);
  while (size > 0) {
    ssize_t const put = ::write(fd, next, size < most ? size : most);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitUntilReady(fd, POLLOUT)) continue;
    if (put <= 0) return false;
    next += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace Ox

#endif
