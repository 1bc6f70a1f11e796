/*
 * Couples a manipulator system with its state, processing parameters and deformation states, and
 * keeps them in step while manipulators are added, exchanged, deleted, scaled or read from XML.
 * Copies share the system and the deformation states, each under an atomic count of other holders,
 * until one of them writes; the other values are copied at once. A typical edit copies its
 * arguments, calls aboutToModifySystem, changes the system, fits the state to it and then rebuilds
 * or repoints the deformation entries, which hold pointers to the system's links.
 */
#include "manipulator/stated/oxStatedSystem.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShape.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

template class OxXmlVectorType<OxDeformationState>;

// Stands in for the system while none is held, so that system() can return a reference without
// allocating.
OxManipulatorSystem const OxStatedSystem::m_theNullSystem;
OxStatedSystem::DeformationStates const OxStatedSystem::m_theNullDeformationStateVector;

namespace {

/// Joint positions that a state gains where it had none.
double const theMissingJointPosition = 1e-9;

}  // namespace

// ---------------------------------------------------------------------------
// Lifetime and sharing

OxStatedSystem::OxStatedSystem() { m_gjkEngine.setMaxIterations(m_processingParameters.maxGJKIterations()); }

// Costs no copy of the system: both objects point to the same one until either calls
// aboutToModifySystem. The collision report state is not taken over, and the GJK engine only
// receives the iteration limit of the copied parameters.
OxStatedSystem::OxStatedSystem(OxStatedSystem const& other) : OxXmlCompoundType(other) {
  shareFrom(other);
  copyValuesFrom(other);
  m_gjkEngine.setMaxIterations(m_processingParameters.maxGJKIterations());
}

OxStatedSystem& OxStatedSystem::operator=(OxStatedSystem const& other) {
  // Needed for more than speed: on self-assignment the releases below would null the very pointers
  // that shareFrom then reads, and the system would be lost.
  if (this == &other) return *this;
  OxXmlCompoundType::operator=(other);
  // Releasing first is safe: an object the other holds too has a count
  // above 0 and survives our release.
  releaseSystem();
  releaseDeformationStates();
  shareFrom(other);
  copyValuesFrom(other);
  // The report state was made for the system just released, so it is dropped rather than carried
  // along.
  delete m_collisionReportState;
  m_collisionReportState = nullptr;
  // The component registered before still points to the released system. Registering comes after
  // shareFrom, once m_system names the new one.
  reregisterSystem();
  reregisterDeformationState();
  m_gjkEngine.setMaxIterations(m_processingParameters.maxGJKIterations());
  return *this;
}

// Gives up one share of each object. The system and the deformation states are deleted only when
// no other holder is left, while the report state belongs to this object alone.
OxStatedSystem::~OxStatedSystem() {
  releaseSystem();
  releaseDeformationStates();
  delete m_collisionReportState;
}

void OxStatedSystem::copyValuesFrom(OxStatedSystem const& other) {
  m_state = other.m_state;
  m_processingParameters = other.m_processingParameters;
  m_modifiedShapeKeyVec = other.m_modifiedShapeKeyVec;
  m_isSystemModified = other.m_isSystemModified;
  m_selectedShapeKeyVector = other.m_selectedShapeKeyVector;
  m_transparencyAlpha = other.m_transparencyAlpha;
  m_isSelectionDataChanged = other.m_isSelectionDataChanged;
  m_isTransparentDisplay = other.m_isTransparentDisplay;
}

