/*
 * Runs a tree of links as one manipulator, the object itself being the base link. An index of link
 * pointers by joint number and a map by label both point into the tree, so edits that may replace
 * links end in remap(), which rebuilds the two together. Collision queries read a bit table
 * derived from the self-collision map and the index, so it is computed after both. A manipulator
 * may also stand for another one: counts, link lookups and collision queries then go through
 * m_referencedManipulator, while label-based edits stay with the object's own map.
 */
#include "manipulator/model/oxIndividualManipulator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/shapes/oxSurfaceRevision.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxLinkKinematics.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// One below 0xFFFFFFFF, the value linkIndexByIdentifier() returns for an unknown label, so the
// base and "not found" stay distinct. Joint links are numbered from 0 and do not reach either
// value in practice.
std::uint32_t const theBaseIndex = 0xFFFFFFFEu;

/// `to` becomes what a copy of `from` would be; `from` is left empty.
void takeMap(OxManipulatorSelfCollisionLinkMap& to, OxManipulatorSelfCollisionLinkMap& from) {
  // The swap moves only the entries, so the part held in the OxXmlObject base is assigned
  // separately. Clearing `to` before the swap is what leaves `from` empty; otherwise it would
  // receive the old entries of `to`.
  static_cast<OxXmlObject&>(to) = from;
  to.mapContainer().clear();
  to.mapContainer().swap(from.mapContainer());
}

}  // namespace

// The object refers to itself until configureManipulatorReference() finds another one, so
// m_referencedManipulator can be followed without a null test. The label map stays empty until the
// first remap(), though linkByIndex() already answers for the base index.
OxIndividualManipulator::OxIndividualManipulator()
    : m_absoluteBoundingSphere(OxVector(0.0, 0.0, 0.0), 10.0, 3), m_referencedManipulator(this) {
  setLinkIndex(theBaseIndex);
  setManipulatorPointer(this);
}

// The index is rebuilt and not copied, because the pointers in other's index lead into other's
// links. The reference target is not taken over either: a copy of a resolved reference points to
// itself and has an empty index until configureManipulatorReference() is called on it.
OxIndividualManipulator::OxIndividualManipulator(OxIndividualManipulator const& other)
    : OxManipulatorLink(other),
      m_coordinateSystemTransform(other.m_coordinateSystemTransform),
      m_absoluteBoundingSphere(other.m_absoluteBoundingSphere),
      m_isFixedBase(other.m_isFixedBase),
      m_optimizeOnLoad(other.m_optimizeOnLoad),
      m_isControllable(other.m_isControllable),
      m_manipulatorReferenceDescription(other.m_manipulatorReferenceDescription),
      m_generalBoundObjectVector(other.m_generalBoundObjectVector),
      m_surfaces(other.m_surfaces),
      m_manipSelfCollisionLinkMap(other.m_manipSelfCollisionLinkMap),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_collisionCandidateTable(other.m_collisionCandidateTable),
      m_referencedManipulator(this) {
  remap();
}

// The base constructor takes only the link part, so other's own members are still intact when they
// are read after std::move(other). The candidate table, which grows with the square of the link
// count, and the self-collision map are taken over; the remaining members are copied.
OxIndividualManipulator::OxIndividualManipulator(OxIndividualManipulator&& other)
    : OxManipulatorLink(std::move(other)),
      m_coordinateSystemTransform(other.m_coordinateSystemTransform),
      m_absoluteBoundingSphere(other.m_absoluteBoundingSphere),
      m_isFixedBase(other.m_isFixedBase),
      m_optimizeOnLoad(other.m_optimizeOnLoad),
      m_isControllable(other.m_isControllable),
      m_manipulatorReferenceDescription(other.m_manipulatorReferenceDescription),
      m_generalBoundObjectVector(other.m_generalBoundObjectVector),
      m_surfaces(other.m_surfaces),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_collisionCandidateTable(std::move(other.m_collisionCandidateTable)),
      m_referencedManipulator(this) {
  takeMap(m_manipSelfCollisionLinkMap, other.m_manipSelfCollisionLinkMap);
  remap();
  // Its index pointed into the links it gave away.
  other.remap();
}

OxIndividualManipulator::~OxIndividualManipulator() = default;

// Shared by the assignment and copyAllButChildLinksFrom(). It leaves the index alone, so the
// caller must call remap() afterwards. A reference target set earlier is dropped, and the copied
// description has to be resolved again.
void OxIndividualManipulator::copyManipulatorMembersFrom(OxIndividualManipulator const& other) {
  m_coordinateSystemTransform = other.m_coordinateSystemTransform;
  m_absoluteBoundingSphere = other.m_absoluteBoundingSphere;
  m_isFixedBase.value() = other.m_isFixedBase.value();
  m_optimizeOnLoad.value() = other.m_optimizeOnLoad.value();
  m_isControllable.value() = other.m_isControllable.value();
  m_manipulatorReferenceDescription = other.m_manipulatorReferenceDescription;
  m_generalBoundObjectVector = other.m_generalBoundObjectVector;
  m_surfaces = other.m_surfaces;
  m_manipSelfCollisionLinkMap = other.m_manipSelfCollisionLinkMap;
  m_manipulatorIndex = other.m_manipulatorIndex;
  m_collisionCandidateTable = other.m_collisionCandidateTable;
  m_referencedManipulator = this;
}

OxIndividualManipulator& OxIndividualManipulator::operator=(OxIndividualManipulator const& other) {
  // Self-assignment leaves everything as it is, a resolved reference target included.
  if (&other == this) return *this;
  OxManipulatorLink::operator=(other);
  copyManipulatorMembersFrom(other);
  remap();
  return *this;
}

void OxIndividualManipulator::copyAllButChildLinksFrom(OxIndividualManipulator const& other) {
  OxManipulatorLink::copyAllButChildLinksFrom(other);
  // Unlike operator=, a call with the object itself still resets the reference target and rebuilds
  // the index; only the copying of members is skipped.
  if (&other != this) copyManipulatorMembersFrom(other);
  m_referencedManipulator = this;
  remap();
}

// The label map holds the base under its label, so a rename without remap() would leave the old
// name findable and the new one unknown.
void OxIndividualManipulator::setLabel(std::string const& label) {
  OxManipulatorLink::setLabel(label);
  remap();
}

// Both containers are emptied first because mapManipulator() adds to what it is given. The
// candidate table is not touched: a caller that changes the number or order of links must also run
// mapLinkCollisionCandidates(), and only after this call, since that method reads the index.
bool OxIndividualManipulator::remap() {
  m_linkPointerIndex.clear();
  m_linkLabelMap.clear();
  return mapManipulator(m_linkPointerIndex, m_linkLabelMap);
}

