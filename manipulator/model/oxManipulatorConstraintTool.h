#ifndef OX_MANIPULATOR_OXMANIPULATORCONSTRAINTTOOL_H
#define OX_MANIPULATOR_OXMANIPULATORCONSTRAINTTOOL_H

#include <string>
#include <vector>

#include "function/oxScalarFunctionContainer.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxManipulatorLink;
class OxManipulatorSystemState;
class OxStatedSystem;

/// Couples joints to a few scalar inputs. Each group is a list of joints,
/// each named by (manipulator index, label of the link the joint moves) and
/// carrying a scalar function of one variable; convert() sets every joint of
/// a group to its function's value at the group's input, clamped to the
/// joint's limits.
///
/// Entries come from documents, so each is checked before it is used: the
/// manipulator index against the system (and the state), the label against
/// the manipulator's links (the base link has no joint value), the link index
/// against the state's joint positions, and the function container for a
/// function. A bad entry writes the "link not found" message and fails the
/// call; entries before it stay applied.
///
/// Element "manipulatorConstraintTool" with "manipulatorConstraints".
class OxManipulatorConstraintTool : public OxXmlCompoundType {
public:
  typedef OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<std::string> > JointName;
  typedef OxXmlPairType<JointName, OxScalarFunctionContainer> Entry;
  typedef OxXmlVectorType<Entry> Group;
  typedef OxXmlVectorType<Group> Groups;

  OxManipulatorConstraintTool() = default;
  OxManipulatorConstraintTool(OxManipulatorConstraintTool const& other);
  OxManipulatorConstraintTool& operator=(OxManipulatorConstraintTool const& other);
  ~OxManipulatorConstraintTool() override;
  bool operator==(OxManipulatorConstraintTool const& other) const;
  bool operator!=(OxManipulatorConstraintTool const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  virtual Groups const& manipulatorConstraints() const { return m_groups; }
  virtual void setManipulatorConstraints(Groups const& groups) { m_groups = groups; }

  /// One input per group. False, with "OxManipulatorConstraintTool::convert
  /// group size problem." and the state untouched, when the counts differ
  /// or there is no input. Writes only joint positions.
  virtual bool convert(std::vector<double> const& inputs, OxStatedSystem const& statedSystem,
                       OxManipulatorSystemState& state);
  /// Sets each function's start and end values to its joint's lower and
  /// upper limits.
  virtual bool setConstraintToJointLimit(OxStatedSystem const& statedSystem);
  /// One group with every joint of every manipulator in order, each driven
  /// by a linear function from its lower to its upper limit (input 0 to 1).
  virtual bool setToOneGroup(OxStatedSystem const& statedSystem);

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxManipulatorConstraintTool nullObject() { return OxManipulatorConstraintTool(); }
  /// No groups.
  static OxManipulatorConstraintTool testObject() { return OxManipulatorConstraintTool(); }

private:
  /// The entry's link, or null after the "link not found" message when the
  /// entry names no joint of the system; also writes the multiple-manipulator
  /// note for an index other than 0.
  static OxManipulatorLink const* jointLinkOf(Entry const& entry, OxStatedSystem const& statedSystem);

  Groups m_groups;
};

#endif
