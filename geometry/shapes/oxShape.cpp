#include "geometry/shapes/oxShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxExtentExpressionBaseBinary.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSurfaceRevision.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxSystemActiveCollisionState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlVectorType.h"
#include "xml/oxXmlWriter.h"

double const OxShape::m_theCollisionTolerance = 1.0e-4;

namespace {

/// Surface maps up to this size are searched by a scan of their names.
constexpr unsigned int kScannedSurfaces = 8;

std::string const theBoundingSurface = "Bounding";
std::string const theDefaultSurface = "default";

// Every bounding volume wears the same surfaces: built once, copied into each.
OxShape::SurfaceMap const& boundingSurfaces() {
  static OxShape::SurfaceMap const theSurfaces = [] {
    OxShape::SurfaceMap surfaces;
    surfaces.add(theBoundingSurface, OxDataMap::boundingColor());
    return surfaces;
  }();
  return theSurfaces;
}

// A new contact: no velocities yet, sticking anew, no penetration history.
void startContact(OxShapeProximityData& record) {
  record.setVelocityPrimaryObject1(OxGeneralMotion::nullObject());
  record.setVelocityPrimaryObject2(OxGeneralMotion::nullObject());
  record.setFrictionMode(OxShapeProximityData::OxStickingAnew);
  record.resetPenetrationPointBuffers();
}

}  // namespace

OxShape::OxShape()
    : m_detailLevel(3u),
      m_shapeSurfaceProperty(std::string()),
      m_shapeIdentifier(std::string()),
      m_deformable(false),
      m_canDeform(false),
      m_useAABB(false),
      m_bypassDynamics(false) {}

OxShape::OxShape(OxShape const& other)
    : OxBaseExpressionTreeElement(other),
      m_surfaces(other.m_surfaces),
      m_detailLevel(other.m_detailLevel),
      m_shapeSurfaceProperty(other.m_shapeSurfaceProperty),
      m_shapeIdentifier(other.m_shapeIdentifier),
      m_deformable(other.m_deformable),
      m_canDeform(other.m_canDeform),
      m_useAABB(other.m_useAABB),
      m_bypassDynamics(other.m_bypassDynamics),
      m_statedSystem(other.m_statedSystem),
      m_bvhLevel(other.m_bvhLevel),
      m_proximityDatabaseIndex(other.m_proximityDatabaseIndex),
      m_supportPointID(other.m_supportPointID),
      m_cachedMesh(other.m_cachedMesh),
      m_cachedCapsule(other.m_cachedCapsule) {
  copyChainFrom(other);
}

OxShape::~OxShape() {
  deleteChain();
  for (OxShape* chain : m_retiredChains) delete chain;
}

OxShape& OxShape::operator=(OxShape const& other) {
  if (this == &other) return *this;
  // Everything is copied before the old chain goes: the source may lie in it.
  OxShape* lower = cloneChainOf(other);
  OxBaseExpressionTreeElement::operator=(other);
  m_surfaces = other.m_surfaces;
  m_detailLevel = other.m_detailLevel;
  m_shapeSurfaceProperty = other.m_shapeSurfaceProperty;
  m_shapeIdentifier = other.m_shapeIdentifier;
  m_deformable = other.m_deformable;
  m_canDeform = other.m_canDeform;
  m_useAABB = other.m_useAABB;
  m_bypassDynamics = other.m_bypassDynamics;
  m_cachedMesh = other.m_cachedMesh;
  m_cachedCapsule = other.m_cachedCapsule;
  m_statedSystem = other.m_statedSystem;
  m_proximityDatabaseIndex = other.m_proximityDatabaseIndex;
  m_supportPointID = other.m_supportPointID;
  bool fromOwnChain = false;
  for (OxShape const* shape = m_lowerFidelity; shape; shape = shape->m_lowerFidelity) {
    fromOwnChain = fromOwnChain || shape == &other;
  }
  if (fromOwnChain) {
    // The assignments of the derived kinds still read the source after this
    // one: its chain lives on until this shape goes.
    m_lowerFidelity->m_higherFidelity = nullptr;
    m_retiredChains.push_back(m_lowerFidelity);
    m_lowerFidelity = nullptr;
  } else {
    deleteChain();
  }
  m_higherFidelity = nullptr;
  m_lowerFidelity = lower;
  if (lower) lower->m_higherFidelity = this;
  return *this;
}

OxShape* OxShape::cloneOf(OxShape const* shape) {
  if (!shape) return nullptr;
  OxXmlObject* copy = shape->clone();
  OxShape* typed = dynamic_cast<OxShape*>(copy);
  if (!typed) delete copy;
  return typed;
}

OxShape* OxShape::cloneChainOf(OxShape const& other) { return cloneOf(other.m_lowerFidelity); }

void OxShape::copyChainFrom(OxShape const& other) {
  m_lowerFidelity = cloneChainOf(other);
  if (m_lowerFidelity) m_lowerFidelity->m_higherFidelity = this;
}

void OxShape::deleteChain() {
  delete m_lowerFidelity;
  m_lowerFidelity = nullptr;
}

bool OxShape::operator==(OxShape const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) && m_detailLevel == other.m_detailLevel &&
         m_surfaces == other.m_surfaces && m_shapeSurfaceProperty == other.m_shapeSurfaceProperty &&
         m_shapeIdentifier == other.m_shapeIdentifier && m_deformable == other.m_deformable &&
         m_canDeform == other.m_canDeform && m_useAABB == other.m_useAABB &&
         m_bypassDynamics == other.m_bypassDynamics;
}

void OxShape::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  registerComponent(OxGeom::OxSurfacesToken, &m_surfaces);
  registerComponent(OxGeom::OxDetailLevelToken, &m_detailLevel);
  registerComponent(OxGeom::OxShapeSurfacePropertyToken, &m_shapeSurfaceProperty);
  registerComponent(OxGeom::OxShapeIdentifierToken, &m_shapeIdentifier);
  registerComponent(OxGeom::OxDeformableToken, &m_deformable);
  registerComponent(OxGeom::OxCanDeformToken, &m_canDeform);
  registerComponent(OxGeom::OxUseAABBToken, &m_useAABB);
  registerComponent(OxGeom::OxBypassDynamicsToken, &m_bypassDynamics);
}

bool OxShape::xmlInit() { return OxBaseExpressionTreeElement::xmlInit(); }

bool OxShape::read(OxXmlReader& reader) {
  m_nestedReadFailed = false;
  // Reading may replace the surfaces of a shape already in use.
  OxSurfaceRevision::advance();
  bool const result = OxBaseExpressionTreeElement::read(reader) && !m_nestedReadFailed;
  if (m_detailLevel.value() <= maxDetailLevel()) return result;
  // A mesh quadruples with each level: a document must not ask for one
  // that cannot be built.
  Ox::Print::instance().write(4, "OxShape::read(): detail level %u above the highest, %u, near line %d\n",
                              m_detailLevel.value(), maxDetailLevel(), reader.lineCountOfFile());
  setDetailLevel(maxDetailLevel());
  return false;
}

bool OxShape::write(OxXmlWriter& writer) const {
  bool result = OxBaseExpressionTreeElement::write(writer);
  if (m_lowerFidelity) {
    writer.writeStartTag(m_lowerFidelity->token());
    result = m_lowerFidelity->write(writer) && result;
    writer.writeEndTag();
  }
  return result;
}

