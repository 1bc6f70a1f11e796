/*
 * Turns one contact between two shapes into the data a deformation step needs, then restores,
 * marks or dents the meshes. open() checks the keys, finds the working copies, measures the gap
 * and splits it by stiffness; its Opening is then handed on, for example to restoreOrDentB(),
 * which fetches the meshes through meshes() and ends in restore() or markAndDent(). The functions
 * keep no contact state of their own: results go into the caller's deformation states, active
 * state and output arguments, and the function-local statics are constants built on first use.
 */
#include "simulation/deformation/oxDeformationContact.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"

namespace OxDeformationContact {

namespace {
// The value -2 held in a 32-bit unsigned link ID.
unsigned int const theBaseLink = 0xFFFFFFFEu;
}

DeformationStates& ownDeformationStates(OxStatedSystem& statedSystem) {
  // This call has to come before the reference is taken, since a reference obtained earlier could
  // still name the states shared with other holders.
  statedSystem.aboutToModifyDeformationState();
  return statedSystem.deformationStates();
}

// deformableShape(), originalShape() and link() index the states by manipulator ID without a check
// of their own, so this must have returned true before they are called. With two states, IDs 0 and
// 1 pass and 2 fails.
bool manipulatorsInRange(OxDeformationProcessorInput const& input, DeformationStates const& states) {
  return input.shapeKeyA().manipID() < states.size() && input.shapeKeyB().manipID() < states.size();
}

OxShape* deformableShape(DeformationStates& states, OxShapeStateCacheKey const& key) {
  return states[key.manipID()].getDeformableShape(key.linkID(), key.shapeID());
}

OxShape const* originalShape(DeformationStates const& states, OxShapeStateCacheKey const& key) {
  return states[key.manipID()].getOriginalShape(key.linkID(), key.shapeID());
}

bool firstCollision(OxSystemActiveState& activeState, OxShapeStateCacheKey const& a,
                    OxShapeStateCacheKey const& b) {
  // The pair is looked up in the order (a, b) only.
  OxShapeProximityData const* data = activeState.shapeProximityState().getProximityData(a, b);
  return data != nullptr && data->firstCollisionOccurred();
}

OxManipulatorLink const* link(DeformationStates const& states, OxShapeStateCacheKey const& key) {
  OxDeformationState::LinkVector const& entries = states[key.manipID()].deformableManipulatorLinkVector();
  // An empty vector has to leave here, because size() - 1 below would wrap around to a huge index.
  if (entries.size() == 0) return nullptr;
  unsigned int const l = key.linkID();
  // With 7 entries the base link maps to entry 6 and link 3 to entry 3, while link 7 is out of
  // range and gives null.
  unsigned int const i = l == theBaseLink ? entries.size() - 1 : l;
  return i < entries.size() ? entries[i].pLink() : nullptr;
}

bool lookupSurface(OxManipulatorLink const* link, unsigned int shapeIndex, unsigned int vertexIndex,
                   std::string const& material, OxDataMap const* fallback, OxDataMap const*& map) {
  map = nullptr;
  if (link != nullptr) {
    std::string name = material;
    if (OxShape const* shape = link->shapeByIndex(shapeIndex)) {
      // The shape's surface name replaces the material for the link's lookup below as well; the
      // passed material is used only when the link has no shape at this index.
      name = shape->impactedSurface(vertexIndex);
      if (shape->lookup(name, map)) return true;
    }
    if (link->lookup(name, map)) return true;
  }
  // Assigning the fallback even when it is null overwrites whatever a failed lookup may have left
  // in the map pointer.
  map = fallback;
  return map != nullptr;
}

OxDataMap const& defaultSurfaceMap() {
  // Built by the first call and kept until the program ends, so callers may hold pointers to it as
  // a fallback.
  static OxDataMap const theMap = [] {
    OxDataMap map;
    struct Entry {
      char const* key;
      double value;
    };
    for (Entry const& e : {Entry{"oxAmbientRed", 0.5},   Entry{"oxAmbientGreen", 0.1},
                           Entry{"oxAmbientBlue", 0.1},  Entry{"oxAmbientAlpha", 1.0},
                           Entry{"oxDiffuseRed", 0.7},   Entry{"oxDiffuseGreen", 0.2},
                           Entry{"oxDiffuseBlue", 0.2},  Entry{"oxDiffuseAlpha", 1.0},
                           Entry{"oxSpecularRed", 0.9},  Entry{"oxSpecularGreen", 0.9},
                           Entry{"oxSpecularBlue", 0.9}, Entry{"oxSpecularAlpha", 1.0},
                           Entry{"oxEmissionRed", 0.0},  Entry{"oxEmissionGreen", 0.0},
                           Entry{"oxEmissionBlue", 0.0}, Entry{"oxEmissionAlpha", 1.0},
                           Entry{"oxShininess", 10.0},   Entry{"oxSurfaceTensionSpringConstant", 800.0}})
      map.add(e.key, e.value);
    return map;
  }();
  return theMap;
}

double stiffness(OxDataMap const* map) {
  // Keys built once: the surface-tension key is too long for the string's
  // own buffer, and this runs for every contact.
  static OxDataMap::Key const theSurfaceTension(OxManip::OxSurfaceTensionSpringConstantToken);
  static OxDataMap::Key const theSpring(std::string("springConstant"));
  double k = 1.0;
  // The second lookup runs only when the first one misses, and its result can be ignored because k
  // already holds the default of 1. The default surface map therefore gives 800.
  if (map != nullptr && !map->lookup(theSurfaceTension, k)) map->lookup(theSpring, k);
  return k;
}

void splitGap(double dist, double kA, double kB, bool deformA, bool deformB, char const* owner, double& sA,
              double& sB) {
  if (deformA && deformB) {
    double const sum = kA + kB;
    // A NaN sum fails the first test and an infinite one the second, so only an ordinary ratio is
    // taken here. Each share uses the other body's constant: for a gap of 0.004 with kA = 800 and
    // kB = 200, sA is 0.0008 and sB is 0.0032.
    if (sum > 0.0 && std::isfinite(sum)) {
      sA = dist * kB / sum;
      sB = dist * kA / sum;
      return;
    }
    bool const infiniteA = std::isinf(kA);
    bool const infiniteB = std::isinf(kB);
    // Written as a negated comparison so that a NaN sum, such as the one from opposite infinities,
    // also lands here. Two positive infinities have a positive sum and need the second test.
    if (!(sum > 0.0) || (infiniteA && infiniteB)) {
      // No ratio (NaN included): neither body is the stiffer one.
      Ox::Print::instance().write(4,
                                  infiniteA && infiniteB
                                      ? "%s::process(): spring constants %g and %g are both infinite, "
                                        "the bodies share the gap equally\n"
                                      : "%s::process(): spring constants %g and %g have no positive sum, "
                                        "the bodies share the gap equally\n",
                                  owner, kA, kB);
      sA = sB = 0.5 * dist;
    } else if (infiniteA || infiniteB) {
      // The limit of the ratio: the infinitely stiff body yields nothing.
      sA = infiniteA ? 0.0 : dist;
      sB = infiniteA ? dist : 0.0;
    } else {
      // Finite constants whose sum overflows: the same ratio of their halves.
      double const half = 0.5 * kA + 0.5 * kB;
      // For 1.5e308 and 1e308 the plain sum exceeds the range of a double, but the halves add up
      // to 1.25e308, so A takes 0.4 of the gap and B 0.6.
      sA = dist * (0.5 * kB) / half;
      sB = dist * (0.5 * kA) / half;
    }
  } else if (deformA) {
    // With a single deformable body the stiffnesses play no part: that body closes the whole gap.
    sA = dist;
    sB = 0.0;
  } else {
    sA = 0.0;
    sB = deformB ? dist : 0.0;
  }
}

Next open(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState, DeformationStates& states,
          char const* owner, OxDataMap const* fallback, Opening& out) {
  // Must stay first, as the lookups below index the states with these manipulator IDs.
  if (!manipulatorsInRange(input, states)) return Next::Fail;
  OxShapeStateCacheKey const& keyA = input.shapeKeyA();
  OxShapeStateCacheKey const& keyB = input.shapeKeyB();
  out.defA = deformableShape(states, keyA);
  out.defB = deformableShape(states, keyB);
  // Filled in before the early return, so the caller can read it even when neither body can
  // deform.
  out.firstCollision = firstCollision(activeState, keyA, keyB);
  if (out.defA == nullptr && out.defB == nullptr) return Next::Done;
  out.qB = input.transBToA() * input.pointB();
  out.dA = out.qB - input.pointA();
  out.dist = out.dA.mag();
  OxDataMap const* mapA = nullptr;
  OxDataMap const* mapB = nullptr;
  // Both bodies need a surface map, including one that cannot deform. "metal" only matters for a
  // link that has no shape at the index.
  if (!lookupSurface(link(states, keyA), keyA.shapeID(), input.pointIndexA(), "metal", fallback, mapA) ||
      !lookupSurface(link(states, keyB), keyB.shapeID(), input.pointIndexB(), "metal", fallback, mapB))
    return Next::Fail;
  out.sA = out.sB = 0.0;
  // A restore goes ahead of the tiny-gap test, because the vertices must return to rest even when
  // the two points coincide. Its shares stay 0.
  if (input.resetDeformation()) return Next::Deform;
  if (out.dist < theTinyGap) return Next::Done;
  splitGap(out.dist, stiffness(mapA), stiffness(mapB), out.defA != nullptr, out.defB != nullptr, owner, out.sA,
           out.sB);
  return Next::Deform;
}

bool meshes(OxShape* deformable, OxShape const* original, OxShapeStateCacheKey const& key,
            OxSystemActiveState& activeState, OxBasePhysicalExtent*& deformed,
            OxBasePhysicalExtent const*& rest) {
  deformed = nullptr;
  rest = nullptr;
  if (deformable == nullptr) return false;
  deformed = deformable->physicalExtent();
  rest = original != nullptr ? original->physicalExtent() : nullptr;
  // Recorded even if one of the meshes is null, so callers still have to test both pointers after
  // a true result.
  activeState.setModifiedShapeKey(key);
  return true;
}

void restore(OxBasePhysicalExtent& deformed, OxBasePhysicalExtent const& rest, bool clearMarking) {
  deformed.setPoints(rest.points());
  deformed.initModifiedFacetIndices();
  if (clearMarking) deformed.geometryOverwriteDescriptor().init();
}

bool markTexture(OxBasePhysicalExtent& deformed, OxBasePhysicalExtent const& rest, bool cross,
                 bool firstCollision, unsigned int vertex, OxVector const& own, OxVector const& other,
                 OxColor const& color, double thickness) {
  // A mesh of another kind yields false, which makes markAndDent() stop before it moves any
  // vertex.
  auto* tri = dynamic_cast<OxTriPhysicalExtent*>(&deformed);
  if (tri == nullptr) return false;
  return cross ? tri->markingOnCollisionPoint(firstCollision, vertex, own, other, rest.points(), color, thickness)
               : tri->markingOnCollision(firstCollision, vertex, own, other, rest.points(), color, thickness);
}

bool markAndDent(OxBasePhysicalExtent& deformed, OxBasePhysicalExtent const& rest, bool mark, bool cross,
                 bool firstCollision, unsigned int vertex, OxVector const& own, OxVector const& other,
                 double radius, OxVector const& displacement, OxColor const& color, double thickness) {
  // A marking that returns false ends the step without a dent, which includes the first step of a
  // new line, where only the start is recorded.
  if (mark && !markTexture(deformed, rest, cross, firstCollision, vertex, own, other, color, thickness))
    return false;
  return deformed.deformInRadius(vertex, other, radius, displacement, rest.points(), mark);
}

bool restoreOrDentB(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
                    DeformationStates& states, Opening const& opening, bool mark, bool cross, double radius,
                    OxColor const& color, double thickness) {
  OxShapeStateCacheKey const& keyB = input.shapeKeyB();
  OxBasePhysicalExtent* eB = nullptr;
  OxBasePhysicalExtent const* oB = nullptr;
  // meshes() has to run first, since it sets the two pointers that the rest of the condition
  // tests.
  if (!meshes(opening.defB, originalShape(states, keyB), keyB, activeState, eB, oB) || !eB || !oB) return true;
  // Leaves before the division by the gap below, which may be zero on a restore.
  if (input.resetDeformation()) {
    restore(*eB, *oB, true);
    return true;
  }
  // The transform takes B's frame to A's, so its inverse brings A's point to B's mesh.
  OxVector const pA = input.transBToA().inverse() * input.pointA();
  OxVector const dB = pA - input.pointB();
  // The quotient scales the vector from B's point to A's down to B's share: with sB = 0.0032 and a
  // gap of 0.004 the factor is 0.8. It relies on open() having returned Deform, which outside a
  // restore rules out a gap below theTinyGap.
  return markAndDent(*eB, *oB, mark, cross, opening.firstCollision, input.pointIndexB(), input.pointB(), pA, radius,
                     dB * (opening.sB / opening.dist), color, thickness);
}

}  // namespace OxDeformationContact
