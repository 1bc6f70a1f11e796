/*
 * Steps a simulation from desired end-effector placements and records or replays the motion. In
 * live and recording modes getState hands the desired placements and velocities to the simulation
 * and lets it calculate; in playback it either reads a stored state or puts recorded placements in
 * place of the flagged ones before calculating. The placement list must first be filled, by init
 * or as a whole, because the single-entry setters refuse a manipulator it does not have. Desired
 * placements persist from one call to the next until something overwrites them.
 */
#include "viewerCore/model/oxSimulationInterface.h"

#include <algorithm>
#include <cmath>

#include "foundCore/oxVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"

OxToken const OxViewer::OxStatePathToken = OxSim::OxSimNamespace + "statePath";
OxToken const OxViewer::OxGuideFramePathToken = OxSim::OxSimNamespace + "guideFramePath";

namespace {

// The simulation's actual placements, cut to the guide-frame end-effectors.
// Once force control has run they also hold those of its own end-effectors,
// after the guide frames'; every step appends the force placements after
// the desired ones again, so a frozen copy of them among the desired ones
// would stand first and be followed in place of force control.
OxSimulationInterface::Placements guideFramePlacements(OxSystemSimulation const& simulation) {
  OxSimulationInterface::Placements placements = simulation.actualPlacementVector();
  // Without force control the actual placements need no cutting.
  if (!simulation.isForceControlOn().value()) return placements;
  OxSystemSimulation::EndEffectorSets const& sets = simulation.guideFrameEndEffectorSetVec();
  std::size_t const n = std::min<std::size_t>(placements.size(), sets.size());
  // Only ever shortens: three placements against a guide-frame set of two keep the first two, and
  // a shorter list stays as it is.
  for (std::size_t i = 0; i < n; ++i)
    if (placements[i].size() > sets[i].size()) placements[i].resize(sets[i].size());
  return placements;
}

}  // namespace

// The members are listed by hand to leave out m_hardware. A new member must be added both here and
// in the assignment below, or copies silently lose it.
OxSimulationInterface::OxSimulationInterface(OxSimulationInterface const& other)
    : m_desiredPlacements(other.m_desiredPlacements),
      m_desiredVelocities(other.m_desiredVelocities),
      m_externalControl(other.m_externalControl),
      m_animationMode(other.m_animationMode),
      m_animationTarget(other.m_animationTarget),
      m_statePath(other.m_statePath),
      m_guideFramePath(other.m_guideFramePath),
      m_repeatPlayback(other.m_repeatPlayback),
      m_manipulatorFlags(other.m_manipulatorFlags),
      m_playbackFrames(other.m_playbackFrames) {}

OxSimulationInterface& OxSimulationInterface::operator=(OxSimulationInterface const& other) {
  m_desiredPlacements = other.m_desiredPlacements;
  m_desiredVelocities = other.m_desiredVelocities;
  m_externalControl = other.m_externalControl;
  m_animationMode = other.m_animationMode;
  m_animationTarget = other.m_animationTarget;
  m_statePath = other.m_statePath;
  m_guideFramePath = other.m_guideFramePath;
  m_repeatPlayback = other.m_repeatPlayback;
  m_manipulatorFlags = other.m_manipulatorFlags;
  m_playbackFrames = other.m_playbackFrames;
  return *this;
}

OxSimulationInterface OxSimulationInterface::testObject() {
  OxSimulationInterface result;
  result.init(OxSystemSimulation::testObject());
  return result;
}

bool OxSimulationInterface::selfTest() const {
  { OxSimulationInterface probe; }
  return true;
}

bool OxSimulationInterface::init(OxSystemSimulation const& simulation) {
  m_desiredPlacements = guideFramePlacements(simulation);
  return true;
}

bool OxSimulationInterface::resetPlacementVector(OxSystemSimulation const& simulation) {
  return init(simulation);
}

