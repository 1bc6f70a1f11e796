#ifndef OX_SIMULATION_DEFORMATION_OXDEFORMATIONMATERIALMAP_H
#define OX_SIMULATION_DEFORMATION_OXDEFORMATIONMATERIALMAP_H

#include <string>

#include "simulation/deformation/oxDeformationProcessorContainer.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlMapType.h"

/// The deformation processors of pairs of surface materials: material a to
/// material b to the container of the pair's processor. A pair is unordered:
/// it may be entered under either material.
typedef OxXmlMapType<OxXmlBasicType<std::string>, OxDeformationProcessorContainer> OxDeformationProcessorInnerMap;
typedef OxXmlMapType<OxXmlBasicType<std::string>, OxDeformationProcessorInnerMap> OxDeformationMaterialMap;

namespace OxDeformationMaterials {

/// The processor of the pair (a, b): the entry under a then b, failing that
/// the one under b then a; `fallback` when neither holds a container with
/// a processor.
OxBaseDeformationProcessor const& lookup(OxDeformationMaterialMap const& map, std::string const& a,
                                         std::string const& b, OxBaseDeformationProcessor const& fallback);

}  // namespace OxDeformationMaterials

#endif
