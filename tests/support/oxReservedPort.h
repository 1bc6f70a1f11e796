#ifndef OX_TESTS_SUPPORT_OXRESERVEDPORT_H
#define OX_TESTS_SUPPORT_OXRESERVEDPORT_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

/// A loopback port that the kernel gave this process and keeps for it until
/// the process ends, for code under test that listens on a port it is given.
/// A probe closed at once would give the port back: a test program running in
/// parallel could then listen on it, or take it as the local port of one of
/// its connections. The port stays bound (SO_REUSEADDR, not listening), so
/// the kernel hands it to no other socket, while a listener with SO_REUSEADDR
/// (as the toolkit's are) still binds it and a connect to it is refused until
/// one listens. 0 when no socket could be bound.
inline unsigned short oxReservedLoopbackPort() {
  int const fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  int const one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return 0;
  }
  // The socket stays open, holding the port, until the process ends.
  return ntohs(address.sin_port);
}

#endif