bool OxShape::writeSchema(OxXmlSchema& schema) const {
  bool result = OxBaseExpressionTreeElement::writeSchema(schema);
  if (container()) result = container()->writeSchema(schema) && result;
  return result;
}

void OxShape::setContainer(OxXmlBaseVariableCompoundType const* container) {
  OxBaseExpressionTreeElement::setContainer(container);
  if (m_lowerFidelity) m_lowerFidelity->setContainer(container);
}

bool OxShape::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  if (!container()) {
    Ox::Print::instance().write(4,
                                "OxShape::readValueFromSpecialToken(): Unable to read token: %s on line %d "
                                "due to NULL container pointer.\n",
                                token.localName().c_str(), reader.lineCountOfFile());
    return false;
  }
  unsigned int depth = 0;
  for (OxShape const* finer = m_higherFidelity; finer; finer = finer->m_higherFidelity) ++depth;
  if (depth >= maxChainReadDepth()) {
    // Each nested volume is read recursively: a hostile document must not
    // exhaust the stack.
    Ox::Print::instance().write(
        4, "OxShape::readValueFromSpecialToken(): bounding volumes nested deeper than %u on line %d\n",
        maxChainReadDepth(), reader.lineCountOfFile());
    m_nestedReadFailed = true;
    return false;
  }
  NestedReadGuard const guard;
  if (!guard.admitted()) {
    Ox::Print::instance().write(
        4, "OxShape::readValueFromSpecialToken(): shapes nested deeper than %u on line %d\n",
        maxChainReadDepth(), reader.lineCountOfFile());
    m_nestedReadFailed = true;
    return false;
  }
  // The element read replaces the chain; one of no shape, or refused by its
  // own read, replaces it with none.
  OxShape* lower = newShapeFromToken(token, reader);
  if (lower) {
    lower->setContainer(container());
    lower->m_higherFidelity = this;
    if (!lower->read(reader)) {
      delete lower;
      lower = nullptr;
      m_nestedReadFailed = true;
    }
  }
  deleteChain();
  m_lowerFidelity = lower;
  return true;
}

OxShape* OxShape::newShapeFromToken(OxToken const& token, OxXmlReader& reader) {
  OxXmlObject* object = container()->newObjectFromToken(token);
  auto* shape = dynamic_cast<OxShape*>(object);
  if (shape) return shape;
  // An unregistered name has been reported by the container.
  if (object)
    Ox::Print::instance().write(4, "OxShape::read(): \"%s\" is no shape, on line %d\n",
                                token.localName().c_str(), reader.lineCountOfFile());
  delete object;
  // The element's content belongs to no object: left unread it would be
  // taken for this shape's own members.
  reader.nextMatchingEndTag();
  m_nestedReadFailed = true;
  return nullptr;
}

namespace {

thread_local unsigned int theNestedReadDepth = 0;

}  // namespace

OxShape::NestedReadGuard::NestedReadGuard() { ++theNestedReadDepth; }

OxShape::NestedReadGuard::~NestedReadGuard() { --theNestedReadDepth; }

bool OxShape::NestedReadGuard::admitted() const { return theNestedReadDepth <= maxChainReadDepth(); }

OxShape* OxShape::readChildShape(OxToken const& token, OxXmlReader& reader, bool& refused) {
  refused = false;
  NestedReadGuard const guard;
  if (!guard.admitted()) {
    Ox::Print::instance().write(4, "OxShape::readChildShape(): shapes nested deeper than %u on line %d\n",
                                maxChainReadDepth(), reader.lineCountOfFile());
    m_nestedReadFailed = true;
    refused = true;
    return nullptr;
  }
  OxShape* shape = newShapeFromToken(token, reader);
  if (!shape) return nullptr;
  shape->setContainer(container());
  if (!shape->read(reader)) {
    delete shape;
    m_nestedReadFailed = true;
    return nullptr;
  }
  return shape;
}

// Defaults that go through the shape's mesh or its GJK engine. A kind
// without its own mesh support reports the missing operation.

OxVector OxShape::computeSupportPoint(OxVector const& direction) const {
  // A deformed shape is no longer described by its own parameters.
  if (deformable()) {
    if (OxBasePhysicalExtent const* mesh = physicalExtent()) return mesh->supportPoint(direction);
  }
  return supportPoint(direction);
}

OxVector OxShape::supportPoint(OxVector const& direction) const {
  OxBasePhysicalExtent const* mesh = physicalExtent();
  if (!mesh) {
    Ox::Print::instance().write(4, "OxShape::supportPoint(): the shape has no mesh\n");
    return OxVector::zeroVector();
  }
  return mesh->supportPoint(direction);
}

void OxShape::transformBy(OxCoordinateSystemTransformation const& xf) {
  if (m_lowerFidelity) m_lowerFidelity->transformBy(xf);
}

double OxShape::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                           OxShapeProximityDescriptor const& descriptor,
                           OxSystemShapeProximityState& state) const {
  double distance = failedDistance();
  if (!gjkDistanceQuery(other, descriptor.key1(), descriptor.key2(), xf, true, state, distance)) {
    Ox::Print::instance().write(4, "OxShape::distanceTo-->GJK Failed\n");
    return failedDistance();
  }
  return distance;
}

double OxShape::distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                           OxShapeProximityDescriptor const& descriptor,
                                           OxSystemShapeProximityState& state, OxVector& witness1,
                                           OxVector& witness2) const {
  double distance = failedDistance();
  if (!gjkDistanceAndWitnessPointsQuery(other, descriptor.key1(), descriptor.key2(), xf, true, state,
                                        distance, witness1, witness2)) {
    Ox::Print::instance().write(4, "OxShape::distanceAndWitnessPointsTo-->GJK Failed\n");
    return failedDistance();
  }
  return distance;
}

bool OxShape::contactAfterFailedDistance(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                         double tolerance, char const* caller) const {
  auto gjkKind = [](OxShape const& s) {
    return s.isConvex() && s.type() < OxUnionType && s.type() != OxHalfSpaceType &&
           s.type() != OxGridMeshType;
  };
  if (gjkKind(*this) && gjkKind(other)) {
    // The failed query may have started from a stale warm start; a cold one
    // takes another path through the shapes.
    OxVector witness1, witness2;
    double d = failedDistance();
    if (m_gjk.distance(*this, other, OxCoordinateSystemTransformation::identity(), xf, false, witness1,
                       witness2, d, nullptr))
      return d <= tolerance;
    // Distances within the engine's tolerance count as contact.
    if (m_gjk.lowerBound() > std::max(tolerance, m_gjk.tolerance())) return false;
    if (d <= tolerance) return true;
  }
  Ox::Print::instance().write(4, "%s-->distance query failed: the pair counts as colliding\n", caller);
  return true;
}

bool OxShape::meets(double d, OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    char const* caller) const {
  if (d < failedDistance()) return d <= 0.0;
  return contactAfterFailedDistance(other, xf, 0.0, caller);
}