namespace {

typedef OxStatedSystem::ShareCount ShareCount;

// The count holds the number of OTHER holders, so the holder that finds 0
// before its decrement is the last one and deletes the object.
template <class T>
void releaseShare(T*& object, ShareCount*& count) {
  // With two holders the count is 1. The first release reads 1, leaves 0 and deletes nothing; the
  // second reads 0 and deletes both object and count. The acquire-release order makes the other
  // holders' earlier accesses complete before the deletion. A null count means that nothing is
  // held.
  if (count && count->fetch_sub(1, std::memory_order_acq_rel) == 0) {
    delete object;
    delete count;
  }
  object = nullptr;
  count = nullptr;
}

// Overwrites both pointers without releasing them, so the holder must hold nothing at this point.
// Relaxed order is enough because the source is itself a holder and keeps the object alive during
// the call. Joining a source that holds nothing leaves both pointers null.
template <class T>
void joinShare(T*& object, ShareCount*& count, T* otherObject, ShareCount* otherCount) {
  object = otherObject;
  count = otherCount;
  if (count) count->fetch_add(1, std::memory_order_relaxed);
}

/// Makes the holder the sole owner: a copy of a shared object made by
/// `copy` (a new empty one when none is held) with a count of its own. True
/// when it took a new object.
template <class T, class Make, class Copy>
bool takeOwnShare(T*& object, ShareCount*& count, Make const& make, Copy const& copy) {
  // A count of 0 means sole ownership, so the object is kept and existing pointers to it stay
  // valid. A null count falls through and gets a new object. With one other holder the count is 1:
  // this holder copies, its release leaves 0, and the other becomes the sole owner.
  if (count && count->load(std::memory_order_acquire) == 0) return false;
  T* const own = make();
  // The copy is taken while this holder still counts, so that no other
  // holder can find itself the sole owner and change the object meanwhile.
  if (object) copy(*own, *object);
  releaseShare(object, count);
  object = own;
  count = new ShareCount(0);
  return true;
}

template <class T, class Make>
bool takeOwnShare(T*& object, ShareCount*& count, Make const& make) {
  return takeOwnShare(object, count, make, [](T& own, T const& shared) { own = shared; });
}

/// A copy of a deformation state starts empty (its entries point into a
/// manipulator), so the entries are carried over explicitly: the copy goes
/// on from the deformation reached so far.
void copyDeformationStates(OxStatedSystem::DeformationStates& own,
                           OxStatedSystem::DeformationStates const& shared) {
  own = shared;
  for (unsigned int i = 0; i < own.size(); ++i)
    own[i].setDeformableManipulatorLinkVector(shared[i].deformableManipulatorLinkVector());
}

/// Fresh entries initialised from another system point into it; the
/// deformation reached in `kept` (entries of the same layout) is carried
/// into them.
void carryDeformation(OxDeformationState::LinkVector const& kept, OxDeformationState::LinkVector& fresh) {
  // Entries of different layouts cannot be matched by position, so the fresh ones then stay as
  // they were initialised.
  if (kept.size() != fresh.size()) return;
  for (unsigned int k = 0; k < fresh.size(); ++k) {
    // An entry whose shapes map differently is left undeformed, since the kept deformation belongs
    // to another set of shapes.
    if (kept[k].linkShapeToMorphedShapeMap() != fresh[k].linkShapeToMorphedShapeMap()) continue;
    // The assignment below also brings over the kept link pointer, which names a link of the other
    // system. The fresh pointer is saved first and put back afterwards.
    OxManipulatorLink const* const source = fresh[k].pLink();
    fresh[k] = kept[k];
    fresh[k].setpLink(source);
  }
}

/// The link a deformation entry of `manipulator` is made from: the links
/// in index order, then the base.
OxManipulatorLink const* entrySource(OxIndividualManipulator const& manipulator, unsigned int entry) {
  // With 6 joints, entries 0 to 5 are the links and entry 6 is the manipulator itself, which
  // serves as its own base link.
  return entry < manipulator.jointDof() ? manipulator.linkByIndex(entry) : &manipulator;
}

/// Whether an entry of a state laid out as its manipulator names a link
/// other than its own in `system`.
bool entriesNameOtherLinks(OxStatedSystem::DeformationStates const& states,
                           OxManipulatorSystem const& system) {
  OxManipulatorSystem::ManipulatorVector const& manipulators = system.manipulators();
  for (unsigned int i = 0; i < states.size() && i < manipulators.size(); ++i) {
    OxDeformationState::LinkVector const& entries = states[i].deformableManipulatorLinkVector();
    // One entry per joint plus the base is the layout entrySource relies on; a state laid out
    // otherwise is passed over here and in followHeldLinks.
    if (entries.size() != manipulators[i].jointDof() + 1) continue;
    for (unsigned int k = 0; k < entries.size(); ++k)
      if (entries[k].pLink() != entrySource(manipulators[i], k)) return true;
  }
  return false;
}

/// An edit that keeps the deformation reached may have given the system a
/// manipulator list of its own, moving the links: the entries still named
/// those of the list the other holders keep, and dangled once they dropped
/// it. They now name the held system's links; their shapes stay.
void followHeldLinks(OxStatedSystem& stated) {
  OxManipulatorSystem const& system = stated.system();
  // Leaving early keeps the deformation states shared when no link has moved, which spares a copy.
  if (!entriesNameOtherLinks(stated.deformationStates(), system)) return;
  // Comes before the non-const access below, because setpLink would otherwise write into entries
  // that other holders still read.
  stated.aboutToModifyDeformationState();
  OxStatedSystem::DeformationStates& states = stated.deformationStates();
  OxManipulatorSystem::ManipulatorVector const& manipulators = system.manipulators();
  for (unsigned int i = 0; i < states.size() && i < manipulators.size(); ++i) {
    OxDeformationState::LinkVector& entries = states[i].deformableManipulatorLinkVector();
    if (entries.size() != manipulators[i].jointDof() + 1) continue;
    for (unsigned int k = 0; k < entries.size(); ++k) entries[k].setpLink(entrySource(manipulators[i], k));
  }
}

}  // namespace

// Both pointers must have been released, or not yet set, since joinShare overwrites them.
void OxStatedSystem::shareFrom(OxStatedSystem const& other) {
  joinShare(m_system, m_systemShareCount, other.m_system, other.m_systemShareCount);
  joinShare(m_deformationStates, m_deformationShareCount, other.m_deformationStates,
            other.m_deformationShareCount);
}

void OxStatedSystem::releaseSystem() { releaseShare(m_system, m_systemShareCount); }

void OxStatedSystem::releaseDeformationStates() {
  releaseShare(m_deformationStates, m_deformationShareCount);
}

bool OxStatedSystem::takeOwnSystem() {
  return takeOwnShare(m_system, m_systemShareCount, [this] { return newManipulatorSystem(); });
}

// Passes copyDeformationStates because plain assignment, the default of takeOwnShare, would lose
// the entries.
bool OxStatedSystem::takeOwnDeformationStates() {
  return takeOwnShare(
      m_deformationStates, m_deformationShareCount, [this] { return newDeformationStateVector(); },
      copyDeformationStates);
}

// Must run before every write through m_system. Afterwards m_system is not null and has no other
// holder, but a reference taken earlier from system() may name the object left to the others. The
// modified flag is set even when no copy was needed.
void OxStatedSystem::aboutToModifySystem() {
  if (takeOwnSystem()) reregisterSystem();
  m_isSystemModified = true;
}

// The counterpart for the deformation states. It leaves m_isSystemModified alone, as a deformation
// does not change the system.
void OxStatedSystem::aboutToModifyDeformationState() {
  if (takeOwnDeformationStates()) reregisterDeformationState();
}

// Ends all sharing of system, manipulator list and deformation states, and keeps the deformation
// reached. It differs from aboutToModifySystem in leaving m_isSystemModified as it was, since the
// content stays the same.
void OxStatedSystem::detach() {
  if (takeOwnSystem()) reregisterSystem();
  // A copied system still shares its manipulator list with the object it
  // was copied from; mapping takes a list of its own and points the
  // references into it.
  m_system->mapManipulators();
  // Follows the mapping, because the entries set up below must point to links in the final
  // manipulator list.
  aboutToModifyDeformationState();
  DeformationStates& states = *m_deformationStates;
  unsigned int const n = m_system->numberOfManipulators();
  states.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    // Taken by value: init works on the same state, and carryDeformation needs the entries as they
    // were before it.
    OxDeformationState::LinkVector const kept = states[i].deformableManipulatorLinkVector();
    states[i].init(m_system->manipulators()[i]);
    carryDeformation(kept, states[i].deformableManipulatorLinkVector());
  }
}

