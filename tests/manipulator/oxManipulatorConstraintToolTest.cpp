// The constraint tool: joints of a group driven by scalar functions of one
// input, clamped to the joint limits; bad entries from documents refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "function/oxLinearScalarFunction.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorConstraintTool.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Nothing here requires lower to be at most upper; the tests pass crossed limits on purpose.
struct JointSpec {
  std::string label;
  double lower, upper;
};

/// A serial chain of rotational joints with the given labels and limits.
OxIndividualManipulator chain(std::string const& label, std::vector<JointSpec> const& joints) {
  // The chain grows from the tip to the root, because a link is copied into its parent and must be
  // complete by then. For a, b, c the loop makes c, then b holding c, then a holding b.
  OxManipulatorLink tail;
  // The test comes before the decrement, so the body sees size - 1 down to 0, and an empty list
  // runs no pass even though k is unsigned.
  for (unsigned int k = static_cast<unsigned int>(joints.size()); k-- > 0;) {
    OxManipulatorLink link;
    OxDenavitHartenberg dh;
    dh.setDhA(0.5);
    link.setLinkKinematics(dh);
    link.setLabel(joints[k].label);
    OxJointActuator actuator;
    actuator.setLowerLimit(joints[k].lower);
    actuator.setUpperLimit(joints[k].upper);
    link.setJointActuator(actuator);
    // On the first pass tail is still a blank link; attaching it would give the chain one
    // unlabelled joint too many.
    if (k + 1 < joints.size()) link.addChild(tail);
    tail = link;
  }
  OxIndividualManipulator manipulator;
  manipulator.setLabel(label);
  // Without joints the result is a base with a label and no links.
  if (!joints.empty()) manipulator.addChild(tail);
  return manipulator;
}

OxStatedSystem statedSystemOf(std::vector<OxIndividualManipulator> const& manipulators) {
  OxManipulatorSystem system;
  // The order of the vector becomes the manipulator index that entries and states use later.
  for (auto const& m : manipulators) system.addManipulator(m);
  OxStatedSystem stated;
  stated.setSystem(system);
  return stated;
}

OxStatedSystem threeJoints() {
  // Link "c" has crossed limits: its lower limit wins.
  return statedSystemOf({chain("arm", {{"a", -1.0, 1.0}, {"b", 0.0, 2.0}, {"c", 0.5, -0.5}})});
}

OxStatedSystem twoArms() {
  return statedSystemOf({chain("arm", {{"a", -1.0, 1.0}, {"b", 0.0, 2.0}, {"c", 0.5, -0.5}}),
                         chain("other", {{"d", -3.0, 3.0}, {"e", 1.0, 4.0}})});
}

// A default state has no room for the joints, and convert() refuses it, so tests take their states
// from here.
OxManipulatorSystemState sizedState(OxStatedSystem const& s) {
  OxManipulatorSystemState state;
  s.system().rightSizeState(state);
  return state;
}

// Both indices must lie within a state that was sized for the system; i counts the joints of
// manipulator m from 0.
double joint(OxManipulatorSystemState const& state, unsigned int m, unsigned int i) {
  return state.positionStates()[m].jointPositions()[i].value();
}

// An entry pairs a joint's name, made of manipulator index and link label, with the function that
// drives it. The linear function gives start at input 0 and end at input 1, so entry(1, "e", 0.0,
// 10.0) asks for 3.0 at input 0.3.
OxManipulatorConstraintTool::Entry entry(unsigned int m, std::string const& label, double start, double end) {
  OxScalarFunctionContainer container;
  container.setTopElement(OxLinearScalarFunction(start, end));
  return OxManipulatorConstraintTool::Entry(
      OxManipulatorConstraintTool::JointName(OxXmlBasicType<unsigned int>(m),
                                             OxXmlBasicType<std::string>(label)),
      container);
}

