/*
 * Finds the processor of a material pair through two nested map lookups, first in the order asked
 * and then reversed, so a pair entered both ways yields the entry for the order asked.
 */
#include "simulation/deformation/oxDeformationMaterialMap.h"

namespace OxDeformationMaterials {

namespace {

OxBaseDeformationProcessor const* entry(OxDeformationMaterialMap const& map, std::string const& a,
                                        std::string const& b) {
  OxDeformationProcessorInnerMap const* inner = map.lookupPointer(OxXmlBasicType<std::string>(a));
  if (inner == nullptr) return nullptr;
  OxDeformationProcessorContainer const* container = inner->lookupPointer(OxXmlBasicType<std::string>(b));
  // A container without a processor counts as a miss, so the reversed order is still tried.
  return container != nullptr ? container->topElement() : nullptr;
}

}  // namespace

OxBaseDeformationProcessor const& lookup(OxDeformationMaterialMap const& map, std::string const& a,
                                         std::string const& b, OxBaseDeformationProcessor const& fallback) {
  if (OxBaseDeformationProcessor const* p = entry(map, a, b)) return *p;
  if (OxBaseDeformationProcessor const* p = entry(map, b, a)) return *p;
  return fallback;
}

}  // namespace OxDeformationMaterials