// Counts the other holders, so 0 means either a sole holder or no system at all. With other
// threads copying or releasing, the number may be outdated on return.
int OxStatedSystem::systemShareCount() const {
  return m_systemShareCount ? m_systemShareCount->load(std::memory_order_relaxed) : 0;
}

int OxStatedSystem::deformationShareCount() const {
  return m_deformationShareCount ? m_deformationShareCount->load(std::memory_order_relaxed) : 0;
}

// Points the XML component at the current m_system after the pointer has changed. Before XML
// initialisation there is nothing to replace, as registerComponents makes the first registration.
void OxStatedSystem::reregisterSystem() {
  if (!xmlInitialized()) return;
  // Taken from an object that holds no system yet: the registered member
  // must still be one, for writing and reading.
  if (!m_system) takeOwnSystem();
  registerComponent(OxManip::OxSystemToken, m_system);
}

void OxStatedSystem::reregisterDeformationState() {
  // The deformation states are run-time data, not an XML member.
  (void)xmlInitialized();
}

OxManipulatorSystem* OxStatedSystem::newManipulatorSystem() const { return new OxManipulatorSystem(); }

OxStatedSystem::DeformationStates* OxStatedSystem::newDeformationStateVector() const {
  return new DeformationStates();
}

// ---------------------------------------------------------------------------
// XML

OxToken const& OxStatedSystem::classToken() { return OxManip::OxStatedSystemToken; }

OxXmlObject* OxStatedSystem::clone() const { return new OxStatedSystem(*this); }

OxXmlObject* OxStatedSystem::newObject() const { return new OxStatedSystem(); }

// The type test guards the cast; an object of a derived class is unequal whatever it holds.
bool OxStatedSystem::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStatedSystem const*>(other);
}

bool OxStatedSystem::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxStatedSystem::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxStatedSystem::registerComponents() {
  // The un-sharing step of aboutToModifySystem without its re-registration:
  // the member is registered right below, once.
  takeOwnSystem();
  m_isSystemModified = true;
  registerComponent(OxManip::OxSystemToken, m_system);
  registerComponent(OxManip::OxStateToken, &m_state);
  registerComponent(OxManip::OxProcessingParametersToken, &m_processingParameters);
  // Comes after takeOwnSystem, since it sizes the deformation states by the manipulators of the
  // system held now.
  initializeDeformationStates();
}

// Reading fills the registered system in place, so it is un-shared first; otherwise other holders
// would see the file's content.
bool OxStatedSystem::read(OxXmlReader& reader) {
  aboutToModifySystem();
  bool const result = OxXmlCompoundType::read(reader);
  // The count of states is repaired first and the joints within each state second. For 2
  // manipulators and 1 stored position state, the first step adds a default state and the second
  // gives it its joint values. Both steps also run after a failed read, and the result reports
  // only the read itself, not the repairs.
  validateTopLevelDimensions();
  validateLowLevelDimensions();
  initializeDeformationStates();
  // The engine holds its own copy of the limit, and the parameters have just been read over.
  m_gjkEngine.setMaxIterations(m_processingParameters.maxGJKIterations());
  return result;
}

namespace {

/// An active state loaded with the stated system's state, as the distance
/// queries expect.
OxSystemActiveState loadedActiveState(OxStatedSystem const& stated) {
  OxSystemActiveState active;
  active.setNonredundantState(stated.state());
  return active;
}

}  // namespace

// Each check is written with ok on the right of the &&, so it still runs after an earlier one
// failed. The scenes are written through selfTestPath and do not affect the result.
bool OxStatedSystem::selfTest() const {
  using OxXml::withinTolerance;
  OxStatedSystem a = testObject();
  bool ok =
      OxXml::roundTripSelfTest(a, "OxStatedSystem.xml", classToken(), OxXml::OxRoundTripChecks::FileOnly);

  // The sphere around the whole sample holds more than its first manipulator.
  OxSphere const around = a.absoluteBoundingSphere();
  ok = around.center().approxEq(OxVector(0, 1, 0), 1e-8) && ok;
  ok = a.system().manipulators().size() > 0 &&
       around.radius() > a.system().manipulators()[0].absoluteBoundingSphere().radius() && ok;

  // Assignment over a stated system holding another sample, and a copy.
  OxStatedSystem b = testObject();
  a = testObject3();
  b = a;
  ok = a == b && ok;
  a = testObject2();
  OxStatedSystem const d(a);
  ok = a == d && ok;

  // Demonstration scenes, gzip-compressed by their names; only written.
  struct Scene {
    OxStatedSystem (*make)();
    char const* file;
  };
  Scene const scenes[] = {
      {[] { return tableWithObjects(0, true, true, true); }, "graspingDemoSS.xml.gz"},
      {&testObjectCollisionReasoning, "collisionReasoningDemoSS.xml.gz"},
      {&testObject7, "manipAndBall.xml.gz"},
      {&testObjectQuadrilateralLink, "quadrilateralJoint.xml.gz"},
      {&testObjectQuadrilateralLink2, "quadrilateralJointPivoted.xml.gz"},
  };
  for (Scene const& scene : scenes) {
    a = scene.make();
    a.writeToFile(OxXml::selfTestPath(scene.file), classToken());
  }

  // Propagating without collision checks is the system's own propagation.
  OxManipulatorSystemState byStated = a.state();
  OxManipulatorSystemState bySystem = a.state();
  a.propagateTo(0.1, byStated, nullptr);
  a.system().propagateStateBy(bySystem, 0.1);
  ok = byStated == bySystem && ok;

  // A second manipulator next to the third sample, apart from it.
  b.addManipulator(OxIndividualManipulator::testObject(), OxPositionState(), OxVelocityState());
  {
    OxSystemActiveState active = loadedActiveState(b);
    ok = b.distanceBetweenManipulators(0, 1, 0, 1e300, &active, 1) > 0 && ok;
  }

  // Two unit spheres whose centres are 5 apart are 3 apart.
  OxSphere const sphere(OxVector(0, 0, 0), 1, 3);
  b = OxStatedSystem();
  b.addShapeAsManipulator(sphere, OxCoordinateSystemTransformation(), "sphere");
  b.addShapeAsManipulator(sphere, OxCoordinateSystemTransformation(OxVector(5, 0, 0)), "sphere2");
  {
    OxSystemActiveState active = loadedActiveState(b);
    ok = withinTolerance(b.distanceBetweenManipulators(0, 1, 0, 1e300, &active, 0), 3, 1e-9) && ok;
  }

  // Deleting the first renumbers the second to index 0.
  a = b;
  ok = a.deleteManipulator("sphere") == 0 && ok;
  ok = a.deleteManipulator("sphere2") == 0 && ok;

  // Merging appends the other's manipulators and states; an enlarged
  // bounding sphere changes no distance.
  b.setSystem(OxManipulatorSystem::testObject9());
  // setSystem leaves the state alone, which still describes the two spheres; this replaces it with
  // one that fits the new system.
  b.addCompatibleState();
  a = b;
  b.setIndividualCoordinateSystemTransformation(0, OxCoordinateSystemTransformation(OxVector::xVector(2)));
  OxManipulatorSystem system = b.system();
  OxManipulatorSystem::ManipulatorVector manipulators;
  if (system.manipulators().size() > 0) {
    OxIndividualManipulator enlarged = system.manipulators()[0];
    enlarged.setAbsoluteBoundingSphere(OxSphere(OxVector(0, 0, 0), 100, 3));
    manipulators.pushBack(enlarged);
  }
  system.setManipulators(manipulators);
  b.setSystem(system);
  ok = a.mergeWith(b) && ok;
  OxSystemActiveState active = loadedActiveState(a);
  // The other manipulator was moved by 2 along x. The surfaces face each other at x = 0.5 and x =
  // 1.5, the witness points checked below, which gives the gap of 1.
  ok = withinTolerance(a.distanceBetweenManipulators(0, 1, 0, 1e300, &active, 1), 1, 0.01) && ok;
  OxVector onFirst;
  OxVector onSecond;
  ok = withinTolerance(
           a.distanceAndWitnessPointsBetweenManipulators(0, 1, 0, 1e300, onFirst, onSecond, &active, 1), 1,
           1e-6) &&
       ok;
  ok = onFirst.approxEq(OxVector(0.5, 0, 0), 1e-6) && ok;
  return onSecond.approxEq(OxVector(1.5, 0, 0), 1e-6) && ok;
}

