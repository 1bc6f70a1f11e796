/*
 * Turns a requested displacement of the input end-effectors into tripod steps of six feet or, when
 * it is shorter than one footstep, into a shift of the body over standing feet.
 * convertEndEffectorPlacement drives this: needToWalk chooses the displacement and step duration,
 * the planning methods fill a queue of samples per foot, and continueCycle takes one sample per
 * swinging foot in each call. Feet 0, 2 and 4 swing first, then 1, 3 and 5; a new request is
 * weighed only once the cycle is completed. Output entries 0 to 5 are the feet, entries from 6 on
 * belong to the body.
 */
#include "walking/oxHexapodEePlacementConverter.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/position/oxPosContSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActiveState.h"
#include "walking/oxCycloidTrajGenerator.h"
#include "walking/oxWalkingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

char const theSpeedMessage[] =
    "OxHexapodEndEffectorPlacementConverter::setMaximumSpeed - maximum speed must be positive.\n";
char const theFootstepMessage[] =
    "OxHexapodEndEffectorPlacementConverter::setMaximumFootstepSize - maximum size of footstep must be "
    "positive.\n";

// Positions of control descriptions in the position control system: the manipulator must have its
// walking description at 0 and its standing description at 1.
unsigned int const theWalkingDescription = 0;
unsigned int const theStandingDescription = 1;

}  // namespace

OxHexapodEndEffectorPlacementConverter::OxHexapodEndEffectorPlacementConverter(
    OxHexapodEndEffectorPlacementConverter const& other)
    : OxBaseEndEffectorPlacementConverter(other),
      m_maximumSpeed(other.m_maximumSpeed),
      m_maximumFootstepSize(other.m_maximumFootstepSize),
      m_walkingPlane(other.m_walkingPlane) {
  copyGaitState(other);
}

OxHexapodEndEffectorPlacementConverter& OxHexapodEndEffectorPlacementConverter::operator=(
    OxHexapodEndEffectorPlacementConverter const& other) {
  if (this != &other) {
    OxBaseEndEffectorPlacementConverter::operator=(other);
    m_maximumSpeed = other.m_maximumSpeed;
    m_maximumFootstepSize = other.m_maximumFootstepSize;
    m_walkingPlane = other.m_walkingPlane;
    copyGaitState(other);
  }
  return *this;
}

// Carries a step in progress over, so that a copy goes on with the same queues and phase. The
// selected displacements are left out because needToWalk sets them anew before they are used.
void OxHexapodEndEffectorPlacementConverter::copyGaitState(
    OxHexapodEndEffectorPlacementConverter const& other) {
  m_inputPlacements = other.m_inputPlacements;
  m_footPlacements = other.m_footPlacements;
  m_plannedFootPlacements = other.m_plannedFootPlacements;
  m_stepDuration = other.m_stepDuration;
  m_firstTripodDone = other.m_firstTripodDone;
  m_secondTripodDone = other.m_secondTripodDone;
  m_footTrajectories = other.m_footTrajectories;
}

// Compares settings only. A converter in the middle of a step equals a resting one with the same
// settings.
bool OxHexapodEndEffectorPlacementConverter::operator==(
    OxHexapodEndEffectorPlacementConverter const& other) const {
  return OxBaseEndEffectorPlacementConverter::operator==(other) && m_maximumSpeed == other.m_maximumSpeed &&
         m_maximumFootstepSize == other.m_maximumFootstepSize && m_walkingPlane == other.m_walkingPlane;
}

bool OxHexapodEndEffectorPlacementConverter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxHexapodEndEffectorPlacementConverter const*>(other);
}

OxToken const& OxHexapodEndEffectorPlacementConverter::classToken() {
  return OxWalking::OxHexapodEndEffectorPlacementConverterToken;
}

void OxHexapodEndEffectorPlacementConverter::registerComponents() {
  OxBaseEndEffectorPlacementConverter::registerComponents();
  registerComponent(OxWalking::OxMaximumSpeedToken, &m_maximumSpeed);
  registerComponent(OxWalking::OxMaximumFootstepSizeToken, &m_maximumFootstepSize);
  registerComponent(OxWalking::OxWalkingPlaneToken, &m_walkingPlane);
}

bool OxHexapodEndEffectorPlacementConverter::read(OxXmlReader& reader) {
  // Both values are saved before the base class reads, as that read overwrites the registered
  // members.
  double const speed = m_maximumSpeed.value();
  double const footstep = m_maximumFootstepSize.value();
  bool result = OxBaseEndEffectorPlacementConverter::read(reader);
  // The two checks run independently: a document with both values wrong gets both messages and has
  // both members restored. Neither check can turn a failed base read into a success.
  if (!isPositive(m_maximumSpeed.value(), theSpeedMessage)) {
    m_maximumSpeed.value() = speed;
    result = false;
  }
  if (!isPositive(m_maximumFootstepSize.value(), theFootstepMessage)) {
    m_maximumFootstepSize.value() = footstep;
    result = false;
  }
  return result;
}

