#ifndef OX_VIEWERCORE_NETWORK_OXCOMMPROTOCOL_H
#define OX_VIEWERCORE_NETWORK_OXCOMMPROTOCOL_H

namespace OxComm {

/// The transport protocols a viewer can ask for; only TCP and SKYPE connect.
enum PROTOCOL : int { TCP = 0, UDP = 1, SKYPE = 2 };

}  // namespace OxComm

#endif
