#ifndef OX_TRANSPORT_PROTOCOLS_OXPROTOCOL_H
#define OX_TRANSPORT_PROTOCOLS_OXPROTOCOL_H

#include <string>

#include "filterStream/oxFilterStream.h"
#include "filterStream/oxFilters.h"

namespace OxComm {
namespace Protocols {

/// The root of every transport: a connection opened and closed with a
/// time-out (milliseconds), and two filter lists run over every message read
/// or written. The lists are set before the transport is shared between
/// threads; they are not locked. Transport operations report failure by
/// returning false and throw nothing.
class Protocol {
public:
  virtual ~Protocol();

  /// Opens the connection, waiting about `timeoutMs` at most; true when it is
  /// open on return.
  virtual bool connect(long long timeoutMs) = 0;
  /// Closes the connection; true when it is closed on return.
  virtual bool disconnect(long long timeoutMs) = 0;
  virtual bool isConnected() const = 0;

  /// Keep copies of `filters`.
  virtual void setReadFilters(Ox::OxFilters const& filters);
  virtual void setWriteFilters(Ox::OxFilters const& filters);

  /// Run the read (write) list over `in` into `out`. False, with `out` as it
  /// was, when the list is empty ("no read filters defined") or a step fails;
  /// a read list that inflates past the filter stream's output cap fails.
  virtual bool applyReadFilters(std::string const& in, std::string& out) const;
  virtual bool applyWriteFilters(std::string const& in, std::string& out) const;

protected:
  Protocol() = default;

  Ox::OxFilters m_readFilters;
  Ox::OxFilters m_writeFilters;
  Ox::OxFilterStream m_filterStream;
};

}  // namespace Protocols
}  // namespace OxComm

#endif
