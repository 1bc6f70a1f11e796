/*
 * Turns one contact between two links into repulsion and friction wrenches and books them in the
 * system state. process() checks the contact, estimates a contact region per body, computes the
 * repulsion and then the friction, which needs the normal force the repulsion yields. The sums are
 * added to the external forces and also recorded as collision events and force descriptions. Stick
 * or slide is remembered between steps in the proximity record of the shape pair. The const
 * methods write to work space kept in members, so calls on one object must not overlap.
 */
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"

#include <cmath>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxVectorLength.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxContactMaterials.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxContactTwist.h"
#include "manipulator/actuators/oxDissipativeForceInput.h"
#include "manipulator/actuators/oxDissipativeForceOutput.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/stated/oxSystemActiveCollisionState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// impactedSurfaceType() returns this by reference, so it has to be an object that outlives the
// call and not a temporary.
std::string const OxMassSpringCollisionForceProcessor::m_theDefualtMaterialType = "metal";

namespace {

// Key objects made once: a contact looks up six surface values per step, and
// each text key would be copied into a key object first.
OxDataMap::Key const& springConstantKey() {
  // Built on the first call and kept, so the returned reference stays valid and does not depend on
  // the order in which static objects are initialised.
  static OxDataMap::Key const key(std::string("oxSurfaceTensionSpringConstant"));
  return key;
}
OxDataMap::Key const& springExponentKey() {
  static OxDataMap::Key const key(std::string("oxSurfaceTensionSpringExponent"));
  return key;
}
OxDataMap::Key const& damperConstantKey() {
  static OxDataMap::Key const key(std::string("oxSurfaceTensionDamperConstant"));
  return key;
}
// Marks the base of a manipulator, which is not an entry in the link list. The range checks below
// therefore have to let it through explicitly.
unsigned int const OxBaseLinkIndex = OxManipulatorExternalForce::m_theBaseIndex;

// A link without a manipulator counts as belonging to manipulator 0.
unsigned int manipulatorIndexOf(OxManipulatorLink const& link) {
  OxIndividualManipulator const* manipulator = link.manipulator();
  return manipulator ? manipulator->manipulatorIndex() : 0u;
}

// The result points into the state's vector, so it holds only while that vector is not resized. An
// index past the end gives null, which the callers test.
OxManipulatorActiveState* activeStateOf(OxSystemActiveState& state, unsigned int manipulator) {
  auto& states = state.manipulatorActiveStateVector();
  return manipulator < states.size() ? &states[manipulator] : nullptr;
}

// With six link forces the indices 0 to 5 pass, and so does the base index, which lies outside
// that count.
bool hasForceEntry(OxManipulatorExternalForce const& forces, unsigned int link) {
  return link == OxBaseLinkIndex || link < forces.linkForces().size();
}

// The same test for the force descriptions. process() needs both, since it writes to both
// containers and their sizes are separate.
bool hasDescription(OxManipulatorActiveForceState const& forces, unsigned int link) {
  return link == OxBaseLinkIndex || link < forces.size();
}

/// The value under key in map, else the fallback.
double surfaceValue(OxDataMap const* map, OxDataMap::Key const& key, double fallback) {
  // The result of lookup() is not tested: value starts as the fallback and keeps it when the
  // lookup writes nothing.
  double value = fallback;
  if (map) map->lookup(key, value);
  return value;
}

/// The stick starts afresh at this step's contact points and frames.
void restartStick(OxShapeProximityData& data, OxCoordinateSystemTransformation const& T_1,
                  OxCoordinateSystemTransformation const& T_2) {
  // Points and frames are replaced together, because a stick is measured from one moment and a mix
  // of old and new entries would show a displacement that did not happen.
  data.setStaticStartCollisionPointInPrimary1(data.collisionPointPrimaryObject1());
  data.setStaticStartCollisionPointInPrimary2(data.collisionPointPrimaryObject2());
  data.setStaticStartPrimaryFrame1InSystem(T_1);
  data.setStaticStartPrimaryFrame2InSystem(T_2);
}

/// Adds a contact to a link's external force description: the forces sum,
/// the application point is the mean of the contacts' points weighted by
/// their force magnitudes. `description` is work space, assigned rather than
/// built afresh: a new description would build and tear down its cached
/// segment, which assignment leaves alone.
void addToDescription(OxManipulatorActiveForceState& forces, unsigned int link, OxGeneralForce const& W,
                      OxVector const& point, OxExternalForceDescription& description) {
  // Only the linear part counts as weight. A contact that passes on a pure moment does not shift
  // the application point.
  double const weight = OxVectorLength::of(W.linear());
  OxExternalForceDescription const& current = forces.externalForceDescription(link);
  if (current.valid()) {
    description = current;
    description.setExternalLinkForce(description.externalLinkForce() + W);
    // For example, a point at x = 0 with weight 10 and a new contact at x = 4 with weight 30 give
    // a total of 40 and a new point at x = (0 * 10 + 4 * 30) / 40 = 3.
    double const total = description.applicationWeight() + weight;
    // Contacts that carry no force yet keep the point of the first one.
    if (total > 0.0)
      description.setForceApplicationPoint(
          (description.forceApplicationPoint() * description.applicationWeight() + point * weight) / total);
    // Stored after the point has been computed, because the mean above still needs the old weight.
    description.setApplicationWeight(total);
  } else {
    // The first contact on the link sets the values outright, as the work space may still hold
    // those of another link.
    description.setExternalLinkForce(W);
    description.setForceApplicationPoint(point);
    description.setApplicationWeight(weight);
    // From now on a further contact on this link takes the summing branch above.
    description.setValid(true);
  }
  forces.setExternalForceDescription(link, description);
}

// A shape without a physical extent yields a default vector instead of a point.
OxVector extentPoint(OxShape const& shape, unsigned int index) {
  OxBasePhysicalExtent const* extent = shape.physicalExtent();
  return extent ? extent->point(index) : OxVector();
}

}  // namespace

