#ifndef OX_STREAM_OXOPENFILE_H
#define OX_STREAM_OXOPENFILE_H

#include <fcntl.h>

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

}  // namespace Ox

#endif