// The manipulator index, the candidate table, the link index and the reference target take no
// part, so two manipulators that differ only in these compare equal.
bool OxIndividualManipulator::operator==(OxIndividualManipulator const& other) const {
  return OxManipulatorLink::operator==(other) &&
         m_coordinateSystemTransform == other.m_coordinateSystemTransform &&
         m_absoluteBoundingSphere == other.m_absoluteBoundingSphere &&
         m_isFixedBase.value() == other.m_isFixedBase.value() &&
         m_optimizeOnLoad.value() == other.m_optimizeOnLoad.value() &&
         m_isControllable.value() == other.m_isControllable.value() &&
         m_manipulatorReferenceDescription == other.m_manipulatorReferenceDescription &&
         m_generalBoundObjectVector == other.m_generalBoundObjectVector && m_surfaces == other.m_surfaces &&
         m_manipSelfCollisionLinkMap == other.m_manipSelfCollisionLinkMap;
}

OxToken const& OxIndividualManipulator::classToken() { return OxManip::OxIndividualManipulatorToken; }

OxIndividualManipulator OxIndividualManipulator::testObject() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator(true);
}

OxIndividualManipulator OxIndividualManipulator::testObjectNoPaths() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator(false);
}

OxIndividualManipulator OxIndividualManipulator::testObject2() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator2();
}

OxIndividualManipulator OxIndividualManipulator::testObject3() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator3();
}

OxIndividualManipulator OxIndividualManipulator::testObject4() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator4();
}

OxIndividualManipulator OxIndividualManipulator::testObject5() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator5();
}

OxIndividualManipulator OxIndividualManipulator::testObject6() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator6();
}

OxIndividualManipulator OxIndividualManipulator::testObject7() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator7();
}

OxIndividualManipulator OxIndividualManipulator::testObject8() {
  OxTestManipulatorBuilder builder;
  return builder.testManipulator8();
}

// This sample is the builder's bounding-box one; the builder's testManipulator9() is a different
// sample, which selfTest() asks the builder for directly.
OxIndividualManipulator OxIndividualManipulator::testObject9() {
  OxTestManipulatorBuilder builder;
  return builder.testBoundingBox();
}

OxIndividualManipulator OxIndividualManipulator::testDeformableSphere() {
  OxTestManipulatorBuilder builder;
  return builder.testDeformableSphere();
}

OxIndividualManipulator OxIndividualManipulator::testSphereCanDeformOrDeformable(
    OxXmlBasicType<double> const& radius, bool const& canDeform, bool const& deformable,
    std::string const& label) {
  OxTestManipulatorBuilder builder;
  return builder.testSphereCanDeformOrDeformable(radius, canDeform, deformable, label);
}

OxXmlObject* OxIndividualManipulator::clone() const { return new OxIndividualManipulator(*this); }

OxXmlObject* OxIndividualManipulator::newObject() const { return new OxIndividualManipulator(); }

bool OxIndividualManipulator::equality(OxXmlObject const* other) const {
  // The cast turns null and unrelated types into a null pointer, hence false. An object of a
  // derived class passes the cast and is compared by the members known here.
  auto const* manipulator = dynamic_cast<OxIndividualManipulator const*>(other);
  return manipulator != nullptr && *this == *manipulator;
}

namespace {

/// The working states of the dynamics checks, handed to the active state
/// together whenever one of them changes.
struct SelfTestStates {
  OxPositionState position;
  OxVelocityState velocity;
  OxAccelerationState acceleration;
  OxManipulatorActiveState active;

  explicit SelfTestStates(unsigned int joints) {
    position.jointPositions().resize(joints);
    velocity.jointVelocities().resize(joints);
    acceleration.jointAccelerations().resize(joints);
  }
  void load() {
    active.setPositionState(position);
    active.setVelocityState(velocity);
    active.setAccelerationState(acceleration);
  }
  // The accessors return references into the working states, so an index must be below the joint
  // count given to the constructor, and load() has to follow before the active state is used
  // again.
  double& p(unsigned int i) { return position.jointPositions()[i].value(); }
  double& v(unsigned int i) { return velocity.jointVelocities()[i].value(); }
  double& a(unsigned int i) { return acceleration.jointAccelerations()[i].value(); }
};

}  // namespace

