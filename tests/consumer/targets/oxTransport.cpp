#include "transport/tcp/oxAsioTcp.h"

// A client transport opens nothing before it connects.
int main() {
  OxComm::Transports::AsioTcp client("127.0.0.1", 1, false);
  return client.isConnected() ? 1 : 0;
}
