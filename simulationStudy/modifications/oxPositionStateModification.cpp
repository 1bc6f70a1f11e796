/*
 * Overwrites part of a manipulator system's position state: either the placement of a
 * manipulator's base or the position of one joint. The link index decides which, with BaseIndex
 * standing for the base, and it also fixes whether the value list has seven entries or one. The
 * index therefore has to be set before the position, because each position setter returns without
 * effect when the index selects the other kind.
 */
#include "simulationStudy/modifications/oxPositionStateModification.h"

#include <typeinfo>

#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// Starts as a joint modification with one description and one value.
OxPositionStateModification::OxPositionStateModification() { setLinkIndex(0u); }

OxPositionStateModification::OxPositionStateModification(OxPositionStateModification const& other)
    : OxStateModification(other),
      m_basePosition(other.m_basePosition),
      m_jointPosition(other.m_jointPosition) {}

OxPositionStateModification::~OxPositionStateModification() = default;

OxPositionStateModification& OxPositionStateModification::operator=(
    OxPositionStateModification const& other) {
  if (this != &other) {
    OxStateModification::operator=(other);
    m_basePosition = other.m_basePosition;
    m_jointPosition = other.m_jointPosition;
  }
  return *this;
}

bool OxPositionStateModification::operator==(OxPositionStateModification const& other) const {
  return OxStateModification::operator==(other) && m_basePosition == other.m_basePosition &&
         m_jointPosition == other.m_jointPosition;
}

OxToken const& OxPositionStateModification::classToken() {
  return OxSimStudy::OxPositionStateModificationToken;
}

void OxPositionStateModification::setLinkIndex(unsigned int index) {
  setMinorIndex(index);
  // The descriptions are built anew on each call; without the clear, changing the index would
  // append to the names already there.
  descriptionsMember().clear();
  if (index == BaseIndex) {
    for (char const* d : {"Translation X", "Translation Y", "Translation Z", "Quaternion W", "Quaternion X",
                          "Quaternion Y", "Quaternion Z"})
      addDescription(d);
    resizeValues(7u);
  } else {
    addDescription("Joint Position");
    resizeValues(1u);
  }
}

void OxPositionStateModification::setBasePosition(OxCoordinateSystemTransformation const& position) {
  if (linkIndex() != BaseIndex) return;
  m_basePosition = position;
  // A shorter list (given or read so) would be written past its end.
  if (modificationValues().size() < 7u) resizeValues(7u);
  OxVector const& t = position.translation();
  OxOrientation const& q = position.orientation();
  // The quaternion goes in scalar first, as the descriptions name it, and
  // setFromModificationValues hands values 3 to 6 to OxOrientation in that order.
  double const values[7] = {t.x, t.y, t.z, q.q0(), q.q1(), q.q2(), q.q3()};
  for (unsigned int i = 0; i < 7u; ++i) setValue(i, values[i]);
}

void OxPositionStateModification::setJointPosition(double position) {
  // The base layout keeps its x translation in value 0, which a joint position would overwrite.
  if (linkIndex() == BaseIndex) return;
  m_jointPosition = position;
  if (modificationValues().size() < 1u) resizeValues(1u);
  setValue(0u, position);
}

void OxPositionStateModification::setFromModificationValues() {
  unsigned int const n = modificationValues().size();
  if (linkIndex() == BaseIndex) {
    // An incomplete base placement is not taken over in part; the former one stays.
    if (n < 7u) return;
    m_basePosition.setTranslationX(value(0));
    m_basePosition.setTranslationY(value(1));
    m_basePosition.setTranslationZ(value(2));
    m_basePosition.setOrientation(OxOrientation(value(3), value(4), value(5), value(6)));
  } else if (n >= 1u) {
    m_jointPosition = value(0);
  }
}

// Writes straight into the given state. Both index checks come before any write, so a false return
// means the state is unchanged.
bool OxPositionStateModification::modifyState(OxManipulatorSystemState& state) const {
  OxManipulatorSystemState::PositionStates& positions = state.positionStates();
  if (manipulatorIndex() >= positions.size()) return false;
  OxPositionState& position = positions[manipulatorIndex()];
  // Handled before the range check below, as BaseIndex is a marker and not a place in the joint
  // list.
  if (linkIndex() == BaseIndex) {
    position.setCoordSysXForm(m_basePosition);
    return true;
  }
  // The sample's link index 2 needs at least three joint positions.
  if (linkIndex() >= position.jointPositions().size()) return false;
  position.jointPositions()[linkIndex()].setValue(m_jointPosition);
  return true;
}

bool OxPositionStateModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPositionStateModification const*>(other);
}

OxPositionStateModification OxPositionStateModification::testObject() {
  OxPositionStateModification modification;
  modification.setManipulatorIndex(0u);
  // Comes before setJointPosition, which depends on the index already naming a joint.
  modification.setLinkIndex(2u);
  modification.setJointPosition(1.2);
  return modification;
}

bool OxPositionStateModification::selfTest() const {
  OxPositionStateModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxPositionStateModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  result = sample.modifySimulation(simulation) && result;
  OxManipulatorSystemState const& state = simulation.statedSystem().state();
  // The size tests stand ahead of the element access in the && chain, so a state without a
  // manipulator or a third joint gives false instead of a read past the end.
  return result && !state.positionStates().vectorContainer().empty() &&
         state.positionStates()[0].jointPositions().size() > 2u &&
         OxXml::withinTolerance(state.positionStates()[0].jointPositions()[2].value(), 1.2, 1e-9);
}