// Checks are joined with `ok` as the last operand, so each one runs even after an earlier failure;
// with `ok` in front, the first failure would skip the rest. The only early exit is for a sample
// with fewer than two joints, because the code below addresses joints 0 and 1.
bool OxIndividualManipulator::selfTest() const {
  double const pi = 3.14159265358979323846;
  // Gzip documents, chosen by the file name.
  bool ok = OxXml::roundTripSelfTest(testObject(), "OxIndividualManipulator.xml.gz", classToken(),
                                     OxXml::OxRoundTripChecks::FileOnly);
  ok = OxXml::roundTripSelfTest(testObject2(), "OxIndividualManipulator.xml.gz", classToken(),
                                OxXml::OxRoundTripChecks::FileOnly) &&
       ok;
  OxIndividualManipulator a = testObject3();
  ok = OxXml::copySelfTest(a) && ok;

  // A link finds what its shape lacks through its manipulator.
  OxManipulatorLink const* link = a.linkByIndex(1);
  OxDataMap const* properties = nullptr;
  ok = link && link->lookup("base", properties) && link->lookup("manipulator-default-property", properties) &&
       ok;

  a.fitAbsoluteBoundingSphere();
  ok = OxXml::withinTolerance(a.absoluteBoundingSphere().radius(), 1.022252415013, 1e-8) && ok;
  a = testObject();
  a.fitAbsoluteBoundingSphere();
  ok = OxXml::withinTolerance(a.absoluteBoundingSphere().radius(), 1.8837060028371, 1e-8) && ok;

  // The last of twelve links replaced by a chain of twelve: 23 joints.
  OxIndividualManipulator const other = testObject();
  OxManipulatorLink const* last = a.linkByIndex(11);
  OxManipulatorLink const* chain = other.linkByIndex(0);
  if (last && chain) a.replaceLinkAndChildren(last->label(), *chain);
  // Fetched again because the replacement rebuilt the index: position 11 now holds the first link
  // of the inserted part, and 12 - 1 + 12 gives the 23 joints expected below.
  last = a.linkByIndex(11);
  if (last)
    a.transformLinkSubtreeBy(last->label(),
                             OxCoordinateSystemTransformation(OxOrientation::xRotation(pi / 2)));
  a.writeToFile(OxXml::selfTestPath("bigManipulator.xml.gz"), classToken());
  ok = a.jointDof() == 23 && ok;

  // Whole-body dynamics of the two-joint sample at the identity.
  OxTestManipulatorBuilder builder;
  a = builder.testManipulator9();
  unsigned int const n = a.jointDof();
  if (n < 2) return false;
  SelfTestStates s(n);
  s.v(0) = 1;
  s.v(1) = 0.2;
  s.a(0) = 0.5;
  s.load();
  // The two links have equal mass and their centres lie 0.125 and 0.375 from the first joint,
  // which averages to the 0.25 expected along negative y.
  OxVector const c = a.getCenterOfMassInSystem(s.active);
  ok = c.approxEq(OxVector::yVector(-0.25), 1e-6) && ok;

  // Spatial momentum. Linear: the total mass times the velocity of the
  // centre of mass, from central differences of the centre along the joint
  // rates (both centres lie on the second joint's axis, so only the first
  // joint moves them: 0.125 v[0] + 0.375 v[0] along x). Angular: the links'
  // spins, the first link's inertia turned by -pi/2 about x.
  OxVector comRate;
  {
    double const h = 1e-6;
    // A second set of states keeps `s` at the unshifted position. The shifts of +h v and -h v lie
    // 2h apart, hence the division by 2h, and the symmetric difference cancels the error term
    // linear in h.
    SelfTestStates moved(n);
    for (unsigned int i = 0; i < n; ++i) moved.p(i) = s.p(i) + h * s.v(i);
    moved.load();
    OxVector const ahead = a.getCenterOfMassInSystem(moved.active);
    for (unsigned int i = 0; i < n; ++i) moved.p(i) = s.p(i) - h * s.v(i);
    moved.load();
    comRate = (ahead - a.getCenterOfMassInSystem(moved.active)) * (1.0 / (2 * h));
  }
  OxRigidBodyMassProperties body;
  body.set(OxNonNegReal(1.0), OxVector(0, 0, 0), OxSecondMoment(0.01101226, 0.01101226, 0.00119952, 0, 0, 0),
           true);
  OxOrientation turn;
  turn.setFromAngleAxis(-pi / 2, OxVector(1, 0, 0));
  // The quarter turn about x exchanges the y and z values, giving 0.01101226, 0.00119952 and
  // 0.01101226 on the diagonal.
  body.transformBy(turn);
  OxSecondMoment const& spin = body.secondMoment();
  // The linear part comes first, then the angular one. The links spin at (0, 0, 1) and (0, -0.2,
  // 1), so the angular part is -0.2 * 0.00119952 = -0.000239904 about y and 2 * 0.01101226 =
  // 0.02202452 about z.
  OxGeneralMotion const expected(comRate * a.crbi(s.active).mass(),
                                 spin * OxVector(0, 0, s.v(0)) + spin * OxVector(0, -s.v(1), s.v(0)));
  OxGeneralMotion momentum = a.compositeSpatialMomentumInLocal(s.active);
  // The momentum is returned in the base's local frame, so it is carried into the system frame
  // before it is compared with a value worked out there.
  momentum.transformBy(a.dhFrameInSystem(s.active.activePositionState()));
  ok = momentum.approxEq(expected, 1e-6) && ok;

  // The momentum rate against a step of the motion.
  OxGeneralMotion const rate = a.compositeSpatialMomentumRateInLocal(s.active);
  double const dt = 1e-8;
  for (unsigned int i = 0; i < n; ++i) {
    // The position is advanced before the velocity because its step needs the rate at the start of
    // the interval. The first joint moves by 1e-8 and its rate rises by 5e-9; the factor 1e8 in
    // the comparison below is 1 / dt.
    s.p(i) += dt * s.v(i) + 0.5 * dt * dt * s.a(i);
    s.v(i) += dt * s.a(i);
  }
  s.load();
  OxGeneralMotion const stepped = a.compositeSpatialMomentumInLocal(s.active);
  ok = rate.approxEq((stepped - momentum) * 1e8, 1e-6) && ok;

  // Zero-moment points: at rest, gravity given or as the base acceleration,
  // the vertical projection of the centre of mass onto the plane.
  s.p(0) = s.p(1) = s.v(0) = s.v(1) = s.a(0) = s.a(1) = 0;
  s.load();
  OxVector gravity(0, 0, -9.81);
  OxPlane plane;
  plane.setBasePoint(OxVector(0, 0, -1));
  plane.setNormalVector(OxVector(0, 0, 1));
  OxVector zmp;
  a.computeZeroMomentPoint(gravity, plane, s.active, zmp);
  ok = zmp.approxEq(OxVector(c.x, c.y, -1), 1e-6) && ok;
  // The overload without a gravity argument is given a base acceleration of 9.81 upwards instead,
  // which loads the links just as gravity does, so the same point is expected.
  s.acceleration.setGeneralAcceleration(OxGeneralMotion(-gravity, OxVector(0, 0, 0)));
  s.load();
  a.computeZeroMomentPoint(plane, s.active, zmp);
  ok = zmp.approxEq(OxVector(c.x, c.y, -1), 1e-6) && ok;
  // With the first joint accelerating.
  s.a(0) = 1;
  s.load();
  // Two unit masses weigh 2 * 9.81 = 19.62, and accelerating their centres at 0.125 and 0.375
  // along x adds -0.5. The z moment is -(2 * 0.01101226 + 0.125 * 0.125 + 0.375 * 0.375) =
  // -0.17827452, the spins plus the parts due to the offsets.
  OxVector const force(-0.5, 0, -19.62);
  OxVector const moment(4.905, -0.5, -0.17827452);
  a.computeZeroMomentPoint(plane, s.active, zmp);
  // With the normal along z, the cross product is (0.5, 4.905, 0); divided by -19.62 and added to
  // the base point it gives about (-0.0255, -0.25, -1). The y value is that of the centre of mass,
  // and the acceleration shifts only x.
  ok = zmp.approxEq(plane.basePoint() + plane.normal().cross(moment) * (1.0 / force.dot(plane.normal())),
                    1e-6) &&
       ok;
  // Sideways gravity, the first joint bent, at rest and accelerating.
  gravity = OxVector(0, 9.81, 0);
  plane.setBasePoint(OxVector(0, 0, 0));
  plane.setNormalVector(-gravity);
  s.acceleration.setGeneralAcceleration(OxGeneralMotion(-gravity, OxVector(0, 0, 0)));
  s.p(0) = pi / 6;
  s.a(0) = 0;
  s.load();
  a.computeZeroMomentPoint(plane, s.active, zmp);
  // The centre of mass lies 0.25 from the first joint, so a bend of 30 degrees moves it 0.125
  // sideways.
  ok = zmp.approxEq(OxVector(0.25 * std::sin(s.p(0)), 0, 0), 1e-6) && ok;
  s.a(0) = 1;
  s.load();
  // The inertial force of 0.5 now splits into 0.5 cos 30 = 0.4330127 along x and 0.5 sin 30 =
  // 0.25, which reduces 19.62 to 19.37. The moment is 19.62 * 0.125 - 0.17827452 = 2.2742255.
  OxVector const sidewaysForce(-0.4330127, 19.37, 0);
  OxVector const sidewaysMoment(0, 0, 2.2742255);
  a.computeZeroMomentPoint(plane, s.active, zmp);
  ok = zmp.approxEq(plane.basePoint() +
                        plane.normal().cross(sidewaysMoment) * (1.0 / sidewaysForce.dot(plane.normal())),
                    1e-6) &&
       ok;

  // Kinetic energy of the free sample: none at rest, m v^2 / 2 with the
  // base alone moving.
  a.setIsFixedBase(false);
  double const mass = a.crbi(s.active).mass();
  s.p(0) = s.p(1) = s.v(0) = s.v(1) = s.a(0) = s.a(1) = 0;
  s.velocity.setGeneralVelocity(OxGeneralMotion());
  s.load();
  ok = std::fabs(a.computeKineticEnergy(s.active, nullptr)) <= 1e-9 && ok;
  s.velocity.setGeneralVelocity(OxGeneralMotion(OxVector(0.5, 0, 0), OxVector(0, 0, 0)));
  s.load();
  // The energy at rest was computed with a null tool; this second call passes a tool, so both ways
  // of calling are covered. For a total mass of 2 and a speed of 0.5 the expected energy is 0.25.
  OxMassMatrixTool tool;
  return std::fabs(a.computeKineticEnergy(s.active, &tool) - 0.5 * mass * 0.5 * 0.5) <= 1e-9 && ok;
}