bool OxShape::distanceQuery(OxShape const& other, OxLinkStateCacheKey const& linkKey1,
                            OxLinkStateCacheKey const& linkKey2, OxCoordinateSystemTransformation const& xf,
                            bool const& computePenetration, OxSystemShapeProximityState& state,
                            double& distance, ShapeKeyPairList* collisionPairs,
                            std::vector<bool>* pairFlags) const {
  OxVector witness1;
  OxVector witness2;
  return distanceAndWitnessPointsQuery(other, linkKey1, linkKey2, xf, computePenetration, state, true,
                                       distance, witness1, witness2, collisionPairs, pairFlags);
}

bool OxShape::coldConvexDistance(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                 bool computePenetration, double& distance, OxVector& witness1,
                                 OxVector& witness2) const {
  return m_gjk.distance(*this, other, OxCoordinateSystemTransformation::identity(), xf, computePenetration,
                        witness1, witness2, distance, nullptr);
}

bool OxShape::gjkDistanceQuery(OxShape const& other, OxShapeStateCacheKey const& key1,
                               OxShapeStateCacheKey const& key2, OxCoordinateSystemTransformation const& xf,
                               bool const& computePenetration, OxSystemShapeProximityState& state,
                               double& distance) const {
  OxVector witness1;
  OxVector witness2;
  return gjkDistanceAndWitnessPointsQuery(other, key1, key2, xf, computePenetration, state, distance,
                                          witness1, witness2);
}

bool OxShape::gjkDistanceAndWitnessPointsQuery(OxShape const& other, OxShapeStateCacheKey const& key1,
                                               OxShapeStateCacheKey const& key2,
                                               OxCoordinateSystemTransformation const& xf,
                                               bool const& computePenetration,
                                               OxSystemShapeProximityState& state, double& distance,
                                               OxVector& witness1, OxVector& witness2) const {
  if (!state.isInitialized()) {
    Ox::Print::instance().write(4, "OxShape::gjkDistanceQuery-->proximity database not initialized\n");
    return false;
  }
  // One search serves the validity test, the warm start, the stores and the
  // contact: the measurement does not touch the database.
  OxShapeProximityData* const record = state.getData(key1, key2);
  std::uint64_t const now = state.updateTime();
  if (record && record->updateTime() == now) {
    distance = record->distance();
    state.getWitnessPoints(key1, key2, witness1, witness2);
    return true;
  }
  OxVector proximityVector =
      record ? record->proximityVector() : OxSystemShapeProximityState::m_theNullShapeData.proximityVector();
  double found = 0.0;
  OxVector point1;
  OxVector point2;
  if (!m_gjk.distance(*this, other, OxCoordinateSystemTransformation::identity(), xf, computePenetration,
                      point1, point2, found, &proximityVector)) {
    return false;
  }
  distance = found;
  witness1 = point1;
  witness2 = point2;
  if (!record) {
    if (distance <= 0.0) Ox::Print::instance().write(4, "OxStatedSystem::gjkDistanceQuery-->null pointer");
    return true;
  }
  bool const wasColliding = record->collisionOccurred();
  record->setDistance(distance);
  record->setDistanceUpdateTime(now);
  record->setProximityVector(proximityVector);
  state.setWitnessPointsOf(*record, key1, key2, witness1, witness2);
  if (distance <= 0.0) {
    OxSystemShapeProximityState::handOut(*record, key1, key2);
    if (!wasColliding) startContact(*record);
    record->insertPenetrationPointShape1Primary(witness1);
    record->insertPenetrationPointShape2Primary(witness2);
  }
  return true;
}

bool OxShape::distanceAndWitnessPointsQuery(
    OxShape const& other, OxLinkStateCacheKey const& linkKey1, OxLinkStateCacheKey const& linkKey2,
    OxCoordinateSystemTransformation const& xf, bool const& computePenetration,
    OxSystemShapeProximityState& state, bool distanceOnly, double& distance, OxVector& witness1,
    OxVector& witness2, ShapeKeyPairList* collisionPairs, std::vector<bool>* pairFlags) const {
  OxShapeStateCacheKey key1(linkKey1);
  key1.setShapeID(proximityDatabaseIndex());
  OxShapeStateCacheKey key2(linkKey2);
  key2.setShapeID(other.proximityDatabaseIndex());

  if (other.type() >= OxUnionType) {
    // An expression partner is taken apart operand by operand; its
    // operands share its frame.
    auto const* expression = dynamic_cast<OxExtentExpressionBaseBinary const*>(&other);
    if (!expression) {
      Ox::Print::instance().write(
          4, "OxShape::distanceAndWitnessPointsQuery-->expression partner of type %u has no operands\n",
          other.type());
      return false;
    }
    return expression->partnerQuery(*this, linkKey1, linkKey2, xf, computePenetration, state, distanceOnly,
                                    distance, witness1, witness2, collisionPairs, pairFlags);
  }
  if (!state.isInitialized()) {
    Ox::Print::instance().write(
        4, "OxShape::distanceAndWitnessPointsQuery-->proximity database not initialized\n");
    return false;
  }

  bool ok = false;
  // A half space measures any mesh by its vertices: GJK would run on the
  // huge box that stands in for it.
  bool const meshPair = (type() <= OxTriangleMeshType || other.type() <= OxTriangleMeshType) &&
                        type() != OxHalfSpaceType && other.type() != OxHalfSpaceType;
  // On the primitive path one search serves the validity test, the served
  // values, the store and the penetration.
  std::uint64_t const layout = state.layoutGeneration();
  OxShapeProximityData* measured = meshPair ? nullptr : state.getData(key1, key2);
  if (meshPair) {
    // A separated mesh pair measured in this generation is served from its
    // record: with or without penetration the distance is the same. A
    // contact is measured again, since the penetration flag changes it.
    if (state.isDistanceValid(key1, key2) && state.getDistance(key1, key2) > 0.0 &&
        (distanceOnly || state.areWitnessPointsValid(key1, key2))) {
      distance = state.getDistance(key1, key2);
      if (!distanceOnly) state.getWitnessPoints(key1, key2, witness1, witness2);
      state.setCollisionOccured(key1, key2, false);
      return true;
    }
    if ((isConvex() && other.isConvex()) || bypassDynamics() || other.bypassDynamics()) {
      ok = distanceOnly ? gjkDistanceQuery(other, key1, key2, xf, computePenetration, state, distance)
                        : gjkDistanceAndWitnessPointsQuery(other, key1, key2, xf, computePenetration, state,
                                                           distance, witness1, witness2);
    } else if (useAABB() || other.useAABB()) {
      OxShapeProximityData* record = state.getProximityData(key1, key2);
      if (!record) {
        Ox::Print::instance().write(4, "OxStatedSystem::gjkDistanceQuery-->null pointer");
        return false;
      }
      ok = computePenetrationDistanceAndNearestPointsByAABBProcessor(other, xf, *record, witness1, witness2,
                                                                     distance);
    } else {
      // No distance can be given for the pair: a made-up 0 would read as
      // contact.
      Ox::Print::instance().write(
          4,
          "OxShape::distanceAndWitnessPointsQuery-->Non-convex distance query requires AABB "
          "which is not activated\n");
      return false;
    }
    // A failed query is not taken for contact.
    if (!ok) return false;
  } else if (measured && measured->distanceUpdateTime() == state.updateTime() &&
             (distanceOnly || measured->witnessPointsUpdateTime() == state.updateTime())) {
    distance = measured->distance();
    if (!distanceOnly) state.getWitnessPoints(key1, key2, witness1, witness2);
    ok = true;
  } else {
    double found = failedDistance();
    OxVector point1 = witness1;
    OxVector point2 = witness2;
    if (type() < other.type()) {
      OxShapeProximityDescriptor const descriptor(key2, key1);
      OxCoordinateSystemTransformation const inverse = xf.inverse();
      found = distanceOnly
                  ? other.distanceTo(*this, inverse, descriptor, state)
                  : other.distanceAndWitnessPointsTo(*this, inverse, descriptor, state, point2, point1);
    } else {
      OxShapeProximityDescriptor const descriptor(key1, key2);
      found = distanceOnly ? distanceTo(other, xf, descriptor, state)
                           : distanceAndWitnessPointsTo(other, xf, descriptor, state, point1, point2);
    }
    // The hooks have no success flag: they report failure by the failed
    // distance, which is neither a result nor stored.
    if (found >= failedDistance()) return false;
    distance = found;
    // A pair without its record (a database of no system, or keys it was
    // not sized for) is measured all the same; only its cache is skipped.
    // The record found before the measurement serves the distance and the
    // collision flag, unless the measurement laid the database out anew.
    if (state.layoutGeneration() != layout) measured = state.getData(key1, key2);
    bool stored = measured != nullptr;
    if (measured) {
      measured->setDistance(distance);
      measured->setDistanceUpdateTime(state.updateTime());
    }
    if (!distanceOnly) {
      witness1 = point1;
      witness2 = point2;
      stored = state.setWitnessPoints(key1, key2, witness1, witness2) && stored;
    }
    if (!stored && !state.isInitialized()) {
      Ox::Print::instance().write(4,
                                  "OxShape::distanceAndWitnessPointsQuery-->proximity database not "
                                  "initialized or sytem has changed\n");
    }
    ok = true;
  }

  if (distance > 0.0) {
    if (measured)
      measured->setCollisionOccurred(false);
    else
      state.setCollisionOccured(key1, key2, false);
    return ok;
  }
  if (!collisionPairs) return ok;
  bool const bypass = bypassDynamics() || other.bypassDynamics();
  // On the primitive path the record in hand is the pair's current one.
  if (!bypass && !(meshPair ? computePenetrationInformation(other, key1, key2, xf, state, distance)
                            : penetrationInto(measured, other, key1, key2, xf, state, distance))) {
    Ox::Print::instance().write(4, "OxShape::distanceQuery-->gjkQuery2 Failed\n");
    ok = false;
  }
  bool const flag = other.type() > type();
  if (distance < 0.0 || (distance == 0.0 && bypass)) {
    collisionPairs->push_back(std::make_pair(key1, key2));
    if (pairFlags) pairFlags->push_back(flag);
  }
  if (distance == 0.0 && bypass) state.setCollisionOccured(key1, key2, true);
  return ok;
}