// Each inner vector becomes one group, and convert() takes one input per group, so the outer size
// fixes how many inputs a test has to pass.
OxManipulatorConstraintTool toolWith(
    std::vector<std::vector<OxManipulatorConstraintTool::Entry>> const& groups) {
  OxManipulatorConstraintTool::Groups g;
  for (auto const& entries : groups) {
    OxManipulatorConstraintTool::Group group;
    for (auto const& e : entries) group.pushBack(e);
    g.pushBack(group);
  }
  OxManipulatorConstraintTool tool;
  tool.setManipulatorConstraints(g);
  return tool;
}

}  // namespace

TEST(OxManipulatorConstraintTool, OneGroupDrivesEveryJointBetweenItsLimits) {
  OxStatedSystem const s = threeJoints();
  OxManipulatorConstraintTool tool;
  ASSERT_TRUE(tool.setToOneGroup(s));
  ASSERT_TRUE(tool.setToOneGroup(s)) << "a second call replaces the group";
  ASSERT_EQ(tool.manipulatorConstraints().size(), 1u);
  OxManipulatorConstraintTool::Group const& group = tool.manipulatorConstraints()[0];
  ASSERT_EQ(group.size(), 3u);
  // The base "arm" gets no entry, since it has no joint; the others follow in link index order.
  char const* labels[] = {"a", "b", "c"};
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(group[i].first().first().value(), 0u);
    EXPECT_EQ(group[i].first().second().value(), labels[i]);
  }
  EXPECT_EQ(group[1].second().startValue(), 0.0);
  EXPECT_EQ(group[1].second().endValue(), 2.0);

  OxManipulatorSystemState state = sizedState(s);
  // At 0.25 joint a gets -1 + 0.25 * 2 = -0.5 and b gets 0 + 0.25 * 2 = 0.5. For c the line from
  // 0.5 to -0.5 gives 0.25, which lies below its lower limit of 0.5 and is raised to it.
  ASSERT_TRUE(tool.convert({0.25}, s, state));
  EXPECT_DOUBLE_EQ(joint(state, 0, 0), -0.5);
  EXPECT_DOUBLE_EQ(joint(state, 0, 1), 0.5);
  EXPECT_DOUBLE_EQ(joint(state, 0, 2), 0.5) << "crossed limits give the lower limit";
}

TEST(OxManipulatorConstraintTool, InputsZeroAndOnePutEveryJointOnItsLimits) {
  // Limits of -170 to 120 and -180 to 5 degrees, and -1000 to 0.001: the
  // straight line from one to the other ends a rounding short of the upper.
  OxStatedSystem const s = statedSystemOf({chain("arm", {{"a", -2.9670597283903604, 2.0943951023931953},
                                                         {"b", -3.141592653589793, 0.08726646259971647},
                                                         {"c", -1000.0, 0.001}})});
  OxManipulatorConstraintTool tool;
  ASSERT_TRUE(tool.setToOneGroup(s));
  OxManipulatorSystemState lowest = sizedState(s), highest = sizedState(s);
  ASSERT_TRUE(tool.convert({0.0}, s, lowest));
  ASSERT_TRUE(tool.convert({1.0}, s, highest));
  OxIndividualManipulator const& arm = s.system().manipulators()[0];
  for (unsigned int i = 0; i < 3; ++i) {
    OxJointActuator const& limits = arm.linkByIndex(i)->jointActuator();
    // The comparison is exact on purpose: a tolerance would hide the rounding error that this test
    // is about.
    EXPECT_EQ(joint(lowest, 0, i), limits.lowerLimit()) << i;
    EXPECT_EQ(joint(highest, 0, i), limits.upperLimit()) << i;
  }
}