bool OxIndividualManipulator::xmlInit() { return OxManipulatorLink::xmlInit(); }

void OxIndividualManipulator::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxIndividualManipulator));
  // The base link is stored with five of the link's members only.
  registerComponent(OxManip::OxIdentifierToken, &labelMember());
  registerComponent(OxManip::OxLinkKinematicsContainerToken, &kinematicsMember());
  registerComponent(OxManip::OxChildLinksToken, &memberChildLinks());
  registerComponent(OxManip::OxMassPropertiesToken, &massPropertiesMember());
  registerComponent(OxGeom::OxShapeContainerToken, &shapeContainerMember());
  // The members from here on belong to the manipulator. The manipulator index, the link index and
  // the candidate table are not registered, so they are not part of the document; read() rebuilds
  // the last two.
  registerComponent(OxManip::OxCoordinateSystemTransformToken, &m_coordinateSystemTransform);
  registerComponent(OxManip::OxAbsoluteBoundingSphereToken, &m_absoluteBoundingSphere);
  registerComponent(OxManip::OxIsFixedBaseToken, &m_isFixedBase);
  registerComponent(OxManip::OxOptimizeOnLoadToken, &m_optimizeOnLoad);
  registerComponent(OxManip::OxIsControllableToken, &m_isControllable);
  registerComponent(OxManip::OxManipulatorReferenceDescriptionToken, &m_manipulatorReferenceDescription);
  registerComponent(OxManip::OxGeneralBoundObjectVectorToken, &m_generalBoundObjectVector);
  registerComponent(OxGeom::OxSurfacesToken, &m_surfaces);
  registerComponent(OxManip::OxManipulatorSelfCollisionLinkMapToken, &m_manipSelfCollisionLinkMap);
}

// The order matters: the candidate table takes its size and labels from the index, so remap()
// comes first. The steps also run when the base read failed, on whatever was read, and the failure
// is passed on in the result.
bool OxIndividualManipulator::read(OxXmlReader& reader) {
  bool const result = OxManipulatorLink::read(reader);
  remap();
  mapLinkCollisionCandidates();
  if (m_optimizeOnLoad.value()) recursiveOptimizeForRendering();
  return result;
}

bool OxIndividualManipulator::write(OxXmlWriter& writer) const { return OxManipulatorLink::write(writer); }

// ---------------------------------------------------------------------------
// The tree.

OxManipulatorLink::LinkVector const& OxIndividualManipulator::childLinks() const {
  // A resolved reference shows its referent's links. This goes one level only: the referent's own
  // member links are returned, not its childLinks(). Code that edits uses memberChildLinks() and
  // so never reaches into the referent through this path.
  if (m_referencedManipulator != this) return m_referencedManipulator->memberChildLinks();
  return memberChildLinks();
}

bool OxIndividualManipulator::setChildLinks(LinkVector const& links) {
  OxManipulatorLink::setChildLinks(links);
  // The result is that of the mapping, false if a child could not be mapped. Only the index is
  // renewed; the candidate table follows when buildSelfCollisionLinkMap() or a setter of the map
  // is called.
  return remap();
}

void OxIndividualManipulator::addChild(OxManipulatorLink const& link) {
  OxManipulatorLink::addChild(link);
  remap();
}

void OxIndividualManipulator::clearChildLinks() {
  OxManipulatorLink::clearChildLinks();
  // The index must be current before the self-collision map is built, since the candidate table
  // derived from that map is sized and labelled through the index.
  remap();
  buildSelfCollisionLinkMap();
}

void OxIndividualManipulator::addLinkToEndOfChain(OxManipulatorLink const& link) {
  OxManipulatorLink::addLinkToEndOfChain(link);
  remap();
  buildSelfCollisionLinkMap();
}

void OxIndividualManipulator::addLinkToEndOfChain(OxManipulatorLink&& link) {
  OxManipulatorLink::addLinkToEndOfChain(std::move(link));
  remap();
  buildSelfCollisionLinkMap();
}

// The index holds const pointers to links this object owns, so the cast only restores the access
// it has anyway. The base link is not in the index, so its own values are not passed through here.
void OxIndividualManipulator::truncateValues(double tolerance) {
  for (OxManipulatorLink const* link : m_linkPointerIndex)
    if (link) const_cast<OxManipulatorLink*>(link)->truncateValues(tolerance);
}

std::uint32_t OxIndividualManipulator::linkIndex() const { return theBaseIndex; }

