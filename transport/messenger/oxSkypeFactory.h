#ifndef OX_TRANSPORT_MESSENGER_OXSKYPEFACTORY_H
#define OX_TRANSPORT_MESSENGER_OXSKYPEFACTORY_H

namespace OxComm {
namespace Transports {

class SkypeImplBase;

/// Makes the messenger session for this platform.
class SkypeFactory {
public:
  /// A new X11 session, owned (and deleted) by the caller.
  static SkypeImplBase* create();
};

}  // namespace Transports
}  // namespace OxComm

#endif
