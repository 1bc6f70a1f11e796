#ifndef OX_VIEWERCORE_NETWORK_OXVIEWERCOMMANDS_H
#define OX_VIEWERCORE_NETWORK_OXVIEWERCOMMANDS_H

#include <string>

#include "xml/oxToken.h"

namespace OxViewer {

/// The root element of a viewer command: the simulation namespace followed
/// by the command word ("TERMINATE", "PROP_RESULT", ...).
OxToken commandToken(std::string const& word);

}  // namespace OxViewer

#endif
