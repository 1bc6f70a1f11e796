/*
 * Puts placement converters between what users ask for and what the base position control system
 * tracks. Users read and write their own desired placements and velocities, counted in the
 * converter's end-effectors where a manipulator has one. On each calculateState those desires are
 * copied straight to the tracked vectors for manipulators without a converter and translated by
 * the converter for the others, after which the base computes the state. Tools, one per converter
 * slot, measure the actual placements of the users' end-effectors. They hold pointers into the
 * converters and the stated system, so they are bound again whenever either may have changed.
 */
#include "walking/oxPosContSystemWithConv.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "walking/oxWalkingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxPositionControlSystemWithConverter::OxPositionControlSystemWithConverter() = default;

// The result has no converters. With a stated system in the base, the user vectors are sized and
// filled here; without one initializeStates returns at once and they stay empty.
OxPositionControlSystemWithConverter::OxPositionControlSystemWithConverter(
    OxPositionControlSystem const& base)
    : OxPositionControlSystem(base) {
  initializeStates();
}

OxPositionControlSystemWithConverter::OxPositionControlSystemWithConverter(
    OxPositionControlSystemWithConverter const& other)
    : OxPositionControlSystem(other) {
  copyFrom(other);
}

OxPositionControlSystemWithConverter& OxPositionControlSystemWithConverter::operator=(
    OxPositionControlSystemWithConverter const& other) {
  if (this != &other) {
    // The base part goes first because copyFrom binds the tools through statedSystem(), which must
    // already be the other's.
    OxPositionControlSystem::operator=(other);
    copyFrom(other);
  }
  return *this;
}

// Copies the converters and the three user vectors. The converting mark and the kept tracked
// vectors are left out, since they matter only during a running conversion.
void OxPositionControlSystemWithConverter::copyFrom(OxPositionControlSystemWithConverter const& other) {
  m_converters = other.m_converters;
  m_userDesiredPlacements = other.m_userDesiredPlacements;
  m_userDesiredVelocities = other.m_userDesiredVelocities;
  m_userActualPlacements = other.m_userActualPlacements;
  // The other's tools point at its own converters and system.
  bindConverterTools();
}

// The tools take no part: they are derived from the converters and the stated system.
bool OxPositionControlSystemWithConverter::operator==(
    OxPositionControlSystemWithConverter const& other) const {
  return OxPositionControlSystem::operator==(other) && m_converters == other.m_converters &&
         m_userDesiredPlacements == other.m_userDesiredPlacements &&
         m_userDesiredVelocities == other.m_userDesiredVelocities &&
         m_userActualPlacements == other.m_userActualPlacements;
}

bool OxPositionControlSystemWithConverter::equality(OxXmlObject const* other) const {
  // The exact type is matched before the cast, so an object of a further derived class is unequal
  // even when its shared members agree.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPositionControlSystemWithConverter const*>(other);
}

OxToken const& OxPositionControlSystemWithConverter::classToken() {
  return OxWalking::OxPositionControlSystemWithConverterToken;
}

// Of this class's own members only the converters enter the document; the user vectors are set up
// again by initializeStates.
void OxPositionControlSystemWithConverter::registerComponents() {
  OxPositionControlSystem::registerComponents();
  registerComponent(OxWalking::OxEndEffectorPlacementConverterVectorToken, &m_converters);
}

// Zero without a stated system, which makes servesExistingManipulator refuse every converter and
// initializeStates do nothing.
unsigned int OxPositionControlSystemWithConverter::numberOfManipulators() const {
  return statedSystem() ? statedSystem()->system().numberOfManipulators() : 0u;
}

// Here j is a converter slot, not a manipulator index. Empty slots are refused, and so is a
// converter whose manipulator is absent: with two manipulators, one made for index 2 is passed
// over.
bool OxPositionControlSystemWithConverter::servesExistingManipulator(unsigned int j) const {
  auto const& converters = m_converters.vectorContainer();
  return j < converters.size() && converters[j] != nullptr &&
         converters[j]->manipulatorIndex() < numberOfManipulators();
}