// Only the settings are copied. The work space stays out, since m_scratch can point into the
// source object and a copied pointer would tie the new object to it.
OxMassSpringCollisionForceProcessor::OxMassSpringCollisionForceProcessor(
    OxMassSpringCollisionForceProcessor const& other)
    : OxBaseCollisionForceProcessor(other),
      m_useFriction(other.m_useFriction),
      m_torsionalFactor(other.m_torsionalFactor),
      m_defaultSpringConstant(other.m_defaultSpringConstant),
      m_defaultDamperConstant(other.m_defaultDamperConstant),
      m_defaultSpringExponent(other.m_defaultSpringExponent) {}

OxMassSpringCollisionForceProcessor& OxMassSpringCollisionForceProcessor::operator=(
    OxMassSpringCollisionForceProcessor const& other) {
  // As in the copy constructor, the work space is not taken over.
  if (this != &other) {
    OxBaseCollisionForceProcessor::operator=(other);
    m_useFriction.value() = other.m_useFriction.value();
    m_torsionalFactor.value() = other.m_torsionalFactor.value();
    m_defaultSpringConstant.value() = other.m_defaultSpringConstant.value();
    m_defaultDamperConstant.value() = other.m_defaultDamperConstant.value();
    m_defaultSpringExponent.value() = other.m_defaultSpringExponent.value();
  }
  return *this;
}

OxMassSpringCollisionForceProcessor::~OxMassSpringCollisionForceProcessor() = default;

// The work space does not count, so two processors with the same settings are equal whatever
// contacts they have handled.
bool OxMassSpringCollisionForceProcessor::operator==(OxMassSpringCollisionForceProcessor const& other) const {
  return OxBaseCollisionForceProcessor::operator==(other) &&
         m_useFriction.value() == other.m_useFriction.value() &&
         m_torsionalFactor.value() == other.m_torsionalFactor.value() &&
         m_defaultSpringConstant.value() == other.m_defaultSpringConstant.value() &&
         m_defaultDamperConstant.value() == other.m_defaultDamperConstant.value() &&
         m_defaultSpringExponent.value() == other.m_defaultSpringExponent.value();
}