bool OxShape::computePenetrationInformation(OxShape const& other, OxShapeStateCacheKey const& key1,
                                            OxShapeStateCacheKey const& key2,
                                            OxCoordinateSystemTransformation const& xf,
                                            OxSystemShapeProximityState& state, double& distance) const {
  return penetrationInto(state.getData(key1, key2), other, key1, key2, xf, state, distance);
}

bool OxShape::penetrationInto(OxShapeProximityData* record, OxShape const& other,
                              OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2,
                              OxCoordinateSystemTransformation const& xf, OxSystemShapeProximityState& state,
                              double& distance) const {
  if (!state.isInitialized()) {
    Ox::Print::instance().write(4, "OxShape::gjkDistanceQuery-->proximity database not initialized\n");
    return false;
  }
  // One search serves the validity test, the distance of a current record
  // and the computation. A current record keeps its sense, as the test and
  // the distance's reading leave it; any other is handed out in the sense of
  // the key order, as getProximityData() does (manipulator 1's index below
  // manipulator 2's).
  if (record && record->updateTime() == state.updateTime()) {
    distance = record->distance();
    return true;
  }
  // Without the pair's record a penetration could be neither stored nor told
  // apart from the distance it would replace.
  if (!record) return false;
  record->setProximitySense(key1.manipID() < key2.manipID());
  OxVector proximityVector = record->proximityVector();
  OxVector point1;
  OxVector point2;
  bool const aabb = useAABB() || other.useAABB();
  double found = distance;
  bool ok = false;
  if (aabb) {
    ok = computePenetrationDistanceAndNearestPointsByAABBProcessor(other, xf, *record, point1, point2, found);
  } else if (bypassDynamics() || other.bypassDynamics()) {
    found = 0.0;
    ok = true;
  } else if (type() < other.type()) {
    // The shape of the higher type holds the pair's closed forms, as for the
    // distance. Its proximity vector runs the other way, in its own frame.
    OxCoordinateSystemTransformation const inverse = xf.inverse();
    OxVector reversed = -(inverse.orientation() * proximityVector);
    ok = other.computePenetrationDistanceAndSupportPoints(*this, inverse, point2, point1, found, reversed);
    proximityVector = -(xf.orientation() * reversed);
  } else {
    ok = computePenetrationDistanceAndSupportPoints(other, xf, point1, point2, found, proximityVector);
  }
  // A penetration that could not be computed is a failure: nothing is
  // stored and the caller's distance stays as the distance query found it.
  if (!ok) return false;
  if (aabb && m_aabbEngine.isTooFarAway()) record->setCollisionOccurred(false);
  distance = found;
  bool const wasColliding = record->collisionOccurred();
  record->setDistance(distance);
  record->setDistanceUpdateTime(state.updateTime());
  record->setProximityVector(proximityVector);
  if (distance <= 0.0) {
    record->setCollisionOccurred(true);
    if (!wasColliding) startContact(*record);
    record->insertPenetrationPointShape1Primary(point1);
    record->insertPenetrationPointShape2Primary(point2);
    record->setFirstCollisionOccurred(!wasColliding);
  }
  return true;
}

bool OxShape::computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                         OxCoordinateSystemTransformation const& xf,
                                                         OxVector& point1, OxVector& point2, double& distance,
                                                         OxVector& proximityVector) const {
  return m_gjk.distance(*this, other, OxCoordinateSystemTransformation::identity(), xf, true, point1, point2,
                        distance, &proximityVector);
}

bool OxShape::computePenetrationDistanceAndNearestPointsByAABBProcessor(
    OxShape const& other, OxCoordinateSystemTransformation const& xf, OxShapeProximityData& record,
    OxVector& witness1, OxVector& witness2, double& distance) const {
  // The search state of the pair lives in the measured shape's engine; this
  // shape's engine measures its tool tip.
  OxAABBCollisionDetection& keeper = other.m_aabbEngine;
  OxAABBCollisionDetection::ClosestType closest = OxAABBCollisionDetection::OxClosestUnknown;
  OxAABBCollisionDetection::Pair pair;
  OxCoordinateSystemTransformation previous;
  bool status = false;
  if (keeper.firstCollisionCheck()) {
    Ox::Print::instance().write(4, "In First----------->\n");
    pair.first() = OxAABBCollisionDetection::m_TheNoIndex;
    pair.second() = OxAABBCollisionDetection::m_TheNoIndex;
    keeper.setNearestObjectPair(pair);
    keeper.setAABBCollisionStatus(false);
    keeper.setFirstCollisionCheck(false);
  } else {
    closest = static_cast<OxAABBCollisionDetection::ClosestType>(record.closestPoint2());
    previous = keeper.prevCoordSysTransform();
    pair = keeper.nearestObjectPair();
    status = keeper.aabbCollisionStatus();
  }
  OxVector nearest;
  bool const result =
      m_aabbEngine.distance(*this, other, xf, previous, witness1, closest, pair, status, distance, nearest);
  keeper.setNearestPointInB(nearest);
  witness2 = nearest;
  keeper.setCollisionPt(witness2);
  record.setClosestPoint2(static_cast<std::uint32_t>(closest));
  keeper.setPrevCoordSysTransform(xf);
  keeper.setNearestObjectPair(pair);
  keeper.setAABBCollisionStatus(status);
  return result;
}