// Fills `links` in joint order and `labels` by name, and ties every link to this manipulator. The
// base enters `labels` but not `links`, which is why it can be found by label yet has no joint
// number. The containers are not cleared here; remap() does that.
bool OxIndividualManipulator::mapManipulator(LinkPointerVector& links, LinkLabelMap& labels) {
  setManipulatorPointer(this);
  setLinkIndex(theBaseIndex);
  setParentLink(nullptr);
  // A manipulator that stands for another adds nothing, not even its own label, so its index and
  // label map stay empty after remap().
  if (m_manipulatorReferenceDescription.isManipulatorReferenced()) return true;
  labels[label()] = this;
  bool result = true;
  // The subtree count includes the base, which gets no entry in `links`, hence the subtraction of
  // one.
  links.reserve(links.size() + subtreeLinkCount() - 1);
  // The call stands to the left of `result`, so the remaining children are mapped even after one
  // has failed.
  for (OxManipulatorLink& child : memberChildLinks().vectorContainer())
    result = child.mapLinks(links, labels) && result;
  // References between links go by label and may name a link anywhere in the tree, so they are
  // resolved only once all children have entered their labels.
  setLinkReferences(labels);
  for (OxManipulatorLink const* link : links)
    if (link) link->setManipulatorPointer(this);
  return result;
}

// Turns a bare link into a fixed-base manipulator at the identity. The surfaces, general bounds,
// self-collision map and reference description are not part of a link and keep their earlier
// values. The sphere is fitted last because its radius is measured on the new tree.
void OxIndividualManipulator::setFromLink(OxManipulatorLink const& link) {
  OxManipulatorLink::operator=(link);
  setParentLink(nullptr);
  m_coordinateSystemTransform.setToIdentity();
  m_isFixedBase.value() = true;
  m_optimizeOnLoad.value() = false;
  remap();
  fitAbsoluteBoundingSphere();
}

// ---------------------------------------------------------------------------
// Plain members.

OxCoordinateSystemTransformation const& OxIndividualManipulator::coordSysXForm() const {
  return m_coordinateSystemTransform;
}

void OxIndividualManipulator::setCoordSysXForm(OxCoordinateSystemTransformation const& transformation) {
  m_coordinateSystemTransform = transformation;
}

OxSphere const& OxIndividualManipulator::absoluteBoundingSphere() const { return m_absoluteBoundingSphere; }

void OxIndividualManipulator::setAbsoluteBoundingSphere(OxSphere const& sphere) {
  m_absoluteBoundingSphere = sphere;
}

// An earlier centre is discarded and the sphere goes back to the origin. Among the editing methods
// here only setFromLink() calls this; after other edits the sphere keeps its size until the caller
// fits it again.
void OxIndividualManipulator::fitAbsoluteBoundingSphere() {
  double const radius = upperBoundSubmanipulatorExtentDistance();
  m_absoluteBoundingSphere.setCenter(OxVector(0.0, 0.0, 0.0));
  m_absoluteBoundingSphere.setRadius(radius);
}

bool OxIndividualManipulator::isFixedBase() const { return m_isFixedBase.value(); }

void OxIndividualManipulator::setIsFixedBase(bool const& fixed) { m_isFixedBase.value() = fixed; }

bool OxIndividualManipulator::optimizeOnLoad() const { return m_optimizeOnLoad.value(); }

void OxIndividualManipulator::setOptimizeOnLoad(bool const& optimize) { m_optimizeOnLoad.value() = optimize; }

bool OxIndividualManipulator::isControllable() const { return m_isControllable.value(); }

void OxIndividualManipulator::setIsControllable(bool const& controllable) {
  m_isControllable.value() = controllable;
}

OxManipulatorReferenceDescription const& OxIndividualManipulator::manipulatorReferenceDescription() const {
  return m_manipulatorReferenceDescription;
}

void OxIndividualManipulator::setManipulatorReferenceDescription(
    OxManipulatorReferenceDescription const& description) {
  m_manipulatorReferenceDescription = description;
}

std::uint32_t OxIndividualManipulator::manipulatorIndex() const { return m_manipulatorIndex; }

OxGeneralBoundObjectVector const& OxIndividualManipulator::generalBoundObjects() const {
  return m_generalBoundObjectVector;
}

void OxIndividualManipulator::setGeneralBoundObjects(OxGeneralBoundObjectVector const& objects) {
  m_generalBoundObjectVector = objects;
}

OxIndividualManipulator::SurfaceMap const& OxIndividualManipulator::surfaces() const { return m_surfaces; }

void OxIndividualManipulator::setSurfaces(SurfaceMap const& surfaces) {
  m_surfaces = surfaces;
  // Advanced after the new map is stored, as setSurfaceProperties() does too, so that the new
  // revision never goes with the old surfaces.
  OxSurfaceRevision::advance();
}

// Puts the larger index first: (2, 5) becomes (5, 2), and the base index always ends up ahead of a
// joint index. Equal indices stay as they are, and the result is true in each case.
bool OxIndividualManipulator::makeIndicesCompatible(std::uint32_t& a, std::uint32_t& b) {
  if (a < b) std::swap(a, b);
  return true;
}

// ---------------------------------------------------------------------------
// The index.

unsigned int OxIndividualManipulator::jointDof() const {
  // Each indexed link counts as one joint, and the base is not indexed. A resolved reference
  // reports its referent's count, while one that is mapped but not yet resolved reports 0.
  return static_cast<unsigned int>(m_referencedManipulator->m_linkPointerIndex.size());
}

// The six extra degrees are the translation and rotation of the base in space: a manipulator with
// 12 joints has 18 when its base is free.
unsigned int OxIndividualManipulator::jointAndBaseDof() const { return jointDof() + 6; }

unsigned int OxIndividualManipulator::totalDof() const {
  return isFixedBase() ? jointDof() : jointAndBaseDof();
}

std::uint32_t OxIndividualManipulator::linkIndexByIdentifier(std::string const& label) const {
  LinkPointerVector const& links = m_referencedManipulator->m_linkPointerIndex;
  // A linear search, which returns the lowest index if a label occurs twice. The base is not in
  // this list, so its label gives 0xFFFFFFFF here although linkByIdentifier() finds it.
  for (std::size_t i = 0; i < links.size(); ++i)
    if (links[i] && links[i]->label() == label) return static_cast<std::uint32_t>(i);
  return 0xFFFFFFFFu;
}

OxManipulatorLink const* OxIndividualManipulator::linkByIdentifier(std::string const& label) const {
  // The base is found as well, since the mapping enters it under its label. For a resolved
  // reference the map is the referent's, so the base it yields is the referent and not this
  // object.
  LinkLabelMap const& labels = m_referencedManipulator->m_linkLabelMap;
  auto const it = labels.find(label);
  return it == labels.end() ? nullptr : it->second;
}

