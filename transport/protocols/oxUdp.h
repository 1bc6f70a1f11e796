#ifndef OX_TRANSPORT_PROTOCOLS_OXUDP_H
#define OX_TRANSPORT_PROTOCOLS_OXUDP_H

#include <boost/function.hpp>
#include <string>

#include "transport/protocols/oxProtocol.h"

namespace OxComm {
namespace Protocols {

/// Datagrams: one sent at a time, and a callback for each that arrives.
class Udp : public virtual Protocol {
public:
  explicit Udp(unsigned int port);
  ~Udp() override;

  /// Sends `data` as one datagram within `timeoutMs`.
  virtual bool datagram(std::string const& data, long long timeoutMs) = 0;
  /// Registers `callback` for the datagrams that arrive.
  virtual bool subscribe(boost::function<void(std::string const&)> callback) = 0;

protected:
  unsigned int m_port;
};

}  // namespace Protocols
}  // namespace OxComm

#endif
