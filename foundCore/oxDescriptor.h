#ifndef OX_FOUNDCORE_OXDESCRIPTOR_H
#define OX_FOUNDCORE_OXDESCRIPTOR_H

#include <fcntl.h>
#include <poll.h>

#include <cerrno>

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

}  // namespace Ox

#endif