bool OxSimulationInterface::setDesiredPlacementSize(unsigned int m, unsigned int n) {
  if (m >= m_desiredPlacements.size()) return false;
  if (m_desiredPlacements[m].size() != n) m_desiredPlacements[m].resize(n);
  return true;
}

bool OxSimulationInterface::setDesiredEndEffectorFrame(unsigned int m, unsigned int k,
                                                       OxCoordinateSystemTransformation const& frame) {
  if (m >= m_desiredPlacements.size()) return false;
  if (k < m_desiredPlacements[m].size()) m_desiredPlacements[m].setOffsetInSystem(k, frame);
  return true;
}

void OxSimulationInterface::setRepeatPlayback(bool repeat) {
  m_repeatPlayback = repeat;
  m_statePath.setRepeatPath(repeat);
  m_guideFramePath.setRepeatPath(repeat);
}

// The manipulator flags and the frames last read for playback are kept.
void OxSimulationInterface::clearPath() {
  m_statePath.reset();
  m_guideFramePath.reset();
}

bool OxSimulationInterface::getState(OxSystemSimulation& simulation, OxManipulatorSystemState& state,
                                     double t) {
  // Done on every call, so that speeds written by an earlier demonstration step do not carry over.
  simulation.positionControlSystem().setToZeroDesiredVelocityVector(m_desiredVelocities);
  if (m_animationMode == Live || m_animationMode == Recording) {
    // Must precede the two setters below, since it rewrites both vectors they pass on.
    if (!m_externalControl && demonstrationApplies()) applyDemonstration(simulation, state, t);
    simulation.setDesiredPlacementVector(m_desiredPlacements);
    simulation.setDesiredVelocityVector(m_desiredVelocities);
    bool const ok = simulation.calculateState(t, state);
    if (m_animationMode == Recording) {
      // Recorded after the calculation, so that `state` is the new one; the placements are those
      // that were passed in for the same `t`.
      m_statePath.add(state);
      m_guideFramePath.add(m_desiredPlacements, t);
    }
    return ok;
  }
  if (m_animationMode != Playback) return true;
  if (m_animationTarget == ManipulatorStates)
    return m_statePath.getState(t, state, OxStatePath::LINEAR_INTERPOLATION);
  if (m_animationTarget != GuideFrames) return false;
  readPlaybackFrames(t);
  std::size_t const n = std::min(m_desiredPlacements.size(), m_playbackFrames.size());
  // Missing flags count as false and surplus ones are cut for good. With three desired placements,
  // two recorded ones and the flags {true}, the flags become {true, false}: manipulator 0 follows
  // the recording, while 1 and 2 keep their desired placements.
  m_manipulatorFlags.resize(n, false);
  for (std::size_t i = 0; i < n; ++i)
    if (m_manipulatorFlags[i]) m_desiredPlacements[i] = m_playbackFrames[i];
  simulation.setDesiredPlacementVector(m_desiredPlacements);
  return simulation.calculateState(t, state);
}

bool OxSimulationInterface::demonstrationApplies() const {
  // Real joints must not be driven by a made-up motion.
  if (Ox::PluginHWInterface::hardwarePluginLoaded()) return false;
  std::size_t const count = m_desiredPlacements.size();
  // Two manipulators must match each other: two end-effectors each or three each, but not two and
  // three.
  if (count == 2) {
    unsigned int const a = m_desiredPlacements[0].size();
    unsigned int const b = m_desiredPlacements[1].size();
    return (a == 2 && b == 2) || (a == 3 && b == 3);
  }
  return count == 35 && m_desiredPlacements[0].size() == 2 && m_desiredPlacements[1].size() == 2;
}

