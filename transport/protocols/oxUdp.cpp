#include "transport/protocols/oxUdp.h"

namespace OxComm {
namespace Protocols {

Udp::Udp(unsigned int port) : m_port(port) {}

Udp::~Udp() = default;

}  // namespace Protocols
}  // namespace OxComm