// Compares content, not shared pointers. Going through system() and deformationStates() makes an
// object that holds none equal to one that holds an empty one. The report state and
// m_isSystemModified take no part.
bool OxStatedSystem::operator==(OxStatedSystem const& other) const {
  if (!OxXmlCompoundType::operator==(other)) return false;
  if (!(system() == other.system())) return false;
  if (!(m_state == other.m_state)) return false;
  if (!(m_processingParameters == other.m_processingParameters)) return false;
  if (!(deformationStates() == other.deformationStates())) return false;
  if (m_modifiedShapeKeyVec.size() != other.m_modifiedShapeKeyVec.size()) return false;
  for (std::size_t i = 0; i < m_modifiedShapeKeyVec.size(); ++i)
    if (!(m_modifiedShapeKeyVec[i] == other.m_modifiedShapeKeyVec[i])) return false;
  if (m_selectedShapeKeyVector.size() != other.m_selectedShapeKeyVector.size()) return false;
  for (std::size_t i = 0; i < m_selectedShapeKeyVector.size(); ++i)
    if (!(m_selectedShapeKeyVector[i] == other.m_selectedShapeKeyVector[i])) return false;
  return m_transparencyAlpha == other.m_transparencyAlpha &&
         m_isSelectionDataChanged == other.m_isSelectionDataChanged &&
         m_isTransparentDisplay == other.m_isTransparentDisplay;
}

// ---------------------------------------------------------------------------
// Dimension repair

bool OxStatedSystem::validateTopLevelDimensions() {
  // Only the number of position states is tested against the manipulators; a missing velocity
  // state is left to validateLowLevelDimensions. True means that nothing had to change.
  unsigned int const n = system().numberOfManipulators();
  OxXmlVectorType<OxPositionState> const& positions = m_state.positionStates();
  OxXmlVectorType<OxVelocityState> const& velocities = m_state.velocityStates();
  unsigned int const p = positions.size();
  if (p == n) return true;
  Ox::Print::instance().write(
      4,
      "OxStatedSystem::validateTopLevelDimensions(): number of states does not equal the "
      "number of systems in the input file--correcting.\n");
  OxXmlVectorType<OxPositionState> newPositions;
  OxXmlVectorType<OxVelocityState> newVelocities;
  newPositions.resize(n);
  newVelocities.resize(n);
  // For 3 manipulators and 5 states the last two are dropped. For 3 manipulators and 1 state,
  // entries 1 and 2 stay default and have yet to be sized to their joints.
  unsigned int const kept = std::min(n, p);
  for (unsigned int j = 0; j < kept; ++j) {
    newPositions[j] = positions[j];
    if (j < velocities.size()) newVelocities[j] = velocities[j];
  }
  // Set only after the loop, because positions and velocities are references into m_state and must
  // keep the old values until then.
  m_state.setPositionStates(newPositions);
  m_state.setVelocityStates(newVelocities);
  return false;
}