OxBaseEndEffectorPlacementConverter const*
OxPositionControlSystemWithConverter::endEffectorPlacementConverter(unsigned int i) const {
  unsigned int j = 0;
  // findConverterIndex turns manipulator index i into converter slot j; the two need not be equal.
  // Null means that the manipulator has no converter and the callers use the base instead.
  return m_converters.findConverterIndex(i, j) ? m_converters.vectorContainer()[j] : nullptr;
}

OxBaseEndEffectorPlacementConverter* OxPositionControlSystemWithConverter::endEffectorPlacementConverter(
    unsigned int i) {
  unsigned int j = 0;
  return m_converters.findConverterIndex(i, j) ? m_converters.vectorContainer()[j] : nullptr;
}

bool OxPositionControlSystemWithConverter::mergeWith(OxPositionControlSystemWithConverter const& other) {
  return OxPositionControlSystem::mergeWith(other);
}

// Initialising comes last because it binds the tools to the sets inside the newly copied
// converters. It also resets the users' desires to the actual placements when a stated system is
// present.
void OxPositionControlSystemWithConverter::setPlacementConverterVector(
    OxEndEffectorPlacementConverterVector const& converters) {
  m_converters = converters;
  connectComponents();
  initializeStates();
}

// Keeps tool j matched to converter j. Must run after any change to the converter vector, the
// stated system or its states, since the tools are handed addresses and states taken from them.
void OxPositionControlSystemWithConverter::bindConverterTools() {
  unsigned int const c = m_converters.size();
  if (m_converterTools.size() != c) m_converterTools.resize(c);
  OxStatedSystem const* stated = statedSystem();
  for (unsigned int j = 0; j < c; ++j) {
    OxEndEffectorTool& tool = m_converterTools[j];
    // A slot that serves nothing gets null pointers, so that its tool does not go on pointing at a
    // former manipulator or set.
    if (!stated || !servesExistingManipulator(j)) {
      tool.setManipulator(nullptr);
      tool.setEndEffectorSet(nullptr);
      continue;
    }
    OxBaseEndEffectorPlacementConverter const& converter = *m_converters.vectorContainer()[j];
    unsigned int const i = converter.manipulatorIndex();
    tool.setManipulator(&stated->system().manipulators()[i]);
    tool.setEndEffectorSet(&converter.endEffectorSet());
    OxManipulatorSystemState const& state = stated->state();
    // The state vectors may be shorter than the manipulator list; the tool then keeps the states
    // it had.
    if (i < state.positionStates().size() && i < state.velocityStates().size())
      tool.setPositionAndVelocityState(state.positionStates()[i], state.velocityStates()[i]);
  }
}