OxXmlObject* OxMassSpringCollisionForceProcessor::clone() const {
  return new OxMassSpringCollisionForceProcessor(*this);
}

OxXmlObject* OxMassSpringCollisionForceProcessor::newObject() const {
  return new OxMassSpringCollisionForceProcessor();
}

bool OxMassSpringCollisionForceProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxMassSpringCollisionForceProcessor const*>(other);
}

OxToken const& OxMassSpringCollisionForceProcessor::classToken() {
  return OxManip::OxMassSpringCollisionForceProcessorToken;
}

bool OxMassSpringCollisionForceProcessor::xmlInit() { return OxBaseCollisionForceProcessor::xmlInit(); }

bool OxMassSpringCollisionForceProcessor::read(OxXmlReader& reader) {
  return OxXmlCompoundType::read(reader);
}

bool OxMassSpringCollisionForceProcessor::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxMassSpringCollisionForceProcessor::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxMassSpringCollisionForceProcessor));
  // The base class registers its components first, and the five settings of this class follow.
  OxBaseCollisionForceProcessor::registerComponents();
  registerComponent(OxManip::OxUseFrictionToken, &m_useFriction);
  registerComponent(OxManip::OxTorsionalRepulsionContributionFactorToken, &m_torsionalFactor);
  registerComponent(OxManip::OxDefaultSpringConstantToken, &m_defaultSpringConstant);
  registerComponent(OxManip::OxDefaultDamperConstantToken, &m_defaultDamperConstant);
  registerComponent(OxManip::OxDefaultSpringExponentToken, &m_defaultSpringExponent);
}

OxMassSpringCollisionForceProcessor OxMassSpringCollisionForceProcessor::testObject() {
  OxMassSpringCollisionForceProcessor processor;
  // Gives the sample a friction law, without which computeFrictionForce() returns at once.
  processor.setDissipativeForceProcessor(OxDissipativeForceProcessor::testObject());
  return processor;
}

// Checks three things: the XML round trip, the equality of a copy, and calculatePrincipalMoments()
// against known results.
bool OxMassSpringCollisionForceProcessor::selfTest() const {
  OxMassSpringCollisionForceProcessor const a;
  bool result = OxXml::roundTripSelfTest(a, "OxMassSpringCollisionForceProcessor.xml", classToken(),
                                         OxXml::OxRoundTripChecks::Full);
  OxMassSpringCollisionForceProcessor const d(a);
  struct Case {
    double p, q, r, m1, m2, x, y;
  };
  // p, q and r stand for the symmetric matrix with p and q on the diagonal and r beside it. m1 is
  // the larger principal value and (x, y) its unit direction. The last row has trace 13 and
  // determinant 36, hence the values 9 and 4, with the direction (2, 1) divided by the root of 5.
  // The second row has its larger value on the y axis.
  Case const cases[] = {{2.0, 1.0, 0.0, 2.0, 1.0, 1.0, 0.0},
                        {1.0, 2.0, 0.0, 2.0, 1.0, 0.0, 1.0},
                        {8.0, 5.0, 2.0, 9.0, 4.0, 0.8944271909999159, 0.4472135954999579}};
  auto near = [](double value, double expected) { return std::fabs(value - expected) <= 1e-10; };
  for (unsigned int i = 0; i < 3; ++i) {
    Case const& c = cases[i];
    double x = 0.0, y = 0.0, m1 = 0.0, m2 = 0.0;
    a.calculatePrincipalMoments(c.p, c.q, c.r, x, y, m1, m2);
    // The earlier result is joined in at the end, so a failure in one case is kept through the
    // following ones.
    result = near(m1, c.m1) && near(m2, c.m2) && near(x, c.x) && near(y, c.y) && result;
    if (i < 2) {
      result = a == d && result;
    } else {
      // The decomposition must rebuild the matrix.
      result = near(m1 * x * x + m2 * y * y, c.p) && near(m1 * y * y + m2 * x * x, c.q) &&
               near((m1 - m2) * x * y, c.r) && result;
    }
  }
  return result;
}

