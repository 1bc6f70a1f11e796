/*
 * Checks the control description that addDefaultControlDescription() builds for a manipulator that
 * brings none of its own. One group of tests inspects the result at rest: the nesting of the
 * expression tree, the end-effector kind and link chosen, and the list the description lands in.
 * The other group puts a description in control of a stated system, writes desired velocities into
 * it, calls calculate() and reads the joint rates back. The tree is always walked from the outside
 * in: error filter, joint rate filter, then the core with its matrix, vector and scalar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "oxVelocityTestKinds.h"

// The description every manipulator without one gets: its tree, its
// end-effector by the manipulator's degrees of freedom, where it is placed,
// and that it moves a manipulator as asked.

namespace {

using OxVelocityTestKinds::labelledChain;

// Reads column 0 of the tree's value, one entry per row, so that weights and constants compare
// with a plain vector in a single EXPECT_EQ.
std::vector<double> columnValues(OxControlExpressionContainer const& tree) {
  std::vector<double> v;
  OxReArray const& value = tree.value();
  for (unsigned int i = 0; i < value.rows(); ++i) v.push_back(value[i][0]);
  return v;
}

// Gives null when the top element is of another kind, which makes the cast itself the type check.
// Callers assert on the result before they dereference it.
template <class T>
T const* topOf(OxControlExpressionContainer const& tree) {
  return dynamic_cast<T const*>(tree.topElement());
}

/// Checks the tree of a default description for a manipulator of n joints.
void expectDefaultTree(OxControlExpressionContainer const& tree, unsigned int n) {
  // Each level is reached through the one above it, so a wrong kind must end the function at once.
  // That is why the pointers use ASSERT and the plain values EXPECT.
  auto const* errorFilter = topOf<OxControlExpressionEndEffectorErrorFilter>(tree);
  ASSERT_NE(errorFilter, nullptr);
  ASSERT_NE(topOf<OxExpressionGeneralColumn>(errorFilter->weights()), nullptr);
  // The error weights have six entries whatever the end-effector is: a point with three rows, or
  // no end-effector at all, gets the same column of ones.
  EXPECT_EQ(columnValues(errorFilter->weights()), std::vector<double>(6, 1.0));
  EXPECT_TRUE(errorFilter->stopsAtLimits());
  EXPECT_FALSE(errorFilter->stopsAtCollisions());
  EXPECT_EQ(errorFilter->threshold(), 1.0);
  EXPECT_EQ(errorFilter->defaultWeight(), 1.0);

  // The filters are chained: the error filter takes its unfiltered rates from the joint rate
  // filter, which in turn takes its own from the core.
  auto const* rateFilter = topOf<OxControlExpressionJointRateFilter>(errorFilter->unfilteredRates());
  ASSERT_NE(rateFilter, nullptr);
  // One weight of 0.1 per joint comes first, then six of 1.0. For n = 2 that is 0.1, 0.1 and six
  // ones, eight entries in all, and the count is the same for a fixed and a free base.
  std::vector<double> rateWeights(n, 0.1);
  rateWeights.insert(rateWeights.end(), 6, 1.0);
  ASSERT_NE(topOf<OxExpressionGeneralColumn>(rateFilter->weights()), nullptr);
  EXPECT_EQ(columnValues(rateFilter->weights()), rateWeights);
  EXPECT_EQ(rateFilter->threshold(), 1.0);

  auto const* core = topOf<OxControlExpressionCore>(rateFilter->unfilteredRates());
  ASSERT_NE(core, nullptr);
  auto const* mass = topOf<OxControlExpressionMassMatrix>(core->matrix());
  ASSERT_NE(mass, nullptr);
  // Default settings (equality also asks for a container, as these have).
  OxControlExpressionMassMatrix defaultMass;
  defaultMass.setContainer(&tree);
  EXPECT_TRUE(*mass == defaultMass);
  auto const* limits = topOf<OxControlExpressionJointLimitAvoidance>(core->vector());
  ASSERT_NE(limits, nullptr);
  OxControlExpressionJointLimitAvoidance defaultLimits;
  defaultLimits.setContainer(&tree);
  EXPECT_TRUE(*limits == defaultLimits);
  auto const* scalar = topOf<OxExpressionScalarConstant>(core->scalar());
  ASSERT_NE(scalar, nullptr);
  EXPECT_EQ(columnValues(core->scalar()), std::vector<double>{1.0});
  // Every element evaluates in the description's own container.
  EXPECT_EQ(rateFilter->container(), &tree);
  EXPECT_EQ(core->container(), &tree);
  EXPECT_EQ(scalar->container(), &tree);
}

TEST(OxDefaultControlDescription, TreeAndEndEffectorFollowTheDegreesOfFreedom) {
  struct Case {
    char const* name;
    int joints;
    bool fixedBase;
    char const* endEffector;  // element name, or empty for none
  };
  // On a fixed base, 6 and 7 joints give a frame, 3 and 4 a point, 2 an xy end-effector and 1
  // none. A free base adds six degrees of freedom, so its 2 joints count as 8 and give a frame
  // again.
  Case const cases[] = {
      {"7 joints", 7, true, "frameEndEffector"},
      {"6 joints", 6, true, "frameEndEffector"},
      {"4 joints", 4, true, "pointEndEffector"},
      {"3 joints", 3, true, "pointEndEffector"},
      {"2 joints", 2, true, "xyEndEffector"},
      {"1 joint", 1, true, ""},
      {"free base, 2 joints", 2, false, "frameEndEffector"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxIndividualManipulator m = labelledChain(c.joints);
    m.setIsFixedBase(c.fixedBase);
    OxVelocityControlSystem system;
    // The capture has to exist before the call under test, since it is there to show that a
    // successful call prints nothing.
    Ox::PrintCapture capture;
    ASSERT_TRUE(system.addDefaultControlDescription(m, 0));
    EXPECT_EQ(capture.text(), "");
    ASSERT_EQ(system.getNumSupportedManipulators(), 1u);
    ASSERT_EQ(system.getNumControlDescriptions(0), 1u);
    EXPECT_EQ(system.activeControlDescriptionIndex(0), 0u);
    OxIndividualVelocityControlDescription const& d = system.activeControlDescription(0);
    EXPECT_EQ(d.label(), "");
    EXPECT_TRUE(d.isOn());
    EXPECT_EQ(d.isFixedBase(), c.fixedBase);
    EXPECT_EQ(d.controlExpression().isFixedBase(), c.fixedBase);
    expectDefaultTree(d.controlExpression(), c.joints);
    OxEndEffectorSet const& set = d.endEffectorSet();
    // With one joint the description is still added and its tree is still complete; just the
    // end-effector set stays empty.
    if (*c.endEffector == '\0') {
      EXPECT_EQ(set.size(), 0u);
    } else {
      ASSERT_EQ(set.size(), 1u);
      OxEndEffector const& e = set.endEffectors()[0];
      EXPECT_EQ(e.token().localName(), c.endEffector);
      // Labels count from zero, so the last link of a 7-joint chain is "l6".
      EXPECT_EQ(e.linkIdentifier(), "l" + std::to_string(c.joints - 1));
      EXPECT_TRUE(e.isHardConstraint());
    }
    // The desired velocities are shaped for the new set.
    ASSERT_EQ(system.endEffectorVelocities().size(), 1u);
    EXPECT_EQ(system.endEffectorVelocities()[0], set.allCompatibleZeroVelocity());
  }
}

TEST(OxDefaultControlDescription, TheEndEffectorSitsOnTheLeafOfTheFirstChildren) {
  // The links are all made from the same arguments, so the label is what tells them apart.
  auto link = [](std::string const& label) {
    OxManipulatorLink l = OxArmFixture::linkOf(OxArmFixture::randomChain(1, 7)[0]);
    l.setLabel(label);
    return l;
  };
  OxManipulatorLink a = link("a"), a1 = link("a1"), a1x = link("a1x"), a2 = link("a2"), b = link("b"),
                    b1 = link("b1");
  // The tree is put together from the leaves up: a1 has its child before a receives a1. This order
  // gives the full tree even if addChild() stores a copy of its argument.
  a1.addChild(a1x);
  a.addChild(a1);
  a.addChild(a2);
  b.addChild(b1);
  OxIndividualManipulator m;
  m.setLabel("tree");
  m.addChild(a);
  m.addChild(b);
  // Six links with one joint each: enough degrees of freedom for an end-effector to be created.
  ASSERT_EQ(m.jointDof(), 6u);
  OxVelocityControlSystem system;
  ASSERT_TRUE(system.addDefaultControlDescription(m, 0));
  ASSERT_EQ(system.endEffectorSet(0).size(), 1u);
  // The choice takes the first child at each level: a before b, a1 before a2, then a1x. The leaf
  // found this way is neither the last link added nor the only leaf.
  EXPECT_EQ(system.endEffectorSet(0).endEffectors()[0].linkIdentifier(), "a1x");
  // A free base without links tracks its base link.
  OxIndividualManipulator bare;
  bare.setLabel("bare");
  bare.setIsFixedBase(false);
  // Index 1 equals the number of lists so far, so this appends a second list. With no joints, the
  // base alone supplies the six degrees of freedom.
  ASSERT_TRUE(system.addDefaultControlDescription(bare, 1));
  ASSERT_EQ(system.endEffectorSet(1).size(), 1u);
  EXPECT_EQ(system.endEffectorSet(1).endEffectors()[0].linkIdentifier(), "bare");
}

TEST(OxDefaultControlDescription, PlacedInAnExistingListOrTheNextOne) {
  OxIndividualManipulator const m = labelledChain(4);
  OxVelocityControlSystem system;
  ASSERT_TRUE(system.addDefaultControlDescription(m, 0));
  // An index equal to the current number of manipulators appends a new list, here the second.
  ASSERT_TRUE(system.addDefaultControlDescription(m, 1));
  EXPECT_EQ(system.getNumSupportedManipulators(), 2u);
  // An existing list gains a second description that waits to be chosen.
  OxIndividualVelocityControlDescription labelled = system.activeControlDescription(1);
  labelled.setLabel(OxXmlBasicType<std::string>("first"));
  system.setIndividualVelocityControlDescription(labelled, 1);
  // A 7-joint arm is used on purpose: its frame end-effector differs from the point of the 4-joint
  // description already in the list, so the switch below can be seen.
  ASSERT_TRUE(system.addDefaultControlDescription(labelledChain(7), 1));
  EXPECT_EQ(system.getNumControlDescriptions(1), 2u);
  EXPECT_EQ(system.activeControlDescriptionIndex(1), 0u);
  EXPECT_EQ(system.activeControlDescription(1).label(), "first");
  ASSERT_TRUE(system.setActiveControlDescription(1u, 1u));
  EXPECT_EQ(system.endEffectorSet(1).endEffectors()[0].token().localName(), "frameEndEffector");
  // Beyond the next list: a warning and nothing changed.
  OxVelocityControlSystem const before = system;
  Ox::PrintCapture capture;
  // With two lists, 0 and 1 extend an existing list and 2 would append one; 3 would leave a gap
  // and is refused.
  EXPECT_FALSE(system.addDefaultControlDescription(m, 3));
  EXPECT_EQ(capture.text(),
            "OxVelocityControlSystem::addDefaultControlDescription(): bad manipulator index (3).");
  EXPECT_TRUE(system == before);
  EXPECT_EQ(system.getNumSupportedManipulators(), 2u);
}

/// The default description of a stated system's manipulators, in control.
struct DefaultControl {
  // The control system is given the address of this member, so a copied DefaultControl could have
  // a control that still refers to the original's state. Declared first, it is also destroyed
  // last, after the control that uses it.
  OxStatedSystem stated;
  OxVelocityControlSystem control;
  explicit DefaultControl(OxIndividualManipulator const& m, std::vector<double> const& q) {
    stated.setFromManipulator(m);
    // The position state is edited as a copy and handed back through the setter. q may be shorter
    // than the joint vector but not longer, because its size drives the loop.
    OxPositionState p = stated.state().positionStates()[0];
    for (unsigned int i = 0; i < q.size(); ++i) p.jointPositions()[i].value() = q[i];
    stated.setIndividualPositionState(0, p);
    // ASSERT macros return from the function and cannot be used in a constructor, hence EXPECT.
    // The description is in place before the stated system is attached.
    EXPECT_TRUE(control.addDefaultControlDescription(stated.system().manipulators()[0], 0));
    control.setStatedSystem(&stated);
  }
  // Returns the rates of the last calculate(), so call that first.
  std::vector<double> rates() const {
    std::vector<double> r;
    auto const& v = control.calculatedVelocityStates()[0];
    for (unsigned int i = 0; i < v.jointVelocities().size(); ++i) r.push_back(v.jointVelocities()[i].value());
    return r;
  }
};

TEST(OxDefaultControlDescription, MovesTheHandAsAsked) {
  struct Case {
    char const* name;
    int joints;
    std::vector<double> velocity;
  };
  // Each velocity has as many entries as its end-effector has rows: six for the frame, three for
  // the point. The size check below guards the copy loop.
  Case const cases[] = {
      {"7 joints, frame", 7, {0.02, -0.01, 0.015, 0.01, 0.02, -0.01}},
      {"4 joints, point", 4, {0.02, -0.01, 0.015}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxIndividualManipulator const m = labelledChain(c.joints);
    DefaultControl d(m, std::vector<double>(c.joints, 0.4));
    ASSERT_TRUE(d.control.integrityCheck());
    // This is a reference into the control system, so writing to v sets the desired velocity that
    // calculate() uses.
    auto& v = d.control.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
    ASSERT_EQ(v.size(), c.velocity.size());
    for (unsigned int k = 0; k < v.size(); ++k) v[k].value() = c.velocity[k];
    Ox::PrintCapture capture;
    ASSERT_TRUE(d.control.calculate());
    EXPECT_EQ(capture.text(), "");
    EXPECT_TRUE(d.control.exactHandMotion());
    // The sign of the determinant does not matter here, just that it is not zero.
    EXPECT_GT(std::fabs(d.control.primaryDeterminant()[0].value()), 0.0);
  }
}

TEST(OxDefaultControlDescription, KeepsAJointOffItsLimit) {
  // A 4-joint arm tracking its tip point with joint 2 next to its upper
  // limit: a fast desired velocity would carry it past the limit in one
  // step; the rates stop it on the limit, minus the stopping range.
  OxIndividualManipulator m = labelledChain(4);
  std::vector<double> const q = {0.4, 0.4, 0.6, 0.4};
  DefaultControl d(m, q);
  OxManipulatorSystem system = d.stated.system();
  // Joint 2 starts at 0.6, which leaves 0.0001 of travel. A rate above 0.0001 / dt would cross the
  // limit within one step.
  double const upper = 0.6001;
  ASSERT_TRUE(system.setJointLimit(0, "l2", false, upper));
  // The limit was set on a copy of the system, so the copy goes back into the stated system and
  // the control is then given that stated system again.
  d.stated.setSystem(system);
  d.control.setStatedSystem(&d.stated);
  auto& v = d.control.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
  double const dt = d.control.controlExpressionContainer(0).timeStep();
  bool crossed = false;
  for (double speed : {0.5, 2.0, 8.0}) {
    SCOPED_TRACE(speed);
    v[0].value() = speed;
    v[1].value() = -speed;
    v[2].value() = speed;
    ASSERT_TRUE(d.control.calculate());
    std::vector<double> const r = d.rates();
    // The bound is 0.6001 - 0.000001 = 0.600099, the limit less the stopping range; the extra
    // 1e-12 allows for rounding.
    EXPECT_LE(q[2] + dt * r[2], upper - 1e-6 + 1e-12);
    // The core alone would cross at some speed: check the filters worked.
    OxControlExpressionContainer const& tree = d.control.controlExpressionContainer(0);
    auto const* filter = topOf<OxControlExpressionEndEffectorErrorFilter>(tree);
    ASSERT_NE(filter, nullptr);
    auto const* rate = topOf<OxControlExpressionJointRateFilter>(filter->unfilteredRates());
    // This is the value of the core, before either filter has acted; row 2 is the rate of joint 2.
    OxReArray const& unfiltered = rate->unfilteredRates().value();
    if (q[2] + dt * unfiltered[2][0] > upper) crossed = true;
  }
  // One crossing among the three speeds is enough. Without it the bound above could hold simply
  // because the motion never came near the limit.
  EXPECT_TRUE(crossed);
}

}  // namespace