// Sizes the user vectors, binds the tools and lets the base initialise, then takes one of two
// ways. A normal call resets the users' desires to the present pose. A call made from within a
// converter leaves those desires alone and restores what the other manipulators were tracking.
bool OxPositionControlSystemWithConverter::initializeStates() {
  unsigned int const m = numberOfManipulators();
  if (m == 0) return true;
  // The mark is zero or more only while calculateState is inside a converter's placement call.
  bool const keepRequests = m_convertingManipulator >= 0;
  if (keepRequests) {
    // Saved before initializeStatesOf, which starts the tracked vectors afresh for every
    // manipulator.
    m_keptTrackedPlacements = OxPositionControlSystem::desiredPlacementVector();
    m_keptTrackedVelocities = OxPositionControlSystem::desiredVelocityVector();
  }
  if (m_userDesiredPlacements.size() != m) m_userDesiredPlacements.resize(m);
  if (m_userDesiredVelocities.size() != m) m_userDesiredVelocities.resize(m);
  if (m_userActualPlacements.size() != m) m_userActualPlacements.resize(m);
  bindConverterTools();
  // The tools are already bound at this point, so a calculateNewPlacements run by the base
  // initialisation can measure through them.
  if (!initializeStatesOf("OxPositionControlSystemWithConverter")) return false;
  if (keepRequests) {
    // A switch of description made by a converter: only the converting
    // manipulator starts again from where it stands.
    Placements& placements = trackedDesiredPlacements();
    Velocities& velocities = trackedDesiredVelocities();
    // With three manipulators and a converter switching number 1, entries 0 and 2 get their old
    // tracked values back and entry 1 keeps its fresh ones. The size checks cover manipulators
    // that had no tracked entry before.
    for (unsigned int k = 0; k < m; ++k) {
      if (static_cast<int>(k) == m_convertingManipulator) continue;
      if (k < m_keptTrackedPlacements.size()) placements[k] = m_keptTrackedPlacements[k];
      if (k < m_keptTrackedVelocities.size()) velocities[k] = m_keptTrackedVelocities[k];
    }
    bindConverterTools();
    // Returning here keeps the users' desires: the reset below would overwrite the very request
    // being converted.
    return true;
  }
  // Desired equals actual, so nothing is asked to move until a user sets a new placement.
  for (unsigned int k = 0; k < m; ++k) m_userDesiredPlacements[k] = m_userActualPlacements[k];
  // The base's velocities suit manipulators without a converter. Those with one are then
  // overwritten by their converter tool, as the users' end-effectors can differ in number and kind
  // from the tracked ones.
  m_userDesiredVelocities = OxPositionControlSystem::desiredVelocityVector();
  for (unsigned int j = 0; j < m_converters.size(); ++j)
    if (servesExistingManipulator(j))
      m_converterTools[j].setAllZeroEndEffectorVelocity(
          m_userDesiredVelocities[m_converters.vectorContainer()[j]->manipulatorIndex()]);
  // The base cycle's velocities changed the states the tools were given.
  bindConverterTools();
  return true;
}

// Takes the base's actual placements for all manipulators, then replaces those of converted
// manipulators with the placements of the converter's own end-effectors. The tracked set of such a
// manipulator, for instance the feet and body of a hexapod, is not what its users address.
void OxPositionControlSystemWithConverter::calculateNewPlacements() {
  OxPositionControlSystem::calculateNewPlacements();
  m_userActualPlacements = OxPositionControlSystem::actualPlacementVector();
  if (!statedSystem() || m_converters.size() == 0) return;
  auto const& positions = statedSystem()->state().positionStates();
  auto& states = velocityControlSystem().activeStates();
  // The shorter length is used because the converters can change before the tools are bound again.
  unsigned int const c =
      m_converters.size() < m_converterTools.size() ? m_converters.size() : m_converterTools.size();
  // Every tool receives the new position state before the next loop measures; otherwise placements
  // would come from the previous pose.
  for (unsigned int j = 0; j < c; ++j) {
    if (!servesExistingManipulator(j)) continue;
    unsigned int const i = m_converters.vectorContainer()[j]->manipulatorIndex();
    if (i < positions.size()) m_converterTools[j].setPositionState(positions[i]);
  }
  for (unsigned int j = 0; j < c; ++j) {
    if (!servesExistingManipulator(j)) continue;
    unsigned int const i = m_converters.vectorContainer()[j]->manipulatorIndex();
    if (i < states.size() && i < m_userActualPlacements.size())
      m_converterTools[j].calcAllEndEffectorPlacement(states[i], m_userActualPlacements[i]);
  }
}

// Passes the users' desires through unchanged where no converter exists. Converted manipulators
// are skipped, so their tracked entries stay as they are until the converter writes them.
void OxPositionControlSystemWithConverter::copyConverterDesiredVectors() {
  Placements& placements = trackedDesiredPlacements();
  Velocities& velocities = trackedDesiredVelocities();
  unsigned int const n =
      placements.size() < m_userDesiredPlacements.size() ? placements.size() : m_userDesiredPlacements.size();
  // Only receives the slot number that findConverterIndex reports; the value is not used.
  unsigned int j = 0;
  for (unsigned int i = 0; i < n; ++i)
    if (!m_converters.findConverterIndex(i, j)) placements[i] = m_userDesiredPlacements[i];
  for (unsigned int i = 0; i < n && i < velocities.size() && i < m_userDesiredVelocities.size(); ++i)
    if (!m_converters.findConverterIndex(i, j)) velocities[i] = m_userDesiredVelocities[i];
}

