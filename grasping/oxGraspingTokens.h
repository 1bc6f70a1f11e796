#ifndef OX_GRASPING_OXGRASPINGTOKENS_H
#define OX_GRASPING_OXGRASPINGTOKENS_H

#include "xml/oxToken.h"

/// Token constants of the grasping library; its element names share the
/// control namespace.
namespace OxGrasping {

inline std::string const OxGraspingNamespace = OxXml::OxNamespaceBase + "ct#";

inline OxToken const OxManipulatorGraspingModuleToken = OxGraspingNamespace + "manipulatorGraspingModule";

}  // namespace OxGrasping

#endif