TEST(OxManipulatorConstraintTool, ValuesBeyondTheLimitsAreClamped) {
  OxStatedSystem const s = threeJoints();
  // Joint a's function runs far past its limits of -1 and 1, while b's stays within 0 and 2, so
  // one input shows a clamped and a free joint side by side. Input 0.55 gives a the value -5 +
  // 0.55 * 10 = 0.5, and input 1.0 gives 5, cut to 1.
  OxManipulatorConstraintTool tool = toolWith({{entry(0, "a", -5.0, 5.0), entry(0, "b", 0.0, 1.0)}});
  struct Case {
    double input, a, b;
  } const cases[] = {{1.0, 1.0, 1.0}, {0.0, -1.0, 0.0}, {0.55, 0.5, 0.55}, {-3.0, -1.0, 0.0}};
  for (Case const& c : cases) {
    OxManipulatorSystemState state = sizedState(s);
    ASSERT_TRUE(tool.convert({c.input}, s, state));
    EXPECT_DOUBLE_EQ(joint(state, 0, 0), c.a) << c.input;
    EXPECT_DOUBLE_EQ(joint(state, 0, 1), c.b) << c.input;
    // Joint c is in no group, so it is compared with a freshly sized state.
    EXPECT_EQ(joint(state, 0, 2), joint(sizedState(s), 0, 2)) << "joints of no group stay";
  }
}

TEST(OxManipulatorConstraintTool, InputCountMustMatchTheGroups) {
  OxStatedSystem const s = threeJoints();
  OxManipulatorConstraintTool tool;
  ASSERT_TRUE(tool.setToOneGroup(s));
  // The tool has one group, so two inputs are too many and none is too few.
  for (std::vector<double> const& inputs : {std::vector<double>{0.5, 0.5}, std::vector<double>{}}) {
    OxManipulatorSystemState state = sizedState(s);
    OxManipulatorSystemState const before = state;
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.convert(inputs, s, state));
    EXPECT_EQ(capture.text(), "OxManipulatorConstraintTool::convert group size problem.");
    // The count is checked before any joint is written, so a refused call leaves the state as it
    // was.
    EXPECT_TRUE(state == before);
  }
}

TEST(OxManipulatorConstraintTool, OtherManipulatorsAreNotedAndStillApplied) {
  OxStatedSystem const s = twoArms();
  // The group names manipulator 1, which brings the printed note, yet the value is applied: 0.3 *
  // 10 = 3.0 lies within e's limits of 1 and 4.
  OxManipulatorConstraintTool tool = toolWith({{entry(1, "e", 0.0, 10.0)}});
  OxManipulatorSystemState state = sizedState(s);
  Ox::PrintCapture capture;
  ASSERT_TRUE(tool.convert({0.3}, s, state));
  EXPECT_EQ(capture.text(),
            "OxManipulatorConstraintTool::convert Can't deal with multiple manipulator for now");
  EXPECT_DOUBLE_EQ(joint(state, 1, 1), 3.0);

  OxManipulatorConstraintTool all;
  ASSERT_TRUE(all.setToOneGroup(s));
  // One group spans both arms: three joints and then two, so e is entry 4.
  EXPECT_EQ(all.manipulatorConstraints()[0].size(), 5u);
  EXPECT_EQ(all.manipulatorConstraints()[0][4].first().second().value(), "e");
}