OxManipulatorLink const* OxIndividualManipulator::linkByIndex(std::uint32_t index) const {
  LinkPointerVector const& links = m_referencedManipulator->m_linkPointerIndex;
  if (index < links.size()) return links[index];
  // The base index means this very object, even when the other indices are answered from a
  // referent. Callers rely on this by comparing the result with `this`.
  if (index == theBaseIndex) return this;
  return nullptr;
}

// Keeps a plain pointer to the first element with the wanted label, so the vector must outlive
// this object's use of it and must not relocate its elements. If nothing matches, the earlier
// target stays. Copying or assigning a manipulator resets the target, so this has to be called
// after such steps.
bool OxIndividualManipulator::configureManipulatorReference(
    OxXmlVectorType<OxIndividualManipulator> const& manipulators) {
  if (!m_manipulatorReferenceDescription.isManipulatorReferenced()) return false;
  std::string const& wanted = m_manipulatorReferenceDescription.referencedManipulatorLabel();
  for (OxIndividualManipulator const& candidate : manipulators.vectorContainer()) {
    if (candidate.label() != wanted) continue;
    m_referencedManipulator = &candidate;
    setShapeSource(&candidate);
    return true;
  }
  return false;
}

bool OxIndividualManipulator::findAndConvertToReferences() {
  if (m_manipulatorReferenceDescription.isManipulatorReferenced()) return true;
  // The base keeps its own shapes: the manipulator's document holds no
  // reference description for it, so a base reference would not survive a
  // save. Its links still share among themselves.
  for (OxManipulatorLink& child : memberChildLinks().vectorContainer())
    child.useReferencesWherePossible(m_linkPointerIndex);
  // The detour through a copy is needed because assigning the object to itself returns at once.
  // This way the whole tree is assigned afresh and the index rebuilt over it.
  OxIndividualManipulator const rebuilt(*this);
  *this = rebuilt;
  return true;
}

// ---------------------------------------------------------------------------
// Editing.

bool OxIndividualManipulator::aboutToModifyLink(std::string const& label) {
  // Prepares a link for a change of its shapes: links that borrow them by label first receive
  // their own copy, so the change stays with the target. The target itself is not altered and no
  // link is moved, so pointers to links stay valid across the call. An unknown label or a null
  // entry gives false.
  auto const found = m_linkLabelMap.find(label);
  if (found == m_linkLabelMap.end() || !found->second) return false;
  OxManipulatorLink const* target = found->second;
  for (OxManipulatorLink const* link : m_linkPointerIndex) {
    if (!link) continue;
    OxLinkReferenceDescription const& description = link->linkReferenceDescription();
    if (!description.isShapeReferenced() || description.referencedLinkLabel() != label) continue;
    // The same link is looked up again by label because the index holds const pointers, while the
    // label map gives one that can be edited.
    auto const again = m_linkLabelMap.find(link->label());
    if (again == m_linkLabelMap.end() || !again->second) continue;
    OxManipulatorLink* sharing = again->second;
    OxShapeContainer const shapes = target->shapeContainer();
    OxLinkReferenceDescription own = sharing->linkReferenceDescription();
    own.setIsShapeReferenced(false);
    sharing->setLinkReferenceDescription(own);
    // Its shapes are numbered and used at once, so that a change of the
    // target before the next mapping no longer reaches it.
    sharing->setShapeContainer(shapes);
    sharing->setLinkReferences(m_linkLabelMap);
  }
  return true;
}

bool OxIndividualManipulator::replaceLinkAndChildren(std::string const& label,
                                                     OxManipulatorLink const& link) {
  bool result = false;
  if (aboutToModifyLink(label)) {
    // The subscript adds no entry, because aboutToModifyLink() has just confirmed that the label
    // exists.
    OxManipulatorLink* target = m_linkLabelMap[label];
    if (target) {
      // A copy first: `link` may lie inside the subtree being replaced.
      OxManipulatorLink const replacement(link);
      // The qualified call assigns the link part only. The target can be the base, which is this
      // manipulator, and its own members such as surfaces and the self-collision map must then
      // survive.
      target->OxManipulatorLink::operator=(replacement);
      result = true;
    } else {
      Ox::Print::instance().write(
          4, "OxIndividualManipulator::replaceLinkAndChildren(): unexpected NULL pointer for link %s.\n",
          label.c_str());
    }
  }
  // The index still describes the replaced subtree at this point. It is rebuilt on failure too,
  // which changes nothing but costs a mapping.
  remap();
  return result;
}

// Common body of the three replacements by label; the setter is passed as a member pointer. These
// setters exchange a property inside a link and leave the tree's structure alone, so no remap()
// follows. An unknown label returns false with nothing changed.
template <class Value>
bool OxIndividualManipulator::replaceByLabel(std::string const& label, Value const& value,
                                             void (OxManipulatorLink::*setter)(Value const&)) {
  auto const found = m_linkLabelMap.find(label);
  if (found == m_linkLabelMap.end() || !found->second) return false;
  (found->second->*setter)(value);
  return true;
}

bool OxIndividualManipulator::replaceLinkKinematics(std::string const& label,
                                                    OxLinkKinematics const& kinematics) {
  return replaceByLabel(label, kinematics, &OxManipulatorLink::setLinkKinematics);
}

bool OxIndividualManipulator::replaceLinkShape(std::string const& label, OxShape const& shape) {
  return replaceByLabel(label, shape, &OxManipulatorLink::setShape);
}

bool OxIndividualManipulator::replaceLinkPrimaryFrame(std::string const& label,
                                                      OxCoordinateSystemTransformation const& frame) {
  return replaceByLabel(label, frame, &OxManipulatorLink::setPrimaryFrame);
}

// The index only supplies the label, and the edit goes through this object's own label map. For
// the base index this reaches the manipulator itself. For a mapped reference the link comes from
// the referent but the own map is empty, so the call returns false and the referent is not edited.
bool OxIndividualManipulator::replaceLinkKinematics(std::uint32_t index, OxLinkKinematics const& kinematics) {
  OxManipulatorLink const* link = linkByIndex(index);
  if (!link) return false;
  std::string const label = link->label();
  return replaceLinkKinematics(label, kinematics);
}

bool OxIndividualManipulator::replaceLinkShape(std::uint32_t index, OxShape const& shape) {
  OxManipulatorLink const* link = linkByIndex(index);
  if (!link) return false;
  std::string const label = link->label();
  return replaceLinkShape(label, shape);
}