bool OxShape::penetrationDistanceByAABBProcessor(OxShape const&, OxVector& point1, OxVector& point2,
                                                 double& distance) const {
  OxBasePhysicalExtent const* mesh = physicalExtent();
  unsigned const tip = mesh ? mesh->tipPointIndex().value() : OxAABBCollisionDetection::m_TheNoIndex;
  if (mesh && tip < mesh->points().size()) point1 = mesh->points()[tip];
  point2 = m_aabbEngine.collisionPt();
  distance = m_aabbEngine.collisionDistance();
  return true;
}

bool OxShape::collisions(OxSystemActiveState& activeState, OxLinkStateCacheKey const& linkKey,
                         OxManipulatorSystem const& system, OxCollisionQueryOptions const& options,
                         double const& time, std::vector<OxShapeCollisionEvent>& events) const {
  OxShapeStateCacheKey key(linkKey);
  key.setShapeID(proximityDatabaseIndex());
  std::vector<OxShapeCollisionEvent> const& found =
      system.shapeCollisionState(activeState, time).collisions(key);
  switch (options.mode()) {
    case 0:
      events.insert(events.end(), found.begin(), found.end());
      break;
    case 1:
      if (found.empty()) {
        // A caller that asks for the deepest event always gets one.
        if (events.empty()) {
          events.emplace_back();
          events.back().setPenetrationDepth(0.0);
        }
        break;
      }
      for (OxShapeCollisionEvent const& event : found) {
        if (events.empty()) {
          events.push_back(event);
        } else if (std::fabs(event.penetrationDepth()) > std::fabs(events[0].penetrationDepth())) {
          events[0] = event;
        }
      }
      break;
    default:
      break;
  }
  return true;
}

bool OxShape::query(OxShapeQueryData& data, OxSystemActiveState& activeState, bool distanceOnly,
                    ShapeKeyPairList* collisionPairs) {
  return queryInDatabase(data, activeState.shapeProximityState(), distanceOnly, collisionPairs);
}

bool OxShape::queryInDatabase(OxShapeQueryData& data, OxSystemShapeProximityState& state, bool distanceOnly,
                              ShapeKeyPairList* collisionPairs) {
  OxShapeQueryDescriptor const& question = data.queryDescriptor();
  OxShape const* shape1 = question.shape1();
  OxShape const* shape2 = question.shape2();
  if (!shape1 || !shape2) {
    Ox::Print::instance().write(4, "OxShape::query-->Null shape pointer\n");
    return false;
  }
  while (shape1->lowerFidelityRepresentation()) shape1 = shape1->lowerFidelityRepresentation();
  while (shape2->lowerFidelityRepresentation()) shape2 = shape2->lowerFidelityRepresentation();
  if (collisionPairs) collisionPairs->clear();

  OxCoordinateSystemTransformation const& xf = question.xform();
  OxCoordinateSystemTransformation const inverse = xf.inverse();
  auto ask = [&](OxShape const* a, OxShape const* b, double& d, OxVector& w1, OxVector& w2) {
    if (a->type() < b->type()) {
      return b->distanceAndWitnessPointsQuery(*a, question.shape2LinkKey(), question.shape1LinkKey(), inverse,
                                              true, state, distanceOnly, d, w2, w1, collisionPairs, nullptr);
    }
    return a->distanceAndWitnessPointsQuery(*b, question.shape1LinkKey(), question.shape2LinkKey(), xf, true,
                                            state, distanceOnly, d, w1, w2, collisionPairs, nullptr);
  };

  OxShapeQueryResult& answer = data.queryResult();
  // The flag tells of this query only: a contact found by an earlier query
  // of the same data is not carried over.
  answer.setCollisionOccurred(false);
  double distance = answer.distance();
  OxVector witness1 = answer.witnessPoint1();
  OxVector witness2 = answer.witnessPoint2();
  bool ok = ask(shape1, shape2, distance, witness1, witness2);

  unsigned int const precision = question.distanceQueryPrecision();
  if (question.minimumDistance() > distance &&
      (shape1->bvhLevel() > precision || shape2->bvhLevel() > precision)) {
    while (shape1->higherFidelityRepresentation() && shape1->bvhLevel() != precision) {
      shape1 = shape1->higherFidelityRepresentation();
    }
    while (shape2->higherFidelityRepresentation() && shape2->bvhLevel() != precision) {
      shape2 = shape2->higherFidelityRepresentation();
    }
    double refined = distance;
    OxVector refined1 = witness1;
    OxVector refined2 = witness2;
    ok = ask(shape1, shape2, refined, refined1, refined2);
    if (ok) {
      distance = refined;
      if (!distanceOnly) {
        witness1 = refined1;
        witness2 = refined2;
      }
    }
  }

  // A failed query has no distance of its own to judge contact by.
  if (ok && distance <= 0.0) answer.setCollisionOccurred(true);
  answer.setDistance(distance);
  if (!distanceOnly) {
    answer.setWitnessPoint1(witness1);
    answer.setWitnessPoint2(witness2);
  }
  return ok;
}

// Fidelity chain.

OxShape const* OxShape::lowerFidelityRepresentation() const { return m_lowerFidelity; }

OxShape* OxShape::lowerFidelityRepresentation() { return m_lowerFidelity; }

OxShape const* OxShape::higherFidelityRepresentation() const { return m_higherFidelity; }

OxShape* OxShape::higherFidelityRepresentation() { return m_higherFidelity; }

OxShape const* OxShape::lowestFidelityNotToExceed(unsigned int n) const {
  OxShape const* shape = this;
  for (unsigned int step = 0; step < n && shape->m_lowerFidelity; ++step) shape = shape->m_lowerFidelity;
  return shape;
}

void OxShape::setLowerFidelityRepresentation(OxShape* shape) { m_lowerFidelity = shape; }

void OxShape::setHigherFidelityRepresentation(OxShape* shape) { m_higherFidelity = shape; }

OxShape* OxShape::coarsestRepresentation() {
  OxShape* shape = this;
  while (shape->m_lowerFidelity) shape = shape->m_lowerFidelity;
  return shape;
}

void OxShape::linkBoundingVolume(OxShape* volume) {
  volume->setSurfaceProperty(theBoundingSurface);
  volume->setSurfaces(boundingSurfaces());
  volume->setContainer(container());
  OxShape* coarsest = coarsestRepresentation();
  coarsest->setLowerFidelityRepresentation(volume);
  volume->setHigherFidelityRepresentation(coarsest);
}