// Runs in a fixed order: plain copies, all placement conversions, all velocity conversions, then
// the base calculation on the tracked vectors. The first failing conversion ends the call with
// false, and tracked entries written before it remain.
bool OxPositionControlSystemWithConverter::calculateState(double t, OxManipulatorSystemState& state) {
  if (!statedSystem()) return false;
  // Also without converters: the desires users set are the ones followed.
  copyConverterDesiredVectors();
  if (m_converters.size() == 0) return OxPositionControlSystem::calculateState(t, state);
  auto const& manipulators = statedSystem()->system().manipulators();
  auto& activeStates = velocityControlSystem().activeStates();
  Placements& trackedPlacements = trackedDesiredPlacements();
  Velocities& trackedVelocities = trackedDesiredVelocities();
  // A converter that serves no existing manipulator is skipped without failing the call; on
  // success i receives its manipulator index.
  auto usable = [&](unsigned int j, unsigned int& i) {
    if (!servesExistingManipulator(j)) return false;
    i = m_converters.vectorContainer()[j]->manipulatorIndex();
    return true;
  };
  // In contrast to an unusable converter, a missing entry in one of these vectors makes the whole
  // call fail. It is tested anew for each converter, since an earlier one may have re-initialised
  // the system.
  auto reachable = [&](unsigned int i) {
    return i < activeStates.size() && i < m_userDesiredPlacements.size() && i < trackedPlacements.size() &&
           i < m_userDesiredVelocities.size() && i < trackedVelocities.size();
  };
  unsigned int i = 0;
  for (unsigned int j = 0; j < m_converters.size(); ++j) {
    if (!usable(j, i)) continue;
    if (!reachable(i)) return false;
    // A converter may switch the control description, which leads back into initializeStates on
    // this object; the mark tells it whose tracked values may start afresh.
    m_convertingManipulator = static_cast<int>(i);
    bool const converted = m_converters[j].convertEndEffectorPlacement(
        t, manipulators[i], *this, activeStates[i], m_userDesiredPlacements[i], trackedPlacements[i]);
    // Cleared before the result is looked at, so a failed conversion cannot make a later
    // initializeStates take the converter's way.
    m_convertingManipulator = -1;
    if (!converted) return false;
  }
  // A separate pass after all placements: a placement conversion can change the active
  // end-effector set, and the velocity output has to fit the set that is active in the end.
  for (unsigned int j = 0; j < m_converters.size(); ++j) {
    if (!usable(j, i)) continue;
    if (!reachable(i)) return false;
    if (!m_converters[j].convertEndEffectorVelocity(t, manipulators[i], *this, activeStates[i],
                                                    m_userDesiredVelocities[i], trackedVelocities[i]))
      return false;
  }
  return OxPositionControlSystem::calculateState(t, state);
}

// Produces zero velocities in the layout users address: the converter's tool where there is one,
// the base tool otherwise. Without a stated system the output is left as it was.
void OxPositionControlSystemWithConverter::setToZeroDesiredVelocityVector(Velocities& out) const {
  if (!statedSystem()) return;
  unsigned int const m = numberOfManipulators();
  out.resize(m);
  Tools const& tools = endEffectorTools();
  unsigned int const t = m < tools.size() ? m : static_cast<unsigned int>(tools.size());
  unsigned int j = 0;
  for (unsigned int k = 0; k < t; ++k) {
    if (m_converters.findConverterIndex(k, j) && j < m_converterTools.size())
      m_converterTools[j].setAllZeroEndEffectorVelocity(out[k]);
    else
      tools[k].setAllZeroEndEffectorVelocity(out[k]);
  }
  // Manipulators beyond the base tools get an empty velocity list, so nothing from an earlier use
  // of the output remains.
  for (unsigned int k = t; k < m; ++k) out[k].generalEndEffectorVelocities().resize(0);
}