std::string const& OxMassSpringCollisionForceProcessor::impactedSurfaceType(OxShape const* shape,
                                                                            unsigned int const& pointIndex) const {
  // Both branches are lasting strings, so callers can bind the result to a reference without a
  // copy.
  return shape ? shape->impactedSurface(pointIndex) : m_theDefualtMaterialType;
}

bool OxMassSpringCollisionForceProcessor::lookupSurfaceProperty(OxManipulatorLink const& link,
                                                                unsigned int const& shapeIndex,
                                                                unsigned int const&,
                                                                std::string const& surfaceType,
                                                                OxDataMap const*& out) const {
  // The shape is asked before the link, so an entry of the shape overrides the link's entry for
  // the same surface type. The point index plays no part in this lookup.
  OxShape const* shape = link.shapeByIndex(shapeIndex);
  if (shape && shape->lookup(surfaceType, out)) return true;
  return link.lookup(surfaceType, out);
}

// The two surfaces act as springs in series, so the pair is softer than either one: 3000 and 1000
// give 3000000 / 4000 = 750. A surface without a map or without an entry takes part with the
// default constant.
double OxMassSpringCollisionForceProcessor::getSpringConstant(OxDataMap const*& map_1,
                                                              OxDataMap const*& map_2) const {
  double const k_1 = surfaceValue(map_1, springConstantKey(), defaultSpringConstant());
  double const k_2 = surfaceValue(map_2, springConstantKey(), defaultSpringConstant());
  return k_1 * k_2 / OxMath::nonZeroPos(k_1 + k_2);
}

double OxMassSpringCollisionForceProcessor::getDamperConstant(OxDataMap const*& map_1,
                                                              OxDataMap const*& map_2) const {
  double const c_1 = surfaceValue(map_1, damperConstantKey(), defaultDamperConstant());
  double const c_2 = surfaceValue(map_2, damperConstantKey(), defaultDamperConstant());
  // Two undamped surfaces give no damping, and the early return avoids dividing by their zero sum.
  // One undamped surface also gives zero through the product below: 0 * 50 / 50 = 0.
  if (c_1 + c_2 == 0.0) return 0.0;
  return c_1 * c_2 / OxMath::nonZeroPos(c_1 + c_2);
}

double OxMassSpringCollisionForceProcessor::getSpringExponent(OxDataMap const*& map_1,
                                                              OxDataMap const*& map_2) const {
  double const e_1 = surfaceValue(map_1, springExponentKey(), defaultSpringExponent());
  double const e_2 = surfaceValue(map_2, springExponentKey(), defaultSpringExponent());
  // Exponents are averaged and not combined in series as the constants are: 1 and 2 give 1.5.
  return (e_1 + e_2) / 2.0;
}

bool OxMassSpringCollisionForceProcessor::applyForceToLink(OxManipulatorLink const& link,
                                                           OxManipulatorActivePositionState& position,
                                                           OxVector const& point, OxVector const& force,
                                                           OxGeneralForce& accumulated,
                                                           OxShapeCollisionEvent& event) const {
  // The force comes in system coordinates and is turned into the link's primary frame, in which
  // the point must already be given, as the cross product below combines the two.
  OxVector const f = link.primaryFrameInSystem(position).orientation().inverse() * force;
  OxVector const g = point.cross(f);
  // The accumulated wrench grows with each call, while the event is overwritten and holds this one
  // force. A force of (0, 0, 5) at the point (1, 0, 0) adds the moment (0, -5, 0).
  accumulated.linear() += f;
  accumulated.angular() += g;
  event.setLinkCollisionForce(OxGeneralForce(f, g));
  event.setContactPoint(point);
  return true;
}

