/*
 * Maps a short list of input values onto joint positions, one input per group, where a group holds
 * entries that pair a joint name with a scalar function. Conversion evaluates each entry's
 * function at its group's input, clamps the result to the joint's limits and writes it into the
 * caller's system state. The groups can be loaded as an XML component, rebuilt as a single group
 * covering the system's joints, or kept while their functions' end values are reset to the joint
 * limits. Conversion and limit resetting resolve names through the same lookup, so both reject the
 * same entries.
 */
#include "manipulator/model/oxManipulatorConstraintTool.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "function/oxLinearScalarFunction.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Returns false so that a caller can report and fail in a single return statement; jointLinkOf
// ignores the result and returns null instead.
bool linkNotFound() {
  Ox::Print::instance().write(4, "OxManipulatorConstraintTool::convert link not found");
  return false;
}

}  // namespace

OxManipulatorConstraintTool::OxManipulatorConstraintTool(OxManipulatorConstraintTool const& other)
    : OxXmlCompoundType(other), m_groups(other.m_groups) {}

OxManipulatorConstraintTool& OxManipulatorConstraintTool::operator=(OxManipulatorConstraintTool const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_groups = other.m_groups;
  }
  return *this;
}

OxManipulatorConstraintTool::~OxManipulatorConstraintTool() = default;

bool OxManipulatorConstraintTool::operator==(OxManipulatorConstraintTool const& other) const {
  return OxXmlCompoundType::operator==(other) && m_groups == other.m_groups;
}

OxXmlObject* OxManipulatorConstraintTool::clone() const { return new OxManipulatorConstraintTool(*this); }

OxXmlObject* OxManipulatorConstraintTool::newObject() const { return new OxManipulatorConstraintTool(); }

OxXmlObject* OxManipulatorConstraintTool::creator() { return new OxManipulatorConstraintTool(); }

bool OxManipulatorConstraintTool::equality(OxXmlObject const* other) const {
  // The null test must precede typeid, and the exact type match is what makes the static_cast
  // valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorConstraintTool const*>(other);
}

bool OxManipulatorConstraintTool::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorConstraintTool.xml", OxManip::OxManipulatorConstraintToolToken);
}

void OxManipulatorConstraintTool::registerComponents() {
  registerComponent(OxManip::OxManipulatorConstraintsToken, &m_groups);
}

OxToken const& OxManipulatorConstraintTool::classToken() { return OxManip::OxManipulatorConstraintToolToken; }

OxManipulatorLink const* OxManipulatorConstraintTool::jointLinkOf(Entry const& entry,
                                                                 OxStatedSystem const& statedSystem) {
  // The joint name is a pair: manipulator index first, link identifier second. A non-zero index is
  // reported here but does not end the lookup; the range test below decides that.
  unsigned int const m = entry.first().first().value();
  if (m != 0)
    Ox::Print::instance().write(4, "OxManipulatorConstraintTool::convert Can't deal with multiple manipulator for now");
  OxManipulatorSystem::ManipulatorVector const& manipulators = statedSystem.system().manipulators();
  if (m >= manipulators.size()) {
    linkNotFound();
    return nullptr;
  }
  OxIndividualManipulator const& manipulator = manipulators[m];
  OxManipulatorLink const* link = manipulator.linkByIdentifier(entry.first().second().value());
  // The base link (index -2) moves with no joint; an unmapped one has none.
  if (!link || link->linkIndex() >= manipulator.jointDof()) {
    linkNotFound();
    return nullptr;
  }
  return link;
}

// Returns false at the first entry that cannot be resolved or stored. Positions written before
// that entry stay in the state, so after a failure the caller may hold a partly updated state.
bool OxManipulatorConstraintTool::convert(std::vector<double> const& inputs, OxStatedSystem const& statedSystem,
                                          OxManipulatorSystemState& state) {
  // There must be exactly one input per group, and at least one; a tool without groups therefore
  // fails here too.
  if (inputs.empty() || inputs.size() != m_groups.size()) {
    Ox::Print::instance().write(4, "OxManipulatorConstraintTool::convert group size problem.");
    return false;
  }
  for (unsigned int g = 0; g < m_groups.size(); ++g) {
    Group const& group = m_groups[g];
    // Every entry of group g is evaluated at the same inputs[g], which is how one value drives
    // several joints. If a joint is named twice, the later entry overwrites the earlier one.
    for (unsigned int e = 0; e < group.size(); ++e) {
      Entry const& entry = group[e];
      OxManipulatorLink const* link = jointLinkOf(entry, statedSystem);
      if (!link) return false;
      unsigned int const m = entry.first().first().value();
      std::uint32_t const c = link->linkIndex();
      // A state not sized for the system, or an entry without a function,
      // cannot take the value either.
      if (m >= state.positionStates().size() || c >= state.positionStates()[m].jointPositions().size() ||
          entry.second().isEmpty())
        return linkNotFound();
      double const lower = link->jointActuator().lowerLimit();
      double const upper = link->jointActuator().upperLimit();
      double v = entry.second().evaluate(inputs[g]);
      // Upper first, so lower wins when the limits cross; a NaN becomes upper.
      v = upper > v ? v : upper;
      // With limits -1 and 2, a value of 3 becomes 2. With crossed limits, lower 1 and upper -1, a
      // value of 0 first becomes -1 and then 1.
      v = v > lower ? v : lower;
      state.positionStates()[m].jointPositions()[c].value() = v;
    }
  }
  return true;
}

// Keeps the groups and their joint names and replaces just the start and end values of each
// function. A failed lookup stops the pass, leaving the entries already visited changed.
bool OxManipulatorConstraintTool::setConstraintToJointLimit(OxStatedSystem const& statedSystem) {
  for (unsigned int g = 0; g < m_groups.size(); ++g) {
    Group& group = m_groups[g];
    for (unsigned int e = 0; e < group.size(); ++e) {
      Entry& entry = group[e];
      OxManipulatorLink const* link = jointLinkOf(entry, statedSystem);
      if (!link) return false;
      entry.second().setStartValue(link->jointActuator().lowerLimit());
      entry.second().setEndValue(link->jointActuator().upperLimit());
    }
  }
  return true;
}

bool OxManipulatorConstraintTool::setToOneGroup(OxStatedSystem const& statedSystem) {
  // Resizing keeps an existing first group, so its old entries have to be cleared before the new
  // ones are added. Afterwards convert takes exactly one input.
  m_groups.resize(1);
  Group& group = m_groups[0];
  group.clear();
  OxManipulatorSystem::ManipulatorVector const& manipulators = statedSystem.system().manipulators();
  for (unsigned int m = 0; m < manipulators.size(); ++m) {
    OxIndividualManipulator const& manipulator = manipulators[m];
    // Indices stay below jointDof(), the same bound jointLinkOf applies when the entry is resolved
    // later.
    for (unsigned int i = 0; i < manipulator.jointDof(); ++i) {
      OxManipulatorLink const* link = manipulator.linkByIndex(i);
      if (!link) return false;
      OxLinearScalarFunction linear;
      linear.setStartValue(link->jointActuator().lowerLimit());
      linear.setEndValue(link->jointActuator().upperLimit());
      OxScalarFunctionContainer container;
      container.setTopElement(linear);
      // The link's label is stored as the identifier that jointLinkOf later passes to
      // linkByIdentifier, so the two must keep matching.
      group.pushBack(Entry(JointName(OxXmlBasicType<unsigned int>(m), OxXmlBasicType<std::string>(link->label())),
                           container));
    }
  }
  return true;
}