// Stores the request on the users' side only; the tracked placement follows at the next
// calculateState. An index out of range prints a message and changes nothing.
void OxPositionControlSystemWithConverter::setDesiredPlacement(
    OxManipulatorEndEffectorPlacement const& placement, unsigned int i) {
  if (i < m_userDesiredPlacements.size()) {
    m_userDesiredPlacements[i] = placement;
    return;
  }
  Ox::Print::instance().write(
      4,
      "OxPositionControlSystemWithConverter::setDesiredPlacement(): index %d is to big "
      "for the placement size (%d).\n",
      i, m_userDesiredPlacements.size());
}

bool OxPositionControlSystemWithConverter::setDesiredPlacement(
    unsigned int i, unsigned int j, OxCoordinateSystemTransformation const& frame) {
  // The manipulator index is checked here, the end-effector index j by setOffsetInSystem, whose
  // result is returned.
  if (i < m_userDesiredPlacements.size()) return m_userDesiredPlacements[i].setOffsetInSystem(j, frame);
  Ox::Print::instance().write(
      4, "OxPositionControlSystemWithConverter::setDesiredPlacement(): bad manipulator (%d).\n", i);
  return false;
}

// Returns what the user asked for, not the converted placement being tracked. A bad index prints a
// message and yields the shared identity, so the returned reference is valid in either case.
OxCoordinateSystemTransformation const& OxPositionControlSystemWithConverter::desiredPlacement(
    unsigned int i, unsigned int j) const {
  if (i >= m_userDesiredPlacements.size()) {
    Ox::Print::instance().write(
        4, "OxPositionControlSystemWithConverter::desiredPlacement(), bad manipulator index (%d).\n", i);
    return OxCoordinateSystemTransformation::identity();
  }
  auto const& frames = m_userDesiredPlacements[i].offsetTransformations();
  if (j >= frames.size()) {
    Ox::Print::instance().write(
        4, "OxPositionControlSystemWithConverter::desiredPlacement(), bad end-effector index (%d).", j);
    return OxCoordinateSystemTransformation::identity();
  }
  return frames[j];
}

void OxPositionControlSystemWithConverter::addDesiredPlacement(unsigned int const& i,
                                                               OxManipulatorEndEffectorPlacement const& p) {
  if (i >= m_userDesiredPlacements.size()) {
    Ox::Print::instance().write(4,
                                "OxPositionControlSystemWithConverter::addDesiredPlacement(): index %d is to "
                                "big for the placement size (%d).\n",
                                i, m_userDesiredPlacements.size());
    return;
  }
  // Frames are appended, not replaced: adding two to a placement that holds one leaves three, with
  // the old one still first.
  for (unsigned int k = 0; k < p.size(); ++k)
    m_userDesiredPlacements[i].addOffsetTransformation(p.offsetTransformations()[k]);
}

OxEndEffectorRelativeLinkData const& OxPositionControlSystemWithConverter::endEffectorRelativeLinkData(
    unsigned int i, unsigned int j) const {
  // A manipulator with a converter is answered by the converter, so j counts the users'
  // end-effectors and not the tracked ones.
  if (OxBaseEndEffectorPlacementConverter const* converter = endEffectorPlacementConverter(i))
    return converter->relativeLinkData(j);
  return OxPositionControlSystem::endEffectorRelativeLinkData(i, j);
}

bool OxPositionControlSystemWithConverter::setEndEffectorRelativeLinkData(
    unsigned int i, unsigned int j, OxEndEffectorRelativeLinkData const& d) {
  if (OxBaseEndEffectorPlacementConverter* converter = endEffectorPlacementConverter(i))
    return converter->setRelativeLinkData(j, d);
  return OxPositionControlSystem::setEndEffectorRelativeLinkData(i, j, d);
}

// Like setDesiredPlacement, this reaches the tracked velocities only through the next
// calculateState, copied or converted.
void OxPositionControlSystemWithConverter::setDesiredVelocity(
    OxManipulatorEndEffectorVelocity const& velocity, unsigned int i) {
  if (i < m_userDesiredVelocities.size()) {
    m_userDesiredVelocities[i] = velocity;
    return;
  }
  Ox::Print::instance().write(
      4,
      "OxPositionControlSystemWithConverter::setDesiredVelocity(): index %u is to big "
      "for the placement size (%u).\n",
      i, m_userDesiredVelocities.size());
}

