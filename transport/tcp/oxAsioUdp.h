#ifndef OX_TRANSPORT_TCP_OXASIOUDP_H
#define OX_TRANSPORT_TCP_OXASIOUDP_H

#include <string>

#include "transport/protocols/oxUdp.h"

namespace OxComm {
namespace Transports {

/// The datagram transport that does no work: it opens no socket, sends
/// nothing, never calls a subscriber, and every operation returns false
/// (`disconnect` too, unlike the TCP transport). The filter lists work as on
/// every transport.
class AsioUdp : public Protocols::Udp {
public:
  explicit AsioUdp(unsigned int port);
  ~AsioUdp() override;

  bool datagram(std::string const& data, long long timeoutMs) override;
  bool subscribe(boost::function<void(std::string const&)> callback) override;
  bool connect(long long timeoutMs) override;
  bool disconnect(long long timeoutMs) override;
  bool isConnected() const override;
};

}  // namespace Transports
}  // namespace OxComm

#endif