namespace {

// The tessellation's vertices lie on the surface and its facets cut inside
// it. Every vertex is pushed out along its normal by the same amount, the
// least that lifts every facet plane onto the shape's support along the
// facet normal; for the sphere and the capsule that is the tessellation of a
// larger radius, which then encloses the shape.
bool wrapInTessellation(OxShape const& shape, OxPolyPhysicalExtent& volume) {
  auto const* own = dynamic_cast<OxPolyPhysicalExtent const*>(shape.physicalExtent());
  if (own == nullptr || own->points().size() == 0 || own->totalNumberOfFacets() == 0) return false;
  OxXmlVectorVector const& points = own->points();
  OxXmlVectorVector const& normals = own->normals();
  double push = 0.0;
  for (unsigned g = 0; g < own->numberOfGroups(); ++g) {
    for (unsigned f = 0; f < own->numberOfFacetsInGroup(g); ++f) {
      OxVector const n = own->getFacetPlane(g, f).normal().unitVector();
      unsigned const i = own->getFacetPointIndex(g, f, 0);
      unsigned const k = own->getFacetNormalIndex(g, f, 0);
      if (i >= points.size() || k >= normals.size()) return false;
      double const gap = n.dot(shape.supportPoint(n)) - n.dot(points[i]);
      double const rise = n.dot(normals[k].unitVector());
      if (!(rise > 1e-9)) return false;
      push = std::max(push, gap / rise);
    }
  }
  // Rounding of the planes must not leave the surface a hair outside.
  push = push * (1.0 + 1e-9) + 1e-12;
  OxXmlVectorVector moved(points);
  std::vector<bool> done(points.size(), false);
  for (unsigned g = 0; g < own->numberOfGroups(); ++g) {
    for (unsigned f = 0; f < own->numberOfFacetsInGroup(g); ++f) {
      for (unsigned c = 0; c < own->numberOfPointsInFacet(g, f); ++c) {
        unsigned const i = own->getFacetPointIndex(g, f, c);
        unsigned const k = own->getFacetNormalIndex(g, f, c);
        if (i >= points.size() || k >= normals.size()) return false;
        if (done[i]) continue;
        moved[i] = points[i] + normals[k].unitVector() * push;
        done[i] = true;
      }
    }
  }
  volume = *own;
  volume.setPoints(moved);
  // The volume's surfaces hold the bounding entry alone.
  volume.setPolygonSurface(theBoundingSurface);
  volume.setIsConvex(true);
  volume.init();
  return true;
}

}  // namespace

bool OxShape::addBoundingVolume(OxShapeValues const& kind) {
  OxShape* volume = nullptr;
  switch (kind) {
    case OxSphereType:
      volume = new OxSphere();
      break;
    case OxCapsuleType:
      volume = new OxCapsule();
      break;
    case OxTetrahedronType:
      volume = new OxTetrahedron();
      break;
    case OxBaseMeshType:
    case OxPolygonMeshType:
      volume = new OxPolyPhysicalExtent();
      break;
    // A box fits meshes only: around a primitive its fit fails and nothing
    // is linked.
    case OxBoxType:
      volume = new OxBox();
      break;
    // A cylinder fits spheres, meshes and cylinders, a cone only cones: the
    // other fits fail and link nothing.
    case OxCylinderType:
      volume = new OxCylinder();
      break;
    case OxConeType:
      volume = new OxCone();
      break;
    case OxTriangleMeshType:
    case OxEllipsoidType:
    case OxLozengeType:
    case OxHalfSpaceType:
      Ox::Print::instance().write(
          4, "OxShape::addBoundingVolume(): bounding volumes of kind %u are not available\n",
          static_cast<unsigned int>(kind));
      return false;
    default:
      return false;
  }
  // Fitted to this shape, not to the coarsest volume so far. A volume that
  // does not enclose the shape would pass pairs that touch it as separate.
  // A mesh fits only other meshes; a convex primitive is wrapped in its own
  // tessellation instead.
  bool const wrap = volume->type() <= OxTriangleMeshType && type() > OxTriangleMeshType && isConvex();
  if (!(wrap ? wrapInTessellation(*this, *static_cast<OxPolyPhysicalExtent*>(volume))
             : volume->fitFromShape(*this))) {
    delete volume;
    return false;
  }
  linkBoundingVolume(volume);
  // A mesh volume indexes what it was fitted to. A primitive builds its mesh
  // when one is first asked for: a model's links carry a volume each, and
  // their meshes are copied with every copy of the link.
  if (volume->type() <= OxTriangleMeshType) volume->physicalExtent()->init();
  return true;
}

void OxShape::addExplicitBoundingVolume(OxShape const& shape) {
  OxXmlObject* copy = shape.clone();
  OxShape* volume = dynamic_cast<OxShape*>(copy);
  if (!volume) {
    delete copy;
    return;
  }
  linkBoundingVolume(volume);
}

void OxShape::deleteBoundingVolumes() { deleteChain(); }

void OxShape::boundingVolumes(std::vector<OxShape const*>& list, unsigned int level) const {
  OxShape const* shape = m_lowerFidelity;
  for (unsigned int step = 1; step < level && shape; ++step) shape = shape->m_lowerFidelity;
  if (shape) list.push_back(shape);
}

void OxShape::mapBVHLevel(unsigned int& level) {
  setBVHLevel(level);
  ++level;
  if (m_lowerFidelity) m_lowerFidelity->mapBVHLevel(level);
}

void OxShape::setIndexAndBackPointer(unsigned int& next, OxManipulatorLink const* link,
                                     ShapeByIdentifierMap& byIdentifier, std::vector<OxShape*>& shapes) {
  m_proximityDatabaseIndex = next;
  ++next;
  byIdentifier[identifier()] = this;
  shapes.push_back(this);
  if (m_lowerFidelity) m_lowerFidelity->setIndexAndBackPointer(next, link, byIdentifier, shapes);
}

OxShape const* OxShape::firstCapsuleBelow() const {
  for (OxShape const* shape = m_lowerFidelity; shape; shape = shape->m_lowerFidelity) {
    if (shape->type() == OxCapsuleType) return shape;
  }
  return nullptr;
}

OxCapsule const* OxShape::capsuleBoundingVolume() const {
  if (OxShape const* capsule = firstCapsuleBelow()) return dynamic_cast<OxCapsule const*>(capsule);
  OxBasePhysicalExtent const* mesh = physicalExtent();
  if (!mesh) {
    Ox::Print::instance().write(4, "OxShape::capsuleBoundingVolume(): the shape has no mesh\n");
    return nullptr;
  }
  return mesh->capsuleBoundingVolume();
}

void OxShape::setCapsuleBoundingVolume(OxCapsule const& capsule) {
  OxCapsule* own = const_cast<OxCapsule*>(dynamic_cast<OxCapsule const*>(firstCapsuleBelow()));
  if (own) {
    own->setLineSegment(capsule.lineSegment());
    own->setRadius(capsule.radius());
    return;
  }
  OxBasePhysicalExtent* mesh = physicalExtent();
  if (!mesh) {
    Ox::Print::instance().write(4, "OxShape::setCapsuleBoundingVolume(): the shape has no mesh\n");
    return;
  }
  mesh->setCapsuleBoundingVolume(capsule);
}