void OxHexapodEndEffectorPlacementConverter::setMaximumSpeed(double speed) {
  if (isPositive(speed, theSpeedMessage)) m_maximumSpeed.value() = speed;
}

void OxHexapodEndEffectorPlacementConverter::setFootstepSize(double size) {
  if (isPositive(size, theFootstepMessage)) m_maximumFootstepSize.value() = size;
}

OxEndEffectorSet const* OxHexapodEndEffectorPlacementConverter::outputSet(
    OxPositionControlSystem const& positionControlSystem) const {
  OxVelocityControlSystem const& control = positionControlSystem.velocityControlSystem();
  // Tested before the index is used to look up the active description; callers take null as a
  // failure.
  if (manipulatorIndex() >= control.getNumSupportedManipulators()) return nullptr;
  return &control.activeControlDescription(manipulatorIndex()).endEffectorSet();
}

bool OxHexapodEndEffectorPlacementConverter::convertEndEffectorPlacement(
    double, OxIndividualManipulator const& manipulator, OxPositionControlSystem& positionControlSystem,
    OxManipulatorActiveState& activeState, OxManipulatorEndEffectorPlacement const& input,
    OxManipulatorEndEffectorPlacement& output) {
  // Input entries are matched to the converter's own end-effectors by position, so the counts must
  // agree.
  if (input.size() != endEffectorSet().size()) return false;
  unsigned int const index = manipulatorIndex();
  OxManipulatorActiveState* state = &activeState;
  // A switch of description re-initialises the position control system,
  // which rebuilds the active states: the one handed in is then stale.
  auto activate = [&](unsigned int description) {
    positionControlSystem.setActiveControlDescription(index, description);
    auto& states = positionControlSystem.velocityControlSystem().activeStates();
    if (index < states.size()) state = &states[index];
  };
  // While a step is under way the request itself is not consulted; the queues are played out
  // first. The feet are still measured in each call, because the standing tripod is held at its
  // measured placements.
  if (!isCycleCompleted()) {
    OxEndEffectorSet const* set = outputSet(positionControlSystem);
    if (!set || !resizeEndEffectorPlacements(*set, output)) return false;
    computeFootLocations(*set, manipulator, *state);
    return continueCycle(output);
  }
  // Has to run before either branch: besides deciding, it leaves behind the displacement and the
  // step duration that the branches use.
  if (needToWalk(manipulator, *state, input)) {
    // Switched only on a change, since each switch re-initialises the position control system.
    if (positionControlSystem.activeControlDescriptionIndex(index) != theWalkingDescription)
      activate(theWalkingDescription);
    // Fetched after the possible switch, because the set belongs to whichever description is
    // active now.
    OxEndEffectorSet const* set = outputSet(positionControlSystem);
    if (!set || !resizeEndEffectorPlacements(*set, output)) return false;
    // The measured feet are the starting points for planning, so this must come before
    // planFootstepLocations.
    computeFootLocations(*set, manipulator, *state);
    // All three run before their results are combined, so the feet get output placements even when
    // no generator is available and the call returns false.
    bool const planned = planFootstepLocations();
    bool const generated = computeTripodTrajectories();
    bool const continued = continueCycle(output);
    return planned && generated && continued;
  }
  if (positionControlSystem.activeControlDescriptionIndex(index) != theStandingDescription)
    activate(theStandingDescription);
  OxEndEffectorSet const* set = outputSet(positionControlSystem);
  if (!set || !resizeEndEffectorPlacements(*set, output)) return false;
  computeFootLocations(*set, manipulator, *state);
  // The feet are told to stay where they were just measured while the body moves over them.
  for (unsigned int f = 0; f < 6; ++f) output.setOffsetInSystem(f, m_footPlacements[f]);
  // Passes the full displacement, including its part along the plane's normal, whereas the
  // footsteps use the planar part only.
  return convertBodyEndEffectors(m_selectedDisplacement, manipulator, *set, *state, output);
}