// Checks the states that have a manipulator and rebuilds every state on a mismatch. It returns
// true when nothing changed, also for a state without positions.
bool OxStatedSystem::validateLowLevelDimensions() {
  OxXmlVectorType<OxPositionState> const& positions = m_state.positionStates();
  OxXmlVectorType<OxVelocityState> const& velocities = m_state.velocityStates();
  unsigned int const p = positions.size();
  if (p == 0) return true;
  OxManipulatorSystem const& sys = system();
  unsigned int const checked = std::min(p, sys.numberOfManipulators());
  bool mismatch = false;
  for (unsigned int i = 0; i < checked; ++i) {
    unsigned int const dof = sys.manipulators()[i].jointDof();
    if (positions[i].jointPositions().size() != dof) {
      Ox::Print::instance().write(
          4,
          "OxStatedSystem::validateLowLevelDimensions: joint positions do not match the "
          "numbers of degrees of freedom--correcting.\n");
      mismatch = true;
    }
    // A manipulator without a velocity state counts as a mismatch too, so the rebuild below gives
    // it one.
    if (i >= velocities.size() || velocities[i].jointVelocities().size() != dof) {
      Ox::Print::instance().write(
          4,
          "OxStatedSystem::validateLowLevelDimensions: joint velocities do not match the "
          "numbers of degrees of freedom--correcting.\n");
      mismatch = true;
    }
  }
  if (!mismatch) return true;

  // Rebuilt from the old values: surplus ones cut off, missing positions
  // 1e-9, missing rates and velocity states zero. Position states beyond
  // the manipulators keep their values; every one gets a velocity state.
  OxXmlVectorType<OxPositionState> newPositions = positions;
  OxXmlVectorType<OxVelocityState> newVelocities;
  newVelocities.resize(p);
  for (unsigned int i = 0; i < p; ++i) {
    bool const hasVelocity = i < velocities.size();
    if (hasVelocity) newVelocities[i].setGeneralVelocity(velocities[i].generalVelocity());
    unsigned int const oldQ = positions[i].jointPositions().size();
    unsigned int const oldQd = hasVelocity ? velocities[i].jointVelocities().size() : 0u;
    // With 6 joints and 4 stored positions, the resize keeps the first 4 and the loop sets entries
    // 4 and 5 to 1e-9. A state beyond the manipulators has no joint count to follow and keeps its
    // own size.
    unsigned int const dof = i < checked ? sys.manipulators()[i].jointDof() : oldQ;
    OxPositionState::JointVector& q = newPositions[i].jointPositions();
    q.resize(dof);
    for (unsigned int j = oldQ; j < dof; ++j) q[j].value() = theMissingJointPosition;
    OxVelocityState::JointVector& qd = newVelocities[i].jointVelocities();
    qd.resize(dof);
    for (unsigned int j = 0; j < dof; ++j)
      qd[j].value() = j < oldQd ? velocities[i].jointVelocities()[j].value() : 0.0;
  }
  m_state.setPositionStates(newPositions);
  m_state.setVelocityStates(newVelocities);
  return false;
}

// ---------------------------------------------------------------------------
// The system and its editing

OxManipulatorSystem const& OxStatedSystem::system() const { return m_system ? *m_system : m_theNullSystem; }

// Replaces the system but not the state. When the manipulators or joints differ, the caller
// follows up with addCompatibleState or setToMidpointState, as setFromSystem does.
void OxStatedSystem::setSystem(OxManipulatorSystem const& system) {
  // `system` may be the held object, which un-sharing leaves to the others.
  OxManipulatorSystem const copy(system);
  aboutToModifySystem();
  *m_system = copy;
  initializeDeformationStates();
}

// Takes ownership of the pointer, so the caller must not delete it or leave it with another owner.
// Null is reported and changes nothing.
void OxStatedSystem::setAndDeleteSystemPointer(OxManipulatorSystem* system) {
  if (!system) {
    Ox::Print::instance().write(
        4, "OxStatedSystem::setAndDeleteSystemPointer(): null system, nothing changed.\n");
    return;
  }
  // Leaves a system of this object's own with a count of 0. That count goes on to serve the
  // pointer taken over below.
  aboutToModifySystem();
  if (system != m_system) {
    delete m_system;
    m_system = system;
  }
  // The pointer was replaced by hand, after aboutToModifySystem had done its own registering, so
  // the component must be pointed at the new object.
  reregisterSystem();
  initializeDeformationStates();
}

void OxStatedSystem::setFromSystem(OxManipulatorSystem const& system) {
  setSystem(system);
  setToMidpointState();
}

// Reduces the whole system to one manipulator at its midpoint state. The argument is copied first
// because it may lie in the system that is about to be replaced.
void OxStatedSystem::setFromManipulator(OxIndividualManipulator const& manipulator) {
  OxIndividualManipulator const copy(manipulator);
  aboutToModifySystem();
  m_system->setFromIndividualManipulator(copy);
  initializeDeformationStates();
  setToMidpointState();
}

// Starts an edit in place: the caller fills the returned manipulator and then calls
// finalizeOneManipulator. The reference points into the held system, so another edit in between
// may leave it dangling.
OxIndividualManipulator& OxStatedSystem::clearAndInitializeForOneManipulator() {
  setFromManipulator(OxIndividualManipulator());
  m_system->aboutToModifyManipulator(0u);
  return *m_system->manipulatorByLabel(m_system->manipulators()[0].label());
}

// Needed after the caller's changes, since the deformation states and the state were last sized
// for the empty manipulator.
void OxStatedSystem::finalizeOneManipulator() {
  initializeDeformationStates();
  setToMidpointState();
}

// Does nothing until a report state exists. The reset drops what was kept for the former
// manipulators, and only then is the current state loaded.
void OxStatedSystem::refreshCollisionReportState() {
  if (!m_collisionReportState) return;
  m_collisionReportState->resetForSystemChange();
  m_collisionReportState->setNonredundantState(m_state);
}

// The arguments are copied because they may refer to this object's own manipulators or states,
// which the un-sharing and the resizes below can move.
void OxStatedSystem::addManipulator(OxIndividualManipulator const& manipulator,
                                    OxPositionState const& position, OxVelocityState const& velocity) {
  OxIndividualManipulator const copy(manipulator);
  OxPositionState const p(position);
  OxVelocityState const v(velocity);
  aboutToModifySystem();
  unsigned int const n = m_system->numberOfManipulators();
  m_system->addManipulator(copy);
  // State and manipulator must share one index. With 2 manipulators the new state goes to index 2,
  // and the resize also evens out a state vector that was shorter or longer before.
  m_state.positionStates().resize(n + 1);
  m_state.positionStates()[n] = p;
  m_state.velocityStates().resize(n + 1);
  m_state.velocityStates()[n] = v;
  // The position and velocity passed may lack joint values, as the default ones used in selfTest
  // do; this fits them to the new manipulator's joints.
  m_system->rightSizeState(m_state);
  initializeDeformationStates();
  refreshCollisionReportState();
}

