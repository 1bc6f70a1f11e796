#include "socket/oxTcpSocket.h"

// A listening socket on a free loopback port.
int main() {
  OxTcpSocket socket;
  return socket.listen(0, 1, "127.0.0.1") ? 0 : 1;
}