void OxShape::axisAlignedBoundingBoxInPrimary(OxAxisAlignedBoundingBox& box) const {
  OxBasePhysicalExtent const* mesh = physicalExtent();
  OxCapsule const* capsule = mesh ? mesh->capsuleBoundingVolume() : nullptr;
  if (!capsule) {
    Ox::Print::instance().write(
        4, "OxShape::axisAlignedBoundingBoxInPrimary(): the shape has no mesh capsule\n");
    return;
  }
  box.resize(*capsule);
}

void OxShape::capsuleBoundingVolumeVectorInPrimary(OxXmlVectorType<OxCapsule>& capsules,
                                                   std::vector<unsigned int>& ids) const {
  OxBasePhysicalExtent const* mesh = physicalExtent();
  OxCapsule const* capsule = mesh ? mesh->capsuleBoundingVolume() : nullptr;
  if (!capsule) {
    Ox::Print::instance().write(
        4, "OxShape::capsuleBoundingVolumeVectorInPrimary(): the shape has no mesh capsule\n");
    return;
  }
  capsules.pushBack(*capsule);
  ids.push_back(proximityDatabaseIndex());
}

// Mesh operations.

bool OxShape::normalOfIntersection(OxLineSegment const& segment, OxCoordinateSystemTransformation const& xf,
                                   OxVector& normal) const {
  OxBasePhysicalExtent const* mesh = cachedMesh();
  if (!mesh || mesh->numberOfGroups() == 0) return false;
  OxLineSegment placed(segment);
  placed.transformBy(xf);
  for (unsigned int g = 0; g < mesh->numberOfGroups(); ++g) {
    for (unsigned int f = 0; f < mesh->numberOfFacetsInGroup(g); ++f) {
      if (!mesh->checkFacetIntersect(g, f, placed)) continue;
      // A normal is a direction: it turns with the frame, it is not moved.
      OxCoordinateSystemTransformation const back(xf.inverse().orientation());
      normal = back * mesh->getFacetPlane(g, f).normal();
      return true;
    }
  }
  return false;
}

namespace {

/// The points of a subdivision by position, so that a midpoint finds the
/// point it coincides with without a search through the whole list.
class PointIndex {
public:
  explicit PointIndex(OxXmlVectorVector const& points) : m_points(points) {
    for (unsigned int k = 0; k < points.size(); ++k) add(k);
  }

  /// Records the point at `index`; points that are not finite never match.
  void add(unsigned int index) {
    OxVector const& p = m_points[index];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    m_cells[key(cell(p.x), cell(p.y), cell(p.z))].push_back(index);
  }

  /// The highest index of a point equal to `m` within `tolerance`, or
  /// `notFound`: the same answer as searching the list from the back.
  unsigned int find(OxVector const& m, double tolerance, unsigned int notFound) const {
    if (!std::isfinite(m.x) || !std::isfinite(m.y) || !std::isfinite(m.z)) return notFound;
    unsigned int found = notFound;
    std::int64_t const x0 = cell(m.x - tolerance), x1 = cell(m.x + tolerance);
    std::int64_t const y0 = cell(m.y - tolerance), y1 = cell(m.y + tolerance);
    std::int64_t const z0 = cell(m.z - tolerance), z1 = cell(m.z + tolerance);
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t z = z0; z <= z1; ++z) {
          auto const bucket = m_cells.find(key(x, y, z));
          if (bucket == m_cells.end()) continue;
          for (auto k = bucket->second.rbegin(); k != bucket->second.rend(); ++k) {
            if (found != notFound && *k <= found) break;
            if (m_points[*k].approxEq(m, tolerance)) {
              found = *k;
              break;
            }
          }
        }
    return found;
  }

private:
  // Far larger than the tolerance, so that a point's neighbourhood spans at
  // most two cells along each axis; far coordinates share the outermost cell.
  static std::int64_t cell(double coordinate) {
    double const c = std::floor(coordinate / 1e-6);
    return static_cast<std::int64_t>(std::clamp(c, -1e15, 1e15));
  }

  static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
  }

  OxXmlVectorVector const& m_points;
  std::unordered_map<std::uint64_t, std::vector<unsigned int>> m_cells;
};

/// Splits `face` depth times; new midpoints are unit vectors, and one that
/// coincides with a point already listed re-uses it.
void subdivideFace(OxXmlVectorVector& points, PointIndex& index, OxXmlVectorType<OxPolygonWithKey>& polygons,
                   unsigned int const* face, int depth) {
  if (depth > 0) {
    unsigned int middle[3];
    for (unsigned int i = 0; i < 3; ++i) {
      OxVector const m = (points[face[i]] + points[face[(i + 1) % 3]]).unitVector();
      unsigned int const found = index.find(m, 1e-12, points.size());
      if (found == points.size()) {
        points.vectorContainer().push_back(m);
        index.add(found);
      }
      middle[i] = found;
    }
    unsigned int const faces[4][3] = {{face[0], middle[0], middle[2]},
                                      {face[1], middle[0], middle[1]},
                                      {face[2], middle[1], middle[2]},
                                      {middle[0], middle[1], middle[2]}};
    for (unsigned int const* next : faces) subdivideFace(points, index, polygons, next, depth - 1);
    return;
  }
  OxVector const& p0 = points[face[0]];
  OxVector const& p1 = points[face[1]];
  OxVector const& p2 = points[face[2]];
  OxVector const n = (p0 - p2).cross(p1 - p2);
  OxPolygonWithKey polygon;
  polygon.addPointIndex(face[0]);
  // Facets face away from the origin.
  if (n.dot(p0 + p1 + p2) > 0.0) {
    polygon.addPointIndex(face[1]);
    polygon.addPointIndex(face[2]);
  } else {
    polygon.addPointIndex(face[2]);
    polygon.addPointIndex(face[1]);
  }
  polygons.pushBack(polygon);
}

}  // namespace

void OxShape::subdivide(OxXmlVectorVector& points, OxXmlVectorType<OxPolygonWithKey>& polygons,
                        unsigned int const* face, int depth) const {
  PointIndex index(points);
  subdivideFace(points, index, polygons, face, depth);
}