// The new manipulator takes over the index of the old one, so the other states stay as they are.
// An index beyond the position states is refused before anything is un-shared.
bool OxStatedSystem::exchangeManipulator(unsigned int index, OxIndividualManipulator const& manipulator,
                                         OxPositionState const& position, OxVelocityState const& velocity) {
  if (index >= m_state.positionStates().size()) return false;
  OxIndividualManipulator const copy(manipulator);
  OxPositionState const p(position);
  OxVelocityState const v(velocity);
  aboutToModifySystem();
  if (index >= m_system->numberOfManipulators()) return false;
  // Held as a string of its own, since the manipulator it comes from is replaced by the call that
  // uses it.
  std::string const label = m_system->manipulators()[index].label();
  if (!m_system->exchangeManipulator(label, copy)) return false;
  m_state.positionStates()[index] = p;
  // The velocity vector may be the shorter one of an unchecked state.
  if (m_state.velocityStates().size() <= index) m_state.velocityStates().resize(index + 1);
  m_state.velocityStates()[index] = v;
  m_system->rightSizeState(m_state);
  initializeDeformationStates();
  refreshCollisionReportState();
  return true;
}

// Wraps the shape in a single link that is the whole manipulator. The placement goes into the
// position state, not into the shape, so the object can be moved later by changing its state
// alone. The result is the count before adding, which is the index addManipulator gives the new
// entry.
unsigned int OxStatedSystem::addShapeAsManipulator(OxShape const& shape,
                                                   OxCoordinateSystemTransformation const& placement,
                                                   std::string const& label) {
  unsigned int const index = system().numberOfManipulators();
  OxManipulatorLink link;
  link.setFromShape(shape);
  link.setLabel(label);
  OxIndividualManipulator manipulator;
  manipulator.setFromLink(link);
  OxPositionState position;
  position.setCoordSysXForm(placement);
  addManipulator(manipulator, position, OxVelocityState());
  return index;
}

// Returns the former index of the deleted manipulator, or -1 when the label is unknown.
int OxStatedSystem::deleteManipulator(std::string const& label) {
  aboutToModifySystem();
  if (!m_system->manipulatorByLabel(label)) return -1;
  unsigned int const index = m_system->deleteManipulator(label);
  if (index == 0xFFFFFFFFu) return -1;
  // Erasing at the same index keeps states and manipulators paired: after deleting 1 of 0, 1 and
  // 2, state 2 moves to 1 along with its manipulator. Each vector has its own bound check because
  // the two may differ in length.
  if (index < m_state.positionStates().size()) m_state.positionStates().erase(index);
  if (index < m_state.velocityStates().size()) m_state.velocityStates().erase(index);
  m_system->rightSizeState(m_state);
  initializeDeformationStates();
  refreshCollisionReportState();
  // Its entries describe the manipulators as they stood at the last
  // propagation: the ones behind the deleted one would be read with their
  // former neighbour's kinematics. It knows none until the next propagation,
  // as a copy's.
  m_ownActiveState.resetForSystemChange();
  return static_cast<int>(index);
}

bool OxStatedSystem::mergeWith(OxStatedSystem const& other) {
  // Merging with itself goes through a copy. That copy shares the system at first, but
  // aboutToModifySystem in the inner call gives this object its own, so the source does not grow
  // while it is being appended.
  if (&other == this) {
    OxStatedSystem const copy(*this);
    return mergeWith(copy);
  }
  aboutToModifySystem();
  // Both merges run before their results are combined, so a failed merge of the systems does not
  // skip that of the states.
  bool const systems = m_system->mergeWith(other.system());
  bool const states = m_state.mergeWith(other.state());
  initializeDeformationStates();
  return systems && states;
}

OxSystemEnvironment const& OxStatedSystem::environment() const { return system().environment(); }

// Copied first, because the argument may be what environment() returned, a part of the held system
// that the un-sharing can leave behind.
void OxStatedSystem::setEnvironment(OxSystemEnvironment const& environment) {
  OxSystemEnvironment const copy(environment);
  aboutToModifySystem();
  m_system->setEnvironment(copy);
}

void OxStatedSystem::setCollisionExclusionMap(OxSystemCollisionExclusionMap const& map) {
  OxSystemCollisionExclusionMap const copy(map);
  aboutToModifySystem();
  m_system->setCollisionExclusionMap(copy);
}

// The layout of the links stays, so the deformation entries are only repointed by followHeldLinks.
// Initialising them anew would lose the deformation reached.
void OxStatedSystem::truncateValues(double const& tolerance) {
  aboutToModifySystem();
  m_system->truncateValues(tolerance);
  followHeldLinks(*this);
}

bool OxStatedSystem::findAndConvertToReferences() {
  aboutToModifySystem();
  bool const result = m_system->findAndConvertToReferences();
  // Here the entries are set up afresh instead of being repointed, so a deformation reached before
  // is not carried over.
  initializeDeformationStates();
  return result;
}

// The modified flag is set whether or not the limit could be changed; the result tells the two
// cases apart.
bool OxStatedSystem::setJointLimit(unsigned int index, std::string const& linkLabel, bool lower,
                                   double value) {
  aboutToModifySystem();
  bool const result = m_system->setJointLimit(index, linkLabel, lower, value);
  followHeldLinks(*this);
  return result;
}

// Keeps the deformation reached, also when the shapes are replaced: followHeldLinks changes the
// link pointers of the entries and nothing else.
bool OxStatedSystem::replaceLinkProperties(unsigned int index, std::string const& linkLabel,
                                           OxManipulatorLink const& link, bool withShapes) {
  aboutToModifySystem();
  bool const result = m_system->replaceLinkProperties(index, linkLabel, link, withShapes);
  followHeldLinks(*this);
  return result;
}

bool OxStatedSystem::setSurfacesByKey(OxShapeStateCacheKey const& key, SurfaceMap const& surfaces) {
  // The map may belong to a shape of the held system, so it is copied before the un-sharing.
  SurfaceMap const copy(surfaces);
  aboutToModifySystem();
  bool const result = m_system->setSurfacesByKey(key, copy);
  followHeldLinks(*this);
  return result;
}

unsigned int OxStatedSystem::jointDof(unsigned int const& index) const { return system().jointDof(index); }