bool OxIndividualManipulator::replaceLinkPrimaryFrame(std::uint32_t index,
                                                      OxCoordinateSystemTransformation const& frame) {
  OxManipulatorLink const* link = linkByIndex(index);
  if (!link) return false;
  std::string const label = link->label();
  return replaceLinkPrimaryFrame(label, frame);
}

bool OxIndividualManipulator::transformLinkComponentsBy(
    std::string const& label, OxCoordinateSystemTransformation const& transformation) {
  auto const found = m_linkLabelMap.find(label);
  if (found == m_linkLabelMap.end() || !found->second) return false;
  found->second->transformComponentsBy(transformation);
  return true;
}

bool OxIndividualManipulator::transformLinkSubtreeBy(std::string const& label,
                                                     OxCoordinateSystemTransformation const& transformation) {
  auto const found = m_linkLabelMap.find(label);
  if (found == m_linkLabelMap.end()) return false;
  if (!found->second) {
    Ox::Print::instance().write(
        4, "OxIndividualManipulator::transformLinkSubtreeBy(): unexpected NULL pointer for link %s.\n",
        label.c_str());
    return false;
  }
  OxManipulatorLink* link = found->second;
  // Links that borrow shapes from this one are detached before the transformation, so theirs stay
  // where they are. The pointer taken above remains good, since the detaching edits links in place
  // without remapping.
  if (!aboutToModifyLink(label)) return false;
  return link->transformLinkTreeBy(transformation);
}

// ---------------------------------------------------------------------------
// Surfaces.

bool OxIndividualManipulator::lookup(std::string const& label, OxDataMap const*& properties) const {
  // `properties` is written only on success, so a caller's earlier pointer survives a miss. A
  // pointer obtained here should not be kept across a change of the surfaces.
  OxDataMap const* found = m_surfaces.lookupPointer(OxXmlBasicType<std::string>(label));
  if (!found) return false;
  properties = found;
  return true;
}

bool OxIndividualManipulator::setSurfaceProperties(std::string const& label, OxDataMap const& properties) {
  OxXmlBasicType<std::string> const key(label);
  // Only an existing label can be given new properties; an unknown one returns false and is not
  // added.
  if (!m_surfaces.lookupPointer(key)) return false;
  m_surfaces.add(key, properties);
  OxSurfaceRevision::advance();
  return true;
}

bool OxIndividualManipulator::setSurfacesByIDs(std::uint32_t linkIndex, unsigned int shapeIndex,
                                               SurfaceMap const& surfaces) {
  OxManipulatorLink const* link = linkByIndex(linkIndex);
  if (!link) return false;
  // The base link is the manipulator itself, not one of its children.
  if (link == this) return setSurfacesByShapeID(shapeIndex, surfaces);
  // The link found by index is const and serves only for its label. The change goes down through
  // the member links, and the first child that reports success ends the search.
  std::string const label = link->label();
  for (OxManipulatorLink& child : memberChildLinks().vectorContainer())
    if (child.setSurfaces(label, shapeIndex, surfaces)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Self-collision candidates.

void OxIndividualManipulator::buildSelfCollisionLinkMap() {
  m_manipSelfCollisionLinkMap.buildMapFromSystem(*this);
  // canCollide() reads only the table, so every change of the map has to be followed by this call.
  mapLinkCollisionCandidates();
}

void OxIndividualManipulator::setSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap const& map) {
  m_manipSelfCollisionLinkMap = map;
  mapLinkCollisionCandidates();
}

void OxIndividualManipulator::setSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap&& map) {
  // An object of a derived class goes through the const overload instead. So does a map passed
  // back to its own manipulator, because takeMap() would clear the very entries it is meant to
  // take.
  if (typeid(*this) != typeid(OxIndividualManipulator) || &map == &m_manipSelfCollisionLinkMap) {
    setSelfCollisionLinkMap(std::as_const(map));
    return;
  }
  takeMap(m_manipSelfCollisionLinkMap, map);
  mapLinkCollisionCandidates();
}

// Hands the entries over to the caller, whose old ones are dropped. The manipulator is left with
// an empty map, so the table computed next is false throughout.
void OxIndividualManipulator::takeSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap& map) {
  map.mapContainer().clear();
  map.mapContainer().swap(m_manipSelfCollisionLinkMap.mapContainer());
  mapLinkCollisionCandidates();
}

OxManipulatorSelfCollisionLinkMap const& OxIndividualManipulator::selfCollisionLinkMap() const {
  return m_manipSelfCollisionLinkMap;
}

// Turns the map of label pairs into a symmetric bit table with one row per joint link and a last
// row for the base. With two joints n is 3 and the base has row 2. If the map checks "b" (row 1)
// against "a" (row 0), the entries [1][0] and [0][1] become true.
void OxIndividualManipulator::mapLinkCollisionCandidates() {
  unsigned int const n = jointDof() + 1;
  // Each row cleared in place: copying a row of bits goes bit by bit.
  m_collisionCandidateTable.resize(n);
  for (std::vector<bool>& row : m_collisionCandidateTable) row.assign(n, false);
  // A map built from the links holds every pair unchecked: then no row is
  // needed, though a missing link is still reported.
  auto const& outerMap = m_manipSelfCollisionLinkMap.mapContainer();
  bool const checksAPair = std::any_of(outerMap.begin(), outerMap.end(), [](auto const& outer) {
    auto const& innerMap = outer.second.mapContainer();
    return std::any_of(innerMap.begin(), innerMap.end(),
                       [](auto const& inner) { return inner.second.value(); });
  });
  // The rows by label, so that the work follows the pairs the map checks
  // rather than every pair of links (the map is often empty). Sorted, a
  // label's rows are found without a search tree of their own.
  using Row = std::pair<std::string const*, unsigned int>;
  std::vector<Row> rows;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = i + 1 < n ? linkByIndex(i) : this;
    if (!link) {
      for (unsigned int j = 0; j < n; ++j)
        Ox::Print::instance().write(4, "Invalid link pointer [%d][%d]", static_cast<int>(i),
                                    static_cast<int>(j));
      continue;
    }
    // The rows keep the address of each label and not a copy, which holds as long as no link is
    // renamed or moved before the loop below ends.
    if (checksAPair) rows.emplace_back(&link->label(), i);
  }
  if (!checksAPair) return;
  std::sort(rows.begin(), rows.end(), [](Row const& a, Row const& b) { return *a.first < *b.first; });
  // equal_range() compares a row with a label as well as a label with a row, hence the two
  // overloads.
  struct ByLabel {
    bool operator()(Row const& row, std::string const& label) const { return *row.first < label; }
    bool operator()(std::string const& label, Row const& row) const { return label < *row.first; }
  };
  // The outer labels come in the rows' order.
  auto rowAt = rows.begin();
  for (auto const& outer : m_manipSelfCollisionLinkMap.mapContainer()) {
    std::string const& label = outer.first.value();
    while (rowAt != rows.end() && *rowAt->first < label) ++rowAt;
    auto rowsEnd = rowAt;
    while (rowsEnd != rows.end() && *rowsEnd->first == label) ++rowsEnd;
    // A label in the map that belongs to no link is skipped. Since `rowAt` only ever moves
    // forward, the next outer label continues from here.
    if (rowAt == rowsEnd) continue;
    for (auto const& inner : outer.second.mapContainer()) {
      // Only pairs stored under their canonical keys (greater label outside)
      // are ever found by a lookup.
      if (!inner.second.value() || outer.first.value() < inner.first.value()) continue;
      auto const second = std::equal_range(rows.begin(), rows.end(), inner.first.value(), ByLabel());
      // Links that share a label form a run of neighbouring rows, so a pair of labels marks every
      // combination of the two runs. Equal labels may also set a diagonal entry, which
      // canCollide() never reads.
      for (auto i = rowAt; i != rowsEnd; ++i)
        for (auto j = second.first; j != second.second; ++j) {
          m_collisionCandidateTable[i->second][j->second] = true;
          m_collisionCandidateTable[j->second][i->second] = true;
        }
    }
  }
}