namespace {

/// The unit sphere of one subdivision depth: its points (each its own
/// normal) and outward facets with their normal indices, no surface key.
struct UnitIcosphere {
  OxXmlVectorVector points;
  OxXmlVectorType<OxPolygonWithKey> polygons;
};

std::unique_ptr<UnitIcosphere const> buildUnitIcosphere(unsigned int depth) {
  double const a = 0.5257311121191336;
  double const b = 0.8506508083520399;
  OxVector const corners[12] = {OxVector(-a, 0, b), OxVector(a, 0, b),   OxVector(-a, 0, -b),
                                OxVector(a, 0, -b), OxVector(0, b, a),   OxVector(0, b, -a),
                                OxVector(0, -b, a), OxVector(0, -b, -a), OxVector(b, a, 0),
                                OxVector(-b, a, 0), OxVector(b, -a, 0),  OxVector(-b, -a, 0)};
  unsigned int const faces[20][3] = {{0, 4, 1},  {0, 9, 4},  {9, 5, 4},  {4, 5, 8},  {4, 8, 1},
                                     {8, 10, 1}, {8, 3, 10}, {5, 3, 8},  {5, 2, 3},  {2, 7, 3},
                                     {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6}, {0, 1, 6},
                                     {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},  {7, 2, 11}};
  auto sphere = std::make_unique<UnitIcosphere>();
  for (OxVector const& corner : corners) sphere->points.vectorContainer().push_back(corner);
  PointIndex index(sphere->points);
  for (unsigned int const* face : faces)
    subdivideFace(sphere->points, index, sphere->polygons, face, static_cast<int>(depth));
  for (unsigned int i = 0; i < sphere->polygons.size(); ++i) {
    OxPolygonWithKey& polygon = sphere->polygons[i];
    polygon.clearNormalIndices();
    for (unsigned int k = 0; k < polygon.numPoints(); ++k) polygon.addNormalIndex(polygon.pointIndex(k));
  }
  return sphere;
}

/// Every sphere and ellipsoid of one detail level starts from the same unit
/// sphere: it is subdivided once a process. Kept until exit, as meshes may
/// be built while other statics go.
UnitIcosphere const& unitIcosphere(unsigned int depth) {
  static std::mutex mutex;
  static auto* spheres = new std::map<unsigned int, std::unique_ptr<UnitIcosphere const>>;
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<UnitIcosphere const>& sphere = (*spheres)[depth];
  if (!sphere) sphere = buildUnitIcosphere(depth);
  return *sphere;
}

}  // namespace

void OxShape::icosahedron(OxBasePhysicalExtent& mesh, double radius, OxVector centre,
                          unsigned int depth) const {
  UnitIcosphere const& unit = unitIcosphere(depth);
  OxXmlVectorType<OxPolygonWithKey> polygons(unit.polygons);
  for (unsigned int i = 0; i < polygons.size(); ++i) polygons[i].setSurfaceKey(surfaceProperty());
  OxXmlVectorVector points(unit.points);
  for (OxVector& p : points.vectorContainer()) p = p * radius + centre;
  mesh.setPoints(points);
  mesh.setSurfaces(surfaces());
  mesh.setIsConvex(true);
  if (auto* polygonMesh = dynamic_cast<OxPolyPhysicalExtent*>(&mesh))
    polygonMesh->setNormalsAndPolygons(unit.points, polygons);
}

unsigned int OxShape::supportPointID() const {
  OxBasePhysicalExtent const* mesh = physicalExtent();
  return mesh ? mesh->supportPointID() : m_supportPointID;
}

void OxShape::setSupportPointID(unsigned int id) { m_supportPointID = id; }

unsigned int OxShape::nearPointID(OxShapeProximityData const& data) const {
  if (useAABB()) return m_aabbEngine.nearPointID(*this, data);
  OxBasePhysicalExtent const* mesh = physicalExtent();
  if (!mesh) {
    Ox::Print::instance().write(4, "OxShape::nearPointID(): the shape has no mesh\n");
    return 0xFFFFFFFFu;
  }
  return mesh->tipPointIndex().value();
}

// Members.

bool OxShape::canDeform() const { return m_canDeform.value(); }

void OxShape::setCanDeform(bool const& canDeform) { m_canDeform = canDeform; }

std::string const& OxShape::surfaceProperty() const { return m_shapeSurfaceProperty.value(); }

void OxShape::setSurfaceProperty(std::string const& name) {
  m_shapeSurfaceProperty = name;
  OxSurfaceRevision::advance();
  // A primitive's mesh is built with the surface name and map it has then.
  discardCachedMesh();
}

unsigned int OxShape::detailLevel() const { return m_detailLevel.value(); }

void OxShape::setDetailLevel(unsigned int level) {
  if (level > maxDetailLevel()) {
    Ox::Print::instance().write(4, "OxShape::setDetailLevel(): detail level %u above the highest, %u\n",
                                level, maxDetailLevel());
    level = maxDetailLevel();
  }
  m_detailLevel = level;
  // The mesh is built at the detail level.
  discardCachedMesh();
}

unsigned int OxShape::proximityDatabaseIndex() const { return m_proximityDatabaseIndex; }

std::string const& OxShape::identifier() const { return m_shapeIdentifier.value(); }

void OxShape::setIdentifier(std::string const& identifier) { m_shapeIdentifier = identifier; }

void OxShape::setBVHLevel(unsigned int const& level) { m_bvhLevel = level; }

unsigned int OxShape::bvhLevel() const { return m_bvhLevel; }

OxShape::SurfaceMap const& OxShape::surfaces() const {
  // Asking must not change the shape: equality and writing see what it holds.
  if (m_surfaces.size() == 0) {
    static SurfaceMap const defaults = [] {
      SurfaceMap map;
      map.add(theDefaultSurface, OxDataMap::defaultManipColor());
      return map;
    }();
    return defaults;
  }
  return m_surfaces;
}

OxShape::SurfaceMap& OxShape::surfaces() {
  // The caller may change the surfaces through the reference, and a
  // primitive's mesh is built with the map it has then.
  OxSurfaceRevision::advance();
  discardCachedMesh();
  return m_surfaces;
}

void OxShape::setSurfaces(SurfaceMap const& surfaces) {
  m_surfaces = surfaces;
  OxSurfaceRevision::advance();
  discardCachedMesh();
}

std::string const& OxShape::impactedSurface(unsigned int const&) const { return surfaceProperty(); }

bool OxShape::lookup(std::string const& name, OxDataMap const*& properties) const {
  SurfaceMap const& map = OxShape::surfaces();
  // This runs per link pair and step. The map's own search builds an XML
  // key from the name; a shape's few surfaces are compared by name in key
  // order instead.
  if (map.size() > kScannedSurfaces) {
    properties = map.lookupPointer(name);
    return properties != nullptr;
  }
  properties = nullptr;
  for (auto const& entry : map.mapContainer()) {
    int const order = entry.first.value().compare(name);
    if (order == 0) properties = &entry.second;
    if (order >= 0) break;
  }
  return properties != nullptr;
}

bool OxShape::setSurfaceProperties(std::string const& name, OxDataMap const& properties) {
  // The shown default becomes the shape's own entry.
  if (!static_cast<OxShape const&>(*this).OxShape::surfaces().lookupPointer(name)) return false;
  m_surfaces.add(name, properties);
  OxSurfaceRevision::advance();
  discardCachedMesh();
  return true;
}

void OxShape::setStatedSystem(OxStatedSystem const* system) { m_statedSystem = system; }

std::vector<OxShape const*> const& OxShape::children() const {
  m_children.clear();
  collectChildPointers(m_children);
  return m_children;
}

void OxShape::collectChildPointers(std::vector<OxShape const*>&) const {}

unsigned int OxShape::numberOfShapes() const { return 1; }

bool OxShape::useAABB() const { return m_useAABB.value(); }

void OxShape::setUseAABB(bool const& use) { m_useAABB = use; }

bool OxShape::deformable() const { return m_deformable.value(); }

void OxShape::setDeformable(bool const& deformable) { m_deformable = deformable; }

bool OxShape::bypassDynamics() const { return m_bypassDynamics.value(); }

void OxShape::setBypassDynamics(bool const& bypass) { m_bypassDynamics = bypass; }