void OxStatedSystem::rightSizeState(OxManipulatorSystemState& state) const { system().rightSizeState(state); }

OxSphere OxStatedSystem::absoluteBoundingSphere() const { return system().absoluteBoundingSphere(m_state); }

// Scales the manipulator together with its joint positions and rates, so that the state keeps
// matching the new size. The base placement and base velocity are left as they are. An index out
// of range changes nothing.
bool OxStatedSystem::scaleManipulatorBy(unsigned int index, double factor) {
  OxManipulatorSystem const& held = system();
  if (index >= held.numberOfManipulators()) return false;
  OxManipulatorSystem copy(held);
  OxManipulatorSystem::ManipulatorVector list = copy.manipulators();
  list[index].scaleBy(factor);

  // Both held and original refer to the system still in place, which is why the joint values are
  // scaled before setSystem replaces it.
  OxIndividualManipulator const& original = held.manipulators()[index];
  if (index < m_state.positionStates().size()) {
    OxPositionState::JointVector& q = m_state.positionStates()[index].jointPositions();
    OxVelocityState::JointVector* qd = index < m_state.velocityStates().size()
                                           ? &m_state.velocityStates()[index].jointVelocities()
                                           : nullptr;
    unsigned int const joints = std::min(original.jointDof(), q.size());
    for (unsigned int j = 0; j < joints; ++j) {
      OxManipulatorLink const* link = original.linkByIndex(j);
      double const s = link ? link->linkKinematicsContainer().jointParameterScalability() : 0.0;
      // Blends between no scaling and full scaling. With factor 2, a scalability of 1 gives 2, 0
      // gives 1 and 0.5 gives 1.5. A joint without a link counts as 0 and keeps its value.
      double const m = factor * s + (1.0 - s);
      q[j].value() *= m;
      if (qd && j < qd->size()) (*qd)[j].value() *= m;
    }
  }
  // The scaled list goes into the local copy, and setSystem then does the un-sharing and sets up
  // the deformation states.
  copy.setManipulators(list);
  setSystem(copy);
  return true;
}

// ---------------------------------------------------------------------------
// The state

void OxStatedSystem::setIndividualPositionState(unsigned int index, OxPositionState const& position) {
  unsigned int const n = m_state.positionStates().size();
  if (index >= n) {
    Ox::Print::instance().write(
        4, "OxStatedSystem::setIndividualState(): manipulator index %d to big for position state size, %d",
        index, n);
    return;
  }
  // The joint count of the new state is not compared with the manipulator's; rightSizeState or
  // validateLowLevelDimensions can fit it afterwards.
  m_state.positionStates()[index] = position;
}

void OxStatedSystem::setIndividualCoordinateSystemTransformation(
    unsigned int index, OxCoordinateSystemTransformation const& placement) {
  unsigned int const n = m_state.positionStates().size();
  if (index >= n) {
    Ox::Print::instance().write(
        4,
        "OxStatedSystem::setIndividualCoordinateSystemTransformation(): manipulator index %d "
        "to big for position state size, %d",
        index, n);
    return;
  }
  m_state.positionStates()[index].setCoordSysXForm(placement);
}

void OxStatedSystem::setIndividualVelocityState(unsigned int index, OxVelocityState const& velocity) {
  unsigned int const n = m_state.velocityStates().size();
  if (index >= n) {
    Ox::Print::instance().write(
        4, "OxStatedSystem::setIndividualState(): manipulator index %d to big for velocity state size, %d",
        index, n);
    return;
  }
  m_state.velocityStates()[index] = velocity;
}

// Turns the base velocity in place and leaves the joint rates alone, as they do not depend on the
// base's orientation.
void OxStatedSystem::rotateIndividualBaseVelocity(unsigned int index, OxOrientation const& rotation) {
  unsigned int const n = m_state.velocityStates().size();
  if (index >= n) {
    Ox::Print::instance().write(4,
                                "OxStatedSystem::rotateIndividualBaseVelocity(): manipulator index %d to big "
                                "for velocity state size, %d",
                                index, n);
    return;
  }
  m_state.velocityStates()[index].generalVelocity().transformBy(rotation);
}

void OxStatedSystem::zeroIndividualVelocityState(unsigned int index) {
  unsigned int const n = m_state.velocityStates().size();
  if (index >= n) {
    Ox::Print::instance().write(
        4, "OxStatedSystem::setIndividualState(): manipulator index %d to big for velocity state size, %d",
        index, n);
    return;
  }
  OxVelocityState& velocity = m_state.velocityStates()[index];
  OxVelocityState::JointVector& qd = velocity.jointVelocities();
  // Zeroes the values but keeps the size, so the state still fits the manipulator's joints.
  for (unsigned int j = 0; j < qd.size(); ++j) qd[j].value() = 0.0;
  velocity.setGeneralVelocity(OxGeneralMotion::nullObject());
}

// Takes the states as given, without checking their number against the manipulators or the
// velocity states.
void OxStatedSystem::setPositionStates(OxXmlVectorType<OxPositionState> const& states) {
  m_state.setPositionStates(states);
}

void OxStatedSystem::setVelocityStates(OxXmlVectorType<OxVelocityState> const& states) {
  m_state.setVelocityStates(states);
}

void OxStatedSystem::setProcessingParameters(OxSystemProcessingParameters const& parameters) {
  m_processingParameters = parameters;
  // The engine keeps its own limit, so parameters changed by any other route do not reach it until
  // setMaxIterations is called again.
  m_gjkEngine.setMaxIterations(m_processingParameters.maxGJKIterations());
}

// Sizes a new default state to the system and replaces the current one with it, so former
// placements, joint values and velocities are gone.
void OxStatedSystem::addCompatibleState() {
  OxManipulatorSystemState state;
  rightSizeState(state);
  setState(state);
}