bool OxPositionControlSystemWithConverter::setDesiredVelocity(unsigned int i, unsigned int j,
                                                              Values const& values) {
  if (i < m_userDesiredVelocities.size())
    return m_userDesiredVelocities[i].setGeneralEndEffectorVelocity(j, values);
  Ox::Print::instance().write(
      4, "OxPositionControlSystemWithConverter::setDesiredVelocity(): bad manipulator (%u).\n", i);
  return false;
}

// The placement found by the latest calculateNewPlacements, in the users' end-effectors. Both
// indices are checked, and a bad one gives the identity with a message.
OxCoordinateSystemTransformation const& OxPositionControlSystemWithConverter::actualPlacement(
    unsigned int i, unsigned int j) const {
  if (i < m_userActualPlacements.size() && j < m_userActualPlacements[i].size())
    return m_userActualPlacements[i].offsetTransformations()[j];
  Ox::Print::instance().write(
      4,
      "OxPositionControlSystemWithConverter::actualPlacement(): bad manipulator and end "
      "effector (%d, %d).\n",
      i, j);
  return OxCoordinateSystemTransformation::identity();
}

// The set in which the users' end-effector indices count: the converter's input set, or the base's
// set where there is no converter.
OxEndEffectorSet const& OxPositionControlSystemWithConverter::endEffectorSet(unsigned int i) const {
  if (OxBaseEndEffectorPlacementConverter const* converter = endEffectorPlacementConverter(i))
    return converter->endEffectorSet();
  return OxPositionControlSystem::endEffectorSet(i);
}

void OxPositionControlSystemWithConverter::setEndEffectorSet(OxEndEffectorSet const& set, unsigned int i) {
  OxBaseEndEffectorPlacementConverter* converter = endEffectorPlacementConverter(i);
  if (!converter) {
    OxPositionControlSystem::setEndEffectorSet(set, i);
    return;
  }
  converter->setEndEffectorSet(set);
  // A new set can change the number of end-effectors, so the tools and user vectors are set up
  // again. Desires given earlier are thereby replaced by the actual placements, for all
  // manipulators; set them after this call.
  connectComponents();
  initializeStates();
}

OxPositionControlSystemWithConverter OxPositionControlSystemWithConverter::testObject() {
  OxPositionControlSystemWithConverter sample(OxPositionControlSystem::testObject());
  sample.setPlacementConverterVector(OxEndEffectorPlacementConverterVector::testObject());
  return sample;
}

bool OxPositionControlSystemWithConverter::selfTest() const {
  // Declared first so that it outlives the objects below, which keep a pointer to it.
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxPositionControlSystemWithConverter sample = testObject();
  sample.setStatedSystem(&stated);
  OxPositionControlSystemWithConverter back;
  // The stated system is not part of the document: the read reports the
  // failed integrity check until it is set again.
  OxXml::writeAndReadLiterally(sample, back, OxXml::selfTestPath("OxPositionControlSystemWithConverter.xml"),
                               classToken());
  // Setting the system again lets the states be rebuilt from the converters just read, which the
  // comparison with the sample needs.
  back.setStatedSystem(&stated);
  OxPositionControlSystemWithConverter assigned;
  assigned = sample;
  OxPositionControlSystemWithConverter const copied(sample);
  OxPositionControlSystemWithConverter const fromBase(OxPositionControlSystem::testObject());
  OxPositionControlSystemWithConverter fromBaseExpected;
  // Assigns the base part alone, leaving the converters and user vectors at their defaults; the
  // comparison shows that construction from a base adds nothing to them.
  static_cast<OxPositionControlSystem&>(fromBaseExpected) = OxPositionControlSystem::testObject();
  return back == sample && assigned == sample && copied == sample && fromBase == fromBaseExpected;
}
