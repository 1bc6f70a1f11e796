#ifndef OX_TRANSPORT_PROTOCOLS_OXTCP_H
#define OX_TRANSPORT_PROTOCOLS_OXTCP_H

#include <string>

#include "transport/protocols/oxProtocol.h"

namespace OxComm {
namespace Protocols {

/// A message stream: whole messages (any bytes, zero included) read and
/// written one at a time, after the filter lists when they are set.
class Tcp : public virtual Protocol {
public:
  Tcp(std::string const& host, unsigned int port);
  ~Tcp() override;

  /// Received bytes waiting to be read; 0 when nothing waits.
  virtual int in_avail() = 0;
  /// Takes one whole message into `message`; false when none came within
  /// `timeoutMs` (negative: the transport's standing time-out) or it failed.
  virtual bool read(std::string& message, long long timeoutMs) = 0;
  /// Sends `message` whole within `timeoutMs`.
  virtual bool write(std::string const& message, long long timeoutMs) = 0;

protected:
  std::string m_host;  ///< host name or dotted address
  unsigned int m_port;
};

}  // namespace Protocols
}  // namespace OxComm

#endif