// A contact that cannot be handled is reported and skipped, and the result is still true. The
// checks all come before the first change to the external forces, events and descriptions, so a
// skipped contact leaves nothing half booked.
bool OxMassSpringCollisionForceProcessor::process(OxCollisionDescriptor const& contact,
                                                  OxSystemActiveState& state,
                                                  OxXmlVectorType<OxManipulatorExternalForce>& externalForces,
                                                  double const& time) const {
  // The printer is fetched only for a message: most contacts print none.
  OxManipulatorLink const* const link[2] = {contact.link1Pointer(), contact.link2Pointer()};
  if (!link[0] || !link[1]) {
    Ox::Print::instance().write(
        4, "OxMassSpringCollisionForceProcessor::process(): contact without its two links, skipped");
    return true;
  }
  unsigned int const shapeId[2] = {contact.shapeOneID(), contact.shapeTwoID()};
  unsigned int const pointIndex[2] = {contact.closestPointIndex1(), contact.closestPointIndex2()};
  unsigned int m[2];
  unsigned int l[2];
  OxShape const* shape[2];
  OxManipulatorActiveState* A[2];
  // In the arrays index 0 is the first body of the contact and index 1 the second, and the same
  // order holds for the keys, regions, wrenches and events further down.
  for (unsigned int i = 0; i < 2; ++i) {
    m[i] = manipulatorIndexOf(*link[i]);
    l[i] = link[i]->linkIndex();
    shape[i] = link[i]->shapeByIndex(shapeId[i]);
    A[i] = activeStateOf(state, m[i]);
    if (!shape[i]) {
      Ox::Print::instance().write(
          4,
          "OxMassSpringCollisionForceProcessor::process(): link %d of manipulator %u has no shape %u, "
          "contact skipped",
          static_cast<int>(l[i]), m[i], shapeId[i]);
      return true;
    }
    // Must come before the next check, which reads the force state through this pointer.
    if (!A[i]) {
      Ox::Print::instance().write(
          4,
          "OxMassSpringCollisionForceProcessor::process(): no active state for manipulator %u, "
          "contact skipped",
          m[i]);
      return true;
    }
    // The order of the tests matters: the manipulator index is checked against the size before it
    // is used to index externalForces.
    if (m[i] >= externalForces.size() || !hasForceEntry(externalForces[m[i]], l[i]) ||
        !hasDescription(A[i]->activeForceState(), l[i])) {
      Ox::Print::instance().write(
          4,
          "OxMassSpringCollisionForceProcessor::process(): no external force entry for link %d of "
          "manipulator %u, contact skipped",
          static_cast<int>(l[i]), m[i]);
      return true;
    }
  }
  // Each key names a shape by manipulator, link and shape id. The order of the keys matches the
  // contact's bodies, since the record's entries for object 1 and object 2 are later used for link
  // 1 and link 2.
  OxShapeStateCacheKey const key_1(static_cast<int>(m[0]), static_cast<int>(l[0]),
                                   static_cast<int>(shapeId[0]));
  OxShapeStateCacheKey const key_2(static_cast<int>(m[1]), static_cast<int>(l[1]),
                                   static_cast<int>(shapeId[1]));
  OxSystemShapeProximityState& proximity = state.shapeProximityState();
  OxShapeProximityData* data = proximity.getProximityData(key_1, key_2);
  if (!data) {
    // Without the pair's record there is neither a contact patch nor a stick
    // state: the contact is left out rather than half computed.
    Ox::Print::instance().write(4, "OxMassSpringCollisionForceProcessor::process null pointer returned");
    return true;
  }
  // One bypassing shape is enough to switch off the forces for both bodies. The contact is still
  // recorded below, with zero wrenches.
  bool const bypass = shape[0]->bypassDynamics() || shape[1]->bypassDynamics();

  OxContactRegion& region_1 = m_regions[0];
  OxContactRegion& region_2 = m_regions[1];
  // Zero wrenches in the kept work space, which costs less than building
  // general forces afresh.
  OxGeneralForce* const P = m_repulsion;
  OxGeneralForce* const Q = m_friction;
  // These still hold the last contact's values, and they are summed below even when the bypass or
  // disabled friction leaves them uncomputed.
  for (unsigned int i = 0; i < 2; ++i)
    P[i].linear() = P[i].angular() = Q[i].linear() = Q[i].angular() = OxVector();
  OxVector N;
  if (!bypass) {
    OxCoordinateSystemTransformation const& T_1 = link[0]->primaryFrameInSystem(A[0]->activePositionState());
    OxCoordinateSystemTransformation const& T_2 = link[1]->primaryFrameInSystem(A[1]->activePositionState());
    // Default regions: a body whose record holds no point keeps one. The own
    // estimate writes a region whole or resets it; a subclass's estimate
    // finds them reset.
    if (typeid(*this) == typeid(OxMassSpringCollisionForceProcessor)) {
      estimatePatches(contact.collisionNormal(), T_1, T_2, *data, region_1, region_2, true);
    } else {
      resetRegion(region_1);
      resetRegion(region_2);
      if (!estimateContactSurface(contact.collisionNormal(), T_1, T_2, *data, region_1, region_2))
        Ox::Print::instance().write(
            4, "OxMassSpringCollisionForceProcessor::process  estimateContactSurface-->returned OxFalse");
    }
    // The repulsion reads what was looked up here, the friction the frames
    // and materials the repulsion read.
    ContactScratch& scratch = m_contactScratch;
    // Most of these pointers lead to locals and arguments of this call, so they are good only
    // until the block ends.
    scratch.lookedUp = {&contact, &state, &key_1, &key_2, {shape[0], shape[1]}, {A[0], A[1]}, {&T_1, &T_2}};
    // Drops what the previous contact's repulsion left behind, so that the friction cannot pick up
    // frames or materials of another pair.
    scratch.forgetRepulsion();
    m_scratch = &scratch;
    // Has to run before the friction, which takes the normal force N from it. A false result is
    // only reported, and the step goes on with whatever was computed.
    if (!computeRepulsionForce(contact, key_1, key_2, region_1, region_2, state, N, P[0], P[1]))
      Ox::Print::instance().write(
          4, "OxMassSpringCollisionForceProcessor::process  computeRepulsionForce-->returned OxFalse");
    if (useFriction() && !computeFrictionForce(contact, key_1, key_2, time, N, state, *data, Q[0], Q[1]))
      Ox::Print::instance().write(
          4, "OxMassSpringCollisionForceProcessor::process computeFrictionForce-->returned OxFalse");
    // The lookups end with this block. With the pointer cleared, a later direct call of
    // computeFrictionForce() looks up its own frames and materials.
    m_scratch = nullptr;
  }
  // What setValid(key_1, key_2) does, on the record at hand rather than
  // looked up again.
  data->setUpdateTime(proximity.updateTime());
  data->setDistanceUpdateTime(proximity.updateTime());

  OxGeneralForce* const W = m_wrenches;
  OxShapeCollisionEvent* const event = m_events;
  OxVector const r[2] = {contact.contactPointRel1(), contact.contactPointRel2()};
  for (unsigned int i = 0; i < 2; ++i) {
    // The sum and its change of frame as plain vectors, written into W.
    OxContactTwist::Wrench const inPrimary{P[i].linear() + Q[i].linear(), P[i].angular() + Q[i].angular()};
    // Written straight into W: a result built aside was read back in wide
    // loads before its narrow stores had landed.
    OxContactTwist::transformInto(link[i]->primaryFrame(), inPrimary, W[i].linear(), W[i].angular());
    // The wrench is added and not assigned, because a link can have several contacts in the same
    // step.
    if (!bypass) {
      OxGeneralForce& entry = externalForces[m[i]][l[i]];
      entry.linear() += W[i].linear();
      entry.angular() += W[i].angular();
    }
    // Each event describes the contact from its own link's side and names the partner: event 0
    // carries the ids of body 1, and event 1 those of body 0.
    unsigned int const o = 1 - i;
    event[i].setPenetrationDepth(contact.separationDistance());
    event[i].setContactManipulatorID(m[o]);
    event[i].setContactLinkID(l[o]);
    event[i].setContactShapeID(shapeId[o]);
    event[i].setLinkCollisionForce(W[i]);
    // Shape 1 means the event's own shape here and shape 2 the partner, so the two indices change
    // places between the events.
    event[i].setClosestPointIndexShape1(pointIndex[i]);
    event[i].setClosestPointIndexShape2(pointIndex[o]);
    event[i].setContactPoint(link[i]->linkKinematicsContainer().primaryFrameInverse() * r[i]);
  }
  OxSystemActiveCollisionState& collisions = state.collisionState();
  // When both links belong to one manipulator this sets the same flag twice, while the two events
  // below are still entered separately.
  collisions.setCollisionDetected(m[0]);
  collisions.setCollisionDetected(m[1]);
  collisions.insertCollision(m[0], l[0], shapeId[0], event[0]);
  collisions.insertCollision(m[1], l[1], shapeId[1], event[1]);
  // Bypassed contacts come through here as well. Their weight is zero, so they add no force and
  // leave the mean point where the contacts with force have put it.
  for (unsigned int i = 0; i < 2; ++i)
    addToDescription(A[i]->activeForceState(), l[i], W[i], extentPoint(*shape[i], pointIndex[i]),
                     m_description);
  return true;
}