bool OxHexapodEndEffectorPlacementConverter::convertEndEffectorVelocity(
    double, OxIndividualManipulator const&, OxPositionControlSystem const& positionControlSystem,
    OxManipulatorActiveState&, OxManipulatorEndEffectorVelocity const& input,
    OxManipulatorEndEffectorVelocity& output) {
  OxEndEffectorSet const* set = outputSet(positionControlSystem);
  // A missing set counts as size 0, so an unsupported manipulator index ends in the same message
  // as a set that is too small.
  unsigned int const count = set ? set->size() : 0u;
  if (count < 6) {
    Ox::Print::instance().write(4,
                                "OxHexapodEndEffectorPlacementConverter::convertEndEffectorVelocity - "
                                "End-effector set must be of at least size 6.\n");
    return false;
  }
  if (input.generalEndEffectorVelocities().size() != endEffectorSet().size()) return false;
  auto& velocities = output.generalEndEffectorVelocities();
  if (velocities.size() != count) velocities.resize(count);
  return true;
}

bool OxHexapodEndEffectorPlacementConverter::resizeEndEffectorPlacements(
    OxEndEffectorSet const& outputSet, OxManipulatorEndEffectorPlacement& output) const {
  // Six feet are addressed by fixed index afterwards, which makes this check the precondition for
  // writing output entries 0 to 5. The output is resized only if its size differs.
  if (outputSet.size() > 5) {
    if (output.size() != outputSet.size()) output.resize(outputSet.size());
    return true;
  }
  Ox::Print::instance().write(4,
                              "OxHexapodEndEffectorPlacementConverter::resizeEndEffectorPlacements - "
                              "End-effector set must be of at least size 6.\n");
  return false;
}

// Relies on the first six entries of the output set being the feet, in the order that the tripods
// use. The placements are those of the state passed in, so after a description switch it must be
// the refreshed one.
void OxHexapodEndEffectorPlacementConverter::computeFootLocations(OxEndEffectorSet const& outputSet,
                                                                  OxIndividualManipulator const& manipulator,
                                                                  OxManipulatorActiveState& activeState) {
  for (unsigned int f = 0; f < 6 && f < outputSet.size(); ++f)
    outputSet.endEffectors()[f].calculatePlacement(manipulator, activeState, m_footPlacements[f]);
}

bool OxHexapodEndEffectorPlacementConverter::continueCycle(OxManipulatorEndEffectorPlacement& output) {
  // The reference and the foot parity are both fixed before the loop. Setting the flag inside it
  // therefore ends the phase for the next call without changing tripods halfway through this one.
  bool& done = m_firstTripodDone ? m_secondTripodDone : m_firstTripodDone;
  unsigned int const swinging = m_firstTripodDone ? 1u : 0u;
  for (unsigned int f = swinging; f < 6; f += 2) {
    auto& samples = m_footTrajectories[f];
    if (samples.empty()) {
      // No trajectory was made: the phase ends with the foot where it is.
      output.setOffsetInSystem(f, m_footPlacements[f]);
      done = true;
      continue;
    }
    output.setOffsetInSystem(f, samples.front());
    samples.pop_front();
    // The queues are filled with the same duration and time step and so run out together. With 26
    // samples per foot, the first tripod swings for 26 calls and the second for the next 26.
    done = done || samples.empty();
  }
  // The other tripod is held at the placements measured in this call.
  for (unsigned int f = 1 - swinging; f < 6; f += 2) output.setOffsetInSystem(f, m_footPlacements[f]);
  return true;
}

bool OxHexapodEndEffectorPlacementConverter::needToWalk(OxIndividualManipulator const& manipulator,
                                                        OxManipulatorActiveState& activeState,
                                                        OxManipulatorEndEffectorPlacement const& input) {
  OxEndEffectorSet const& set = endEffectorSet();
  // The smaller count bounds the loop, which indexes both the set and the input.
  unsigned int const n = input.size() < set.size() ? input.size() : set.size();
  if (m_inputPlacements.size() != n) m_inputPlacements.resize(n);
  OxVector const& normal = m_walkingPlane.normal();
  // Recomputed on every decision: a displacement left from an earlier call
  // would shift a standing body again and again.
  m_selectedDisplacement = OxVector(0.0, 0.0, 0.0);
  m_selectedPlanarDisplacement = OxVector(0.0, 0.0, 0.0);
  double best = 0.0;
  OxCoordinateSystemTransformation guide;
  for (unsigned int i = 0; i < n; ++i) {
    OxEndEffector const& endEffector = set.endEffectors()[i];
    endEffector.calculatePlacement(manipulator, activeState, m_inputPlacements[i]);
    // A target that cannot be placed asks for no motion.
    if (!input.guideFrameInSystem(i, endEffector.relativeLinkData(), manipulator,
                                  activeState.activePositionState(), guide))
      continue;
    OxVector const d = guide.translation() - m_inputPlacements[i].translation();
    // Removes the part along the normal, which must have unit length for this. With normal (0, 1,
    // 0), d = (0.05, 0.02, 0) gives p = (0.05, 0, 0).
    OxVector const p = d - normal * normal.dot(d);
    // The largest planar displacement wins; on a tie the lower index keeps it. Squared lengths
    // give the same order without a root.
    if (p.magSquared() > best) {
      m_selectedDisplacement = d;
      m_selectedPlanarDisplacement = p;
      best = p.magSquared();
    }
  }
  double const m = m_selectedPlanarDisplacement.mag();
  double const steps = m / footstepSize();
  // Less than one whole footstep is left to the body shift. The negated form also makes a NaN
  // ratio mean standing.
  if (!(steps >= 1.0)) return false;
  // Whole footsteps; a huge request only lengthens the step duration's
  // divisor, so the count is kept as a real.
  double const k = static_cast<double>(static_cast<long long>(steps < 1e18 ? steps : 1e18));
  // Time for the whole distance at maximum speed, shared among the whole footsteps. With m = 0.05,
  // a footstep of 0.02 and a speed of 0.01, steps is 2.5, k is 2 and each step lasts 5 / 2 = 2.5
  // seconds. k is at least 1 here, and the cap at 1e18 keeps the cast within the range of long
  // long.
  m_stepDuration = (m / maximumSpeed()) / k;
  return true;
}