TEST(OxManipulatorConstraintTool, EntriesNamingNoJointFailLikeAMissingLink) {
  OxStatedSystem const s = twoArms();
  OxManipulatorConstraintTool::Entry empty = entry(0, "a", 0.0, 1.0);
  // The entry still names a real joint but has lost its function, which separates the two kinds of
  // failure below.
  empty.second() = OxScalarFunctionContainer();
  struct Case {
    char const* name;
    OxManipulatorConstraintTool::Entry bad;
    bool failsLimitsToo;
  } const cases[] = {
      {"unknown label", entry(0, "zz", 0.0, 1.0), true},
      {"manipulator beyond the system", entry(7, "a", 0.0, 1.0), true},
      {"manipulator index -1", entry(0xFFFFFFFFu, "a", 0.0, 1.0), true},
      {"base link has no joint", entry(0, "arm", 0.0, 1.0), true},
      {"entry without a function", empty, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The good entry for b stands before the bad one, so the test can see what was written by the
    // time convert() fails.
    OxManipulatorConstraintTool tool = toolWith({{entry(0, "b", 0.0, 1.0), c.bad}});
    OxManipulatorSystemState state = sizedState(s);
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.convert({0.5}, s, state));
    EXPECT_NE(capture.text().find("OxManipulatorConstraintTool::convert link not found"), std::string::npos)
        << capture.text();
    // Entries are applied in order and not rolled back, so after a false result the state may be
    // partly changed.
    EXPECT_DOUBLE_EQ(joint(state, 0, 1), 0.5) << "the entry before stays applied";
    // Setting functions from the joint limits needs the joint alone and replaces whatever function
    // was there, so an entry without one is repaired, while an entry naming no joint fails here
    // too.
    EXPECT_EQ(tool.setConstraintToJointLimit(s), !c.failsLimitsToo);
  }

  // A state smaller than the system is refused rather than written.
  OxManipulatorConstraintTool tool = toolWith({{entry(1, "e", 0.0, 1.0)}});
  OxManipulatorSystemState small;
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.convert({0.5}, s, small));
  EXPECT_NE(capture.text().find("link not found"), std::string::npos);
}

TEST(OxManipulatorConstraintTool, JointLimitsReseatTheFunctions) {
  OxStatedSystem const s = twoArms();
  // Two groups, one per arm, with ranges outside the joint limits, so leftovers of the old
  // functions would show.
  OxManipulatorConstraintTool tool = toolWith({{entry(0, "a", 7.0, 8.0)}, {entry(1, "d", 9.0, 9.5)}});
  Ox::PrintCapture capture;
  ASSERT_TRUE(tool.setConstraintToJointLimit(s));
  EXPECT_EQ(tool.manipulatorConstraints()[0][0].second().startValue(), -1.0);
  EXPECT_EQ(tool.manipulatorConstraints()[0][0].second().endValue(), 1.0);
  EXPECT_EQ(tool.manipulatorConstraints()[1][0].second().startValue(), -3.0);
  EXPECT_EQ(tool.manipulatorConstraints()[1][0].second().endValue(), 3.0);
  OxManipulatorSystemState state = sizedState(s);
  // The first input drives a: -1 + 0.5 * 2 = 0. The second drives d: -3 + 0.75 * 6 = 1.5.
  ASSERT_TRUE(tool.convert({0.5, 0.75}, s, state));
  EXPECT_DOUBLE_EQ(joint(state, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(joint(state, 1, 0), 1.5);
}

TEST(OxManipulatorConstraintTool, RoundTripsThroughItsDocument) {
  OxManipulatorConstraintTool tool;
  ASSERT_TRUE(tool.setToOneGroup(twoArms()));
  OxManipulatorConstraintTool::Groups groups = tool.manipulatorConstraints();
  // A group without entries has to survive the document as well, because dropping it would change
  // the number of inputs convert() expects.
  groups.pushBack(OxManipulatorConstraintTool::Group());
  tool.setManipulatorConstraints(groups);
  for (OxManipulatorConstraintTool const& sample : {tool, OxManipulatorConstraintTool::testObject()}) {
    std::string buffer;
    ASSERT_TRUE(sample.writeToBuffer(buffer, OxManipulatorConstraintTool::classToken()));
    OxManipulatorConstraintTool fresh;
    ASSERT_TRUE(fresh.readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(fresh == sample) << buffer;
  }
  EXPECT_TRUE(OxScratchFolder::selfTestOf(tool));
  OxManipulatorConstraintTool copy(tool);
  EXPECT_TRUE(copy == tool);
  // Regrouping the copy over three joints must leave the original's five entries alone; if they
  // shared their groups, the two would still compare equal.
  copy.setToOneGroup(threeJoints());
  EXPECT_FALSE(copy == tool);
}
