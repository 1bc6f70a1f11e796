#include "transport/messenger/oxSkypeFactory.h"

#include "transport/messenger/oxSkypeX11Impl.h"

namespace OxComm {
namespace Transports {

SkypeImplBase* SkypeFactory::create() { return new SkypeX11Impl(); }

}  // namespace Transports
}  // namespace OxComm