bool OxIndividualManipulator::canCollide(std::uint32_t a, std::uint32_t b) const {
  // A reference keeps neither links nor a map of its own: the pairs are its
  // referent's, as its links are (one level, as for the links).
  decltype(m_collisionCandidateTable) const& table = m_referencedManipulator != nullptr
                                                         ? m_referencedManipulator->m_collisionCandidateTable
                                                         : m_collisionCandidateTable;
  std::uint32_t const n = static_cast<std::uint32_t>(table.size());
  // The base index is far outside the table and is mapped to the last row: with 12 joints n is 13
  // and the base becomes 12. An empty table uses 0, so the subtraction cannot wrap around.
  std::uint32_t const base = n == 0 ? 0 : n - 1;
  if (a == theBaseIndex) a = base;
  if (b == theBaseIndex) b = base;
  // A link does not collide with itself. This test precedes the range check, so two equal indices
  // give false without a message even when they are out of range.
  if (a == b) return false;
  if (a < n && b < table[a].size()) return table[a][b];
  Ox::Print::instance().write(
      4, "OxIndividualManipulator::canCollide(): indices (%d,%d) out of range.  Returning False.\n",
      static_cast<int>(a), static_cast<int>(b));
  return false;
}

// ---------------------------------------------------------------------------
// Bounding volumes and simplified shapes.

void OxIndividualManipulator::addBoundingVolumeToLinks(OxShape::OxShapeValues kind) const {
  unsigned int const n = jointDof();
  // The extra round with i equal to n stands for the base, which has no joint number. Links that
  // borrow their shape are passed over, since the volume is added at the shape's owner.
  for (unsigned int i = 0; i <= n; ++i) {
    OxManipulatorLink const* link = i < n ? linkByIndex(i) : this;
    if (!link || link->linkReferenceDescription().isShapeReferenced()) continue;
    // The volumes belong to the link's own shapes: the operation is const
    // towards the tree, not towards the shapes it owns.
    OxShape* top = const_cast<OxShape*>(link->memberShapeContainer().topElement());
    if (!top) continue;
    if (kind == OxShape::OxBoxType) {
      // The search starts at the top shape itself, so a link whose shape already is a box gets no
      // further one. Other kinds are not tested for here.
      bool hasBox = false;
      for (OxShape const* shape = top; shape && !hasBox; shape = shape->lowerFidelityRepresentation())
        hasBox = shape->type() == OxShape::OxBoxType;
      if (hasBox) continue;
    }
    top->addBoundingVolume(kind);
  }
}

void OxIndividualManipulator::addCapsuleBoundingVolumeToLinks() const {
  addBoundingVolumeToLinks(OxShape::OxCapsuleType);
}

void OxIndividualManipulator::addSphereBoundingVolumeToLinks() const {
  addBoundingVolumeToLinks(OxShape::OxSphereType);
}

void OxIndividualManipulator::addBoundingBoxToLinks() const { addBoundingVolumeToLinks(OxShape::OxBoxType); }

void OxIndividualManipulator::addConvexHullToLinks() const {
  // A hull is requested as a polygon mesh.
  addBoundingVolumeToLinks(OxShape::OxPolygonMeshType);
}

namespace {

/// Replaces each link's shape by the one bounding volume just added.
template <class Manipulator>
bool simplifyWith(Manipulator& manipulator, void (Manipulator::*add)() const) {
  // Older volumes are removed first, so that the lower-fidelity shape read below is the one just
  // added and not a leftover.
  manipulator.deleteAllBoundingVolumes();
  (manipulator.*add)();
  // The base is handled separately because the loop below covers only the joint links, 0 to n - 1.
  if (OxShape const* top = manipulator.memberShapeContainer().topElement()) {
    if (OxShape const* lower = top->lowerFidelityRepresentation()) {
      OxShape* copy = dynamic_cast<OxShape*>(lower->clone());
      if (copy) {
        manipulator.setShape(*copy);
        // The clone is deleted right after it is handed over, so setShape() has to keep a shape of
        // its own and not this pointer.
        delete copy;
      }
    }
  }
  unsigned int const n = manipulator.jointDof();
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (!link) continue;
    OxShape const* top = link->memberShapeContainer().topElement();
    OxShape const* lower = top ? top->lowerFidelityRepresentation() : nullptr;
    // A link without a shape, or one whose shape received no volume, keeps what it has. Such links
    // do not affect the result, which is true in every case.
    if (!lower) continue;
    // The copy outlives the shape it replaces.
    OxShape* copy = dynamic_cast<OxShape*>(lower->clone());
    if (!copy) continue;
    // The replacement goes by index and thus by label, because `link` is const. It can end the
    // life of `top` and `lower`, so neither is used after this call.
    manipulator.replaceLinkShape(i, *copy);
    delete copy;
  }
  return true;
}

}  // namespace

bool OxIndividualManipulator::simplifyLinkShapesWithCapsules() {
  // This changes the shapes for good: the detailed ones are not kept anywhere, so a caller who
  // needs them again must copy the manipulator first.
  return simplifyWith(*this, &OxIndividualManipulator::addCapsuleBoundingVolumeToLinks);
}

bool OxIndividualManipulator::simplifyLinkShapesWithConvexHulls() {
  return simplifyWith(*this, &OxIndividualManipulator::addConvexHullToLinks);
}
