#include "transport/protocols/oxSkypeT.h"

namespace OxComm {
namespace Protocols {

// Tcp and Udp are virtual bases: the most-derived class gives their values,
// these are not used.
SkypeT::SkypeT(std::string const& userId, std::string const& appName)
    : Tcp(std::string(), 0), Udp(0), m_userId(userId), m_appName(appName) {}

SkypeT::~SkypeT() = default;

}  // namespace Protocols
}  // namespace OxComm
