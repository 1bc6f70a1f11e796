/*
 * Each operation of this datagram transport returns false at once and ignores its arguments, so
 * isConnected stays false even after connect; only the port goes on, to the base class.
 */
#include "transport/tcp/oxAsioUdp.h"

namespace OxComm {
namespace Transports {

AsioUdp::AsioUdp(unsigned int port) : Udp(port) {}

AsioUdp::~AsioUdp() = default;

bool AsioUdp::datagram(std::string const&, long long) { return false; }

bool AsioUdp::subscribe(boost::function<void(std::string const&)>) { return false; }

bool AsioUdp::connect(long long) { return false; }

bool AsioUdp::disconnect(long long) { return false; }

bool AsioUdp::isConnected() const { return false; }

}  // namespace Transports
}  // namespace OxComm
