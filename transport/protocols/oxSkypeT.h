#ifndef OX_TRANSPORT_PROTOCOLS_OXSKYPET_H
#define OX_TRANSPORT_PROTOCOLS_OXSKYPET_H

#include <string>

#include "transport/protocols/oxTcp.h"
#include "transport/protocols/oxUdp.h"

namespace OxComm {
namespace Protocols {

/// A transport offering the stream and the datagram operations on one
/// connection: `Protocol` is a shared virtual base, so both kinds of
/// operation see one connection state and one pair of filter lists. The
/// most-derived class constructs `Protocol`, `Tcp` and `Udp` itself.
class SkypeT : public virtual Tcp, public virtual Udp {
public:
  ~SkypeT() override;

protected:
  /// `userId`: the remote messenger user; `appName`: the application name.
  SkypeT(std::string const& userId, std::string const& appName);

  std::string m_userId;
  std::string m_appName;
};

}  // namespace Protocols
}  // namespace OxComm

#endif