bool OxMassSpringCollisionForceProcessor::computeFrictionForce(
    OxCollisionDescriptor const& contact, OxShapeStateCacheKey const& key_1,
    OxShapeStateCacheKey const& key_2, double const&, OxVector const& N, OxSystemActiveState& state,
    OxShapeProximityData& data, OxGeneralForce& Q_1, OxGeneralForce& Q_2) const {
  OxBaseDissipativeForceProcessor const* friction = dissipativeForceProcessor();
  // Having no friction law is no error. The early returns leave Q_1 and Q_2 as the caller passed
  // them, which is why process() zeroes them beforehand.
  if (!friction) return true;
  OxManipulatorLink const* link_1 = contact.link1Pointer();
  OxManipulatorLink const* link_2 = contact.link2Pointer();
  if (!link_1 || !link_2) return true;
  // The frames the repulsion read, else the links' own entries.
  OxCoordinateSystemTransformation const* T[2] = {nullptr, nullptr};
  // Only the first frame is tested, so whoever fills the scratch has to set both together.
  if (m_scratch && m_scratch->primaryFrames[0]) {
    T[0] = m_scratch->primaryFrames[0];
    T[1] = m_scratch->primaryFrames[1];
  } else {
    OxManipulatorActiveState* A_1 = activeStateOf(state, key_1.manipID());
    OxManipulatorActiveState* A_2 = activeStateOf(state, key_2.manipID());
    if (!A_1 || !A_2) return true;
    T[0] = &link_1->primaryFrameInSystem(A_1->activePositionState());
    T[1] = &link_2->primaryFrameInSystem(A_2->activePositionState());
  }
  OxCoordinateSystemTransformation const& T_1 = *T[0];
  OxCoordinateSystemTransformation const& T_2 = *T[1];

  OxDissipativeForceInput& input = m_frictionInput;
  // Bound by reference to avoid a string copy per contact. The fallback is just as lasting, as
  // impactedSurfaceType() returns a reference too.
  std::string const& type_1 =
      m_scratch && m_scratch->materials[0]
          ? *m_scratch->materials[0]
          : impactedSurfaceType(link_1->shapeByIndex(key_1.shapeID()), contact.closestPointIndex1());
  std::string const& type_2 =
      m_scratch && m_scratch->materials[1]
          ? *m_scratch->materials[1]
          : impactedSurfaceType(link_2->shapeByIndex(key_2.shapeID()), contact.closestPointIndex2());
  OxContactMaterials* const materials = contact.contactMaterials();
  // Selects the record's entry for this pair of surfaces, unless the repulsion has already done so
  // for this contact.
  if (materials && !(m_scratch && m_scratch->materialsSelected)) materials->select(type_1, type_2);
  // Our own law reads neither the names when the pair's record keeps its
  // coefficients, nor the frames when it is handed their placements, nor
  // the last velocities of a sticking contact: those entries are left as
  // the last contact wrote them. Another law gets every entry.
  bool const ownLaw = typeid(*friction) == typeid(OxDissipativeForceProcessor);
  if (!ownLaw || !materials || !materials->friction()) {
    // The record keeps the names of the last contact, mostly those of this one.
    if (input.body1MaterialType() != type_1) input.setBody1MaterialType(type_1);
    if (input.body2MaterialType() != type_2) input.setBody2MaterialType(type_2);
  }
  input.setContactMaterials(materials);
  // The record's mode says how the contact ended its last step and decides whether the stored
  // stick start is kept, ignored or renewed.
  switch (data.frictionMode()) {
    case OxShapeProximityData::OxSticking:
      input.setInStaticFrictionMode(true);
      break;
    case OxShapeProximityData::OxSliding:
      input.setInStaticFrictionMode(false);
      break;
    case OxShapeProximityData::OxStickingAnew:
      // Must happen before the start points and frames are copied into the input further down, or
      // the law would measure from an outdated start.
      restartStick(data, T_1, T_2);
      input.setInStaticFrictionMode(true);
      // Recorded at once as an ordinary stick, so that the start set here is not renewed while the
      // contact holds.
      data.setFrictionMode(OxShapeProximityData::OxSticking);
      break;
    default:
      Ox::Print::instance().write(4, "OxMassSpringCollisionForceProcessor::process-->Invalid friction mode");
      // A fresh input's mode, not the previous contact's.
      input.setInStaticFrictionMode(true);
      break;
  }
  if (!ownLaw || !input.inStaticFrictionMode()) {
    input.setLastBody1Velocity(data.lastVelocityPrimaryObject1());
    input.setLastBody2Velocity(data.lastVelocityPrimaryObject2());
  }
  // The current velocities are written in either mode, as the input is reused and would otherwise
  // show those of the previous contact.
  input.setBody1Velocity(data.velocityPrimaryObject1());
  input.setBody2Velocity(data.velocityPrimaryObject2());
  OxContactTwist::FramePair const* const frames =
      m_scratch && m_scratch->frames ? &*m_scratch->frames : nullptr;
  if (!ownLaw || !frames) {
    input.setPrimaryFrame1InSystem(T_1);
    input.setPrimaryFrame2InSystem(T_2);
  }
  // The frames and the motion are lent to the input by pointer and not copied. Null tells the law
  // that the repulsion left none.
  input.setFramePair(frames);
  input.setContactMotion(m_scratch && m_scratch->motion ? &*m_scratch->motion : nullptr);
  // Read after the switch above, so a stick that has just begun enters with this step's points and
  // frames.
  input.setStaticStartCollisionPointInPrimary1(data.staticStartCollisionPointInPrimary1());
  input.setStaticStartCollisionPointInPrimary2(data.staticStartCollisionPointInPrimary2());
  input.setStaticStartPrimaryFrame1InSystem(data.staticStartPrimaryFrame1InSystem());
  input.setStaticStartPrimaryFrame2InSystem(data.staticStartPrimaryFrame2InSystem());
  input.setNormalForceInSystem(N);
  input.setCollisionNormalInSystem(data.lineOfAction());
  input.setCurrentCollisionPointInPrimary2(contact.contactPointRel2());
  input.setActionRadius(0.1);
  input.setLinearInertiaAlongNormal(1.0);
  input.setAngularInertiaAboutNormal(0.5);

  OxDissipativeForceOutput& output = m_frictionOutput;
  friction->process(input, output);
  // The input outlives this contact while the lent values belong to its scratch, so the pointers
  // are taken back as soon as the law has run.
  input.setFramePair(nullptr);
  input.setContactMotion(nullptr);
  // The results replace the arguments and are not added to them. process() sums them with the
  // repulsion afterwards.
  Q_1 = output.body1ForcePrimary();
  Q_2 = output.body2ForcePrimary();
  // Only a change from sliding to sticking sets a new start. A contact that was already sticking
  // keeps its old one, so its displacement goes on building up from where it first held.
  if (output.inStaticFrictionMode() && !input.inStaticFrictionMode()) restartStick(data, T_1, T_2);
  // Carries the outcome to the next step, where the switch above reads it: a stick that broke
  // loose now enters as sliding.
  data.setFrictionMode(output.inStaticFrictionMode() ? OxShapeProximityData::OxSticking
                                                     : OxShapeProximityData::OxSliding);
  return true;
}
