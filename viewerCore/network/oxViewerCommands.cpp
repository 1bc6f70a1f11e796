/*
 * Builds a command's root token by prefixing the simulation namespace.
 */
#include "viewerCore/network/oxViewerCommands.h"

#include "simulation/oxSimTokens.h"

OxToken OxViewer::commandToken(std::string const& word) { return OxToken(OxSim::OxSimNamespace + word); }
