#ifndef OX_CONVERTSIMULATION_OXCONVERTSIMTOKENS_H
#define OX_CONVERTSIMULATION_OXCONVERTSIMTOKENS_H

#include "xml/oxToken.h"

/// Element-name constants of the simulation loading library; its documents
/// live in the simulation namespace.
namespace OxConvertSim {

inline std::string const OxConvertSimNamespace = OxXml::OxNamespaceBase + "sm#";

inline OxToken const OxSimulationExpanderToken = OxConvertSimNamespace + "simulationExpander";
inline OxToken const OxSimulationAllLoaderToken = OxConvertSimNamespace + "simulationAllLoader";

}  // namespace OxConvertSim

#endif