// Starts from a default state, so the base placements are reset as well as the joints.
void OxStatedSystem::setToMidpointState() {
  OxManipulatorSystemState state;
  rightSizeState(state);
  OxManipulatorSystem const& sys = system();
  unsigned int const n = std::min(sys.numberOfManipulators(), state.positionStates().size());
  for (unsigned int i = 0; i < n; ++i) {
    OxIndividualManipulator const& manipulator = sys.manipulators()[i];
    OxPositionState::JointVector& q = state.positionStates()[i].jointPositions();
    unsigned int const joints = std::min(manipulator.jointDof(), q.size());
    for (unsigned int j = 0; j < joints; ++j) {
      OxManipulatorLink const* link = manipulator.linkByIndex(j);
      if (!link) continue;
      // Limits of -1 and 3 give (3 + -1) * 0.5 = 1. A joint without a link was skipped above and
      // keeps the value from rightSizeState.
      q[j].value() = (link->jointActuator().upperLimit() + link->jointActuator().lowerLimit()) * 0.5;
    }
  }
  setState(state);
}

// ---------------------------------------------------------------------------
// Deformation states, shape keys and display data

OxStatedSystem::DeformationStates const& OxStatedSystem::deformationStates() const {
  return m_deformationStates ? *m_deformationStates : m_theNullDeformationStateVector;
}

// Creates an empty vector when none is held, but does not un-share an existing one. Whoever writes
// through the result calls aboutToModifyDeformationState first, as followHeldLinks does.
OxStatedSystem::DeformationStates& OxStatedSystem::deformationStates() {
  if (!m_deformationStates) aboutToModifyDeformationState();
  return *m_deformationStates;
}

void OxStatedSystem::setDeformationStates(DeformationStates const& states) {
  DeformationStates const copy(states);
  aboutToModifyDeformationState();
  *m_deformationStates = copy;
}

// Belongs after each change that can move, add or remove links, because the entries point to them.
// One state per manipulator is set up from the held system; unlike detach, this carries no earlier
// deformation over.
void OxStatedSystem::initializeDeformationStates() {
  aboutToModifyDeformationState();
  OxManipulatorSystem const& sys = system();
  unsigned int const n = sys.numberOfManipulators();
  m_deformationStates->resize(n);
  for (unsigned int i = 0; i < n; ++i) (*m_deformationStates)[i].init(sys.manipulators()[i]);
}

// Keeps a list without duplicates in order of first insertion. The null key is dropped, and the
// linear search suits a short list.
void OxStatedSystem::addModifiedShapeKeyVec(OxShapeStateCacheKey const& key) {
  if (key == OxShapeStateCacheKey::nullObject()) return;
  if (std::find(m_modifiedShapeKeyVec.begin(), m_modifiedShapeKeyVec.end(), key) !=
      m_modifiedShapeKeyVec.end())
    return;
  m_modifiedShapeKeyVec.push_back(key);
}

// Prefers the deformed shape and falls back to the one in the system, returning null when neither
// exists. The pointer is not owned by the caller and may dangle after the next edit.
OxShape const* OxStatedSystem::shapeByKey(OxShapeStateCacheKey const& key) const {
  unsigned int const manipulator = key.manipID();
  unsigned int const link = key.linkID();
  bool const isBase = link == 0xFFFFFFFEu;
  if (m_deformationStates && manipulator < m_deformationStates->size()) {
    OxDeformationState::LinkVector const& links =
        (*m_deformationStates)[manipulator].deformableManipulatorLinkVector();
    // The base has a link number of its own in the key, but its deformation entry is the last:
    // with 6 joints there are 7 entries and the base is entry 6. Without entries the index becomes
    // 0, which fails the size test below.
    unsigned int const entry = isBase ? (links.size() > 0 ? links.size() - 1 : 0u) : link;
    if (entry < links.size() && links[entry].deformable()) {
      if (OxShape const* deformed = links[entry].getDeformableShape(key.shapeID())) return deformed;
    }
  }
  OxManipulatorSystem const& sys = system();
  if (manipulator >= sys.numberOfManipulators()) return nullptr;
  OxManipulatorLink const* l = sys.manipulators()[manipulator].linkByIndex(link);
  if (!l) return nullptr;
  return l->shapeByIndex(key.shapeID());
}

// Changes one value in a copy of the shape's surfaces and hands the copy to setSurfacesByKey,
// since the shape itself may be shared with other holders. A key that finds no shape is ignored.
// firstMessage is a format string that must take exactly one double.
void OxStatedSystem::changeAlpha(OxShapeStateCacheKey const& key, double const& alpha, char const* dataKey,
                                 char const* firstMessage) {
  OxShape const* shape = shapeByKey(key);
  if (!shape) return;
  SurfaceMap surfaces = shape->surfaces();
  OxXmlBasicType<std::string> const entry(std::string("0"));
  OxDataMap data;
  // When entry "0" is missing, data stays empty and the add calls below create the entry with this
  // one value.
  surfaces.lookup(entry, data);
  // Without a value under the key the first message shows 0.
  double old = 0.0;
  data.lookup(dataKey, old);
  Ox::Print::instance().write(4, firstMessage, old);
  data.add(dataKey, alpha);
  double now = alpha;
  data.lookup(dataKey, now);
  Ox::Print::instance().write(4, "\nNew Alpha: %f\n", now);
  surfaces.add(entry, data);
  setSurfacesByKey(key, surfaces);
}

// This and the three methods below differ only in the data key they change and in the message that
// prints the old value.
void OxStatedSystem::changeAmbientAlpha(OxShapeStateCacheKey const& key, double const& alpha) {
  changeAlpha(key, alpha, "oxAmbientAlpha", "\noxAmbientAlpha: %f\n");
}

void OxStatedSystem::changeDiffuseAlpha(OxShapeStateCacheKey const& key, double const& alpha) {
  changeAlpha(key, alpha, "oxDiffuseAlpha", "\noxDiffuseAlpha: %f\n");
}

void OxStatedSystem::changeSpecularAlpha(OxShapeStateCacheKey const& key, double const& alpha) {
  changeAlpha(key, alpha, "oxSpecularAlpha", "\noxSpecularAlpha: %f\n");
}

void OxStatedSystem::changeEmissionAlpha(OxShapeStateCacheKey const& key, double const& alpha) {
  changeAlpha(key, alpha, "oxEmissionAlpha", "\noxEmissionAlpha: %f\n");
}
