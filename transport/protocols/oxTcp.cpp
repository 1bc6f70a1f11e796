#include "transport/protocols/oxTcp.h"

namespace OxComm {
namespace Protocols {

Tcp::Tcp(std::string const& host, unsigned int port) : m_host(host), m_port(port) {}

Tcp::~Tcp() = default;

}  // namespace Protocols
}  // namespace OxComm
