#include "transport/protocols/oxProtocol.h"

#include "foundCore/oxPrint.h"

namespace OxComm {
namespace Protocols {

Protocol::~Protocol() = default;

void Protocol::setReadFilters(Ox::OxFilters const& filters) { m_readFilters = filters; }

void Protocol::setWriteFilters(Ox::OxFilters const& filters) { m_writeFilters = filters; }

bool Protocol::applyReadFilters(std::string const& in, std::string& out) const {
  if (m_readFilters.empty()) {
    Ox::Print::instance().write(5, "no read filters defined\n");
    return false;
  }
  return m_filterStream.filterInput(m_readFilters, in, out);
}

bool Protocol::applyWriteFilters(std::string const& in, std::string& out) const {
  if (m_writeFilters.empty()) {
    Ox::Print::instance().write(5, "no write filters defined\n");
    return false;
  }
  return m_filterStream.filterInput(m_writeFilters, in, out);
}

}  // namespace Protocols
}  // namespace OxComm