void OxSimulationInterface::applyDemonstration(OxSystemSimulation const& simulation,
                                               OxManipulatorSystemState const& state, double t) {
  // Starts from the actual placements, so a third end-effector, which the motion below does not
  // set, is asked to stay where it is.
  m_desiredPlacements = guideFramePlacements(simulation);
  if (m_desiredPlacements.size() == 0) return;
  OxVector const A0(0.5, -0.5, 0.8), B0(0.5, -1.0, 0.8);
  OxVector const A1(-0.5, -0.5, 0.8), B1(-0.5, -1.0, 0.8);
  double const w = 2.0 * M_PI * t;
  double const c0 = std::cos(w / 3.0), s0 = std::sin(w / 3.0);
  double const c1 = std::cos(w / 6.0), s1 = std::sin(w / 6.0);
  // Each point swings between its A and B by a cosine. p0 has a period of 3 seconds, at A0 for t =
  // 0 and at B0 for t = 1.5; p1 takes 6 seconds and reaches B1 at t = 3.
  OxVector p0 = 0.5 * ((1.0 + c0) * A0 + (1.0 - c0) * B0);
  OxVector p1 = 0.5 * ((1.0 + c1) * A1 + (1.0 - c1) * B1);
  // The time derivative of the swing. A and B differ only in y, by 0.5, so the signed speed is the
  // y velocity: at t = 0.75, s0 is 1 and speed0 is about -0.52, on the way from A0 to B0.
  double const speed0 = -(M_PI / 3.0) * s0 * (A0 - B0).mag();
  double const speed1 = -(M_PI / 6.0) * s1 * (A1 - B1).mag();

  auto const& positions = state.positionStates();
  OxVector const base0 = positions.size() == 0 ? OxVector() : positions[0].coordSysXForm().translation();
  auto const& manipulators = simulation.statedSystem().system().manipulators();
  OxVector const own0 = manipulators.size() == 0 ? OxVector() : manipulators[0].coordSysXForm().translation();
  // Moves the targets along with the first manipulator, by its position in the state plus its own
  // offset in the model.
  p0 += base0 + own0;
  p1 += base0 + own0;

  // Only manipulator 0 gets speeds, and each list is checked before its component 1 is written.
  if (m_desiredVelocities.size() > 0) {
    auto& lists = m_desiredVelocities[0].generalEndEffectorVelocities();
    if (lists.size() > 0 && lists[0].size() > 1) lists[0][1].value() = speed0;
    if (lists.size() > 1 && lists[1].size() > 1) lists[1][1].value() = speed1;
  }

  m_desiredPlacements[0].setOffsetInSystem(0, OxCoordinateSystemTransformation(p0));
  m_desiredPlacements[0].setOffsetInSystem(1, OxCoordinateSystemTransformation(p1));
  for (std::size_t i = 1; i < m_desiredPlacements.size(); ++i) {
    // The other manipulators get the same targets, shifted by the distance between their base and
    // the first one: a base 2 further along x moves both targets by 2 in x. A manipulator without
    // a position state gets no shift.
    OxVector const base = i < positions.size() ? positions[i].coordSysXForm().translation() : base0;
    OxVector const d = base - base0;
    m_desiredPlacements[i].setOffsetInSystem(0, OxCoordinateSystemTransformation(p0 + d));
    m_desiredPlacements[i].setOffsetInSystem(1, OxCoordinateSystemTransformation(p1 + d));
  }
}

void OxSimulationInterface::readPlaybackFrames(double t) {
  // A path without samples leaves its output as it was: frames of an earlier
  // playback must not stand in for a recording that is not there.
  if (!m_guideFramePath.getFrameVec(t, m_playbackFrames, OxGuideFramePath::LINEAR_INTERPOLATION))
    m_playbackFrames.resize(0);
}

// Replaces the playback frames with those at time 0 to learn how many manipulators were recorded.
// An empty path gives no flags and returns 0.
unsigned int OxSimulationInterface::initGuideFramePathManipulatorFlags() {
  readPlaybackFrames(0.0);
  m_manipulatorFlags.assign(m_playbackFrames.size(), true);
  return static_cast<unsigned int>(m_manipulatorFlags.size());
}