bool OxHexapodEndEffectorPlacementConverter::planFootstepLocations() {
  // One cycle moves each foot by a single footstep, however far the request lies; what remains is
  // measured again by the next needToWalk. The planar displacement is not zero here, as at least
  // one footstep was found.
  OxVector const step = m_selectedPlanarDisplacement.unitVector() * footstepSize();
  OxVector foothold;
  for (unsigned int f = 0; f < 6; ++f) {
    m_walkingPlane.calculateProjectionPoint(m_footPlacements[f].translation() + step, foothold);
    // The foot keeps its measured orientation; only its position is planned.
    m_plannedFootPlacements[f] =
        OxCoordinateSystemTransformation(foothold, m_footPlacements[f].orientation());
  }
  return true;
}

bool OxHexapodEndEffectorPlacementConverter::computeTripodTrajectories() {
  OxTrajectoryGeneratorVector const& generators = trajectoryGeneratorVector();
  // Leaving here keeps the phase flags as they are, so no new cycle starts and the next call
  // decides afresh.
  if (generators.size() == 0) return false;
  // Only the first generator of the vector is used, for all six feet.
  OxBaseTrajectoryGenerator const& generator = generators[0];
  for (unsigned int f = 0; f < 6; ++f)
    generator.generateTrajectory(m_footPlacements[f], m_plannedFootPlacements[f], m_stepDuration,
                                 trajectoryTimeStep(), m_footTrajectories[f]);
  // Clearing both flags starts the cycle. The continueCycle call that follows in the same control
  // cycle then already takes the first samples of feet 0, 2 and 4.
  m_firstTripodDone = false;
  m_secondTripodDone = false;
  return true;
}

// Expects an output already resized to the output set. A set of exactly six has no body entries,
// which leaves nothing to do and still succeeds.
bool OxHexapodEndEffectorPlacementConverter::convertBodyEndEffectors(
    OxVector const& displacement, OxIndividualManipulator const& manipulator,
    OxEndEffectorSet const& outputSet, OxManipulatorActiveState& activeState,
    OxManipulatorEndEffectorPlacement& output) {
  OxCoordinateSystemTransformation body;
  for (unsigned int i = 6; i < outputSet.size(); ++i) {
    // The shift starts from the placement measured now, not from the last target, and matches a
    // displacement measured in the same call. The orientation is kept.
    outputSet.endEffectors()[i].calculatePlacement(manipulator, activeState, body);
    body.setTranslation(body.translation() + displacement);
    output.setOffsetInSystem(i, body);
  }
  return true;
}

OxHexapodEndEffectorPlacementConverter OxHexapodEndEffectorPlacementConverter::testObject() {
  OxHexapodEndEffectorPlacementConverter converter;
  converter.setManipulatorIndex(0);
  OxPointEndEffector point;
  point.setLinkIdentifier("manipulator");
  OxEndEffectorSet set;
  set.addEndEffector(point);
  converter.setEndEffectorSet(set);
  converter.setTrajectoryTimeStep(0.1);
  converter.setFootstepSize(0.02);
  converter.setMaximumSpeed(0.01);
  converter.setWalkingPlane(OxPlane(OxVector(0.0, 0.0, 0.0), OxVector(0.0, 1.0, 0.0)));
  // A generator is part of the object because computeTripodTrajectories fails on an empty vector.
  OxTrajectoryGeneratorVector generators;
  generators.pushBack(OxCycloidTrajectoryGenerator::testObject());
  converter.setTrajectoryGeneratorVector(generators);
  return converter;
}

bool OxHexapodEndEffectorPlacementConverter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxHexapodEndEffectorPlacementConverter.xml", classToken());
}
