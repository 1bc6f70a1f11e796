/*
 * Checks the joint torques that balance the weight of a manipulator's links, and the derivatives
 * of those torques, against independent calculations. The torques are compared with the numeric
 * slope of a potential and with inverse dynamics at rest; the gradients are compared with
 * differences of the torques. Manipulator, gravity vector and position are set on the tool before
 * it is asked. A null state makes it use the position set on it, while a state passed in supplies
 * its own position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "manipulator/dynamics/oxGravitationalTorqueTool.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "oxDynamicsToolFixture.h"

namespace {

using namespace OxDynamicsToolFixture;

/// The potential of the weights against the gravity-balancing vector:
/// sum over the links of m_k up . c_k (system frame).
double potential(OxIndividualManipulator const& m, OxPositionState const& p, OxVector const& up) {
  // The link frames are computed from an active state, so the bare position is wrapped in one
  // first.
  OxManipulatorActiveState s;
  s.setPositionState(p);
  double v = 0.0;
  for (unsigned int k = 0; k < m.jointDof(); ++k) {
    OxManipulatorLink const* link = m.linkByIndex(k);
    OxVector c;
    link->massPropertiesInDHFrame().getCenterOfMass(c);
    // The centre of mass is given in the link's own frame and must be moved to the system frame
    // before the dot product. A mass of 2 with its centre 0.5 up z and up = (0, 0, 9.8) adds 2 *
    // 4.9 = 9.8.
    v += link->massPropertiesInDHFrame().mass().value() *
         up.dot(link->dhFrameInSystem(s.activePositionState()) * c);
  }
  return v;
}

/// A chain whose third joint slides along its z axis.
OxIndividualManipulator withSlidingJoint() {
  std::vector<LinkSpec> const specs = randomChain(4, 12);
  OxManipulatorLink tip;
  // Built from the last link inwards, so that each link already carries the chain beyond it when
  // it is added to its parent.
  for (int i = 3; i >= 0; --i) {
    OxManipulatorLink link = linkOf(specs[i]);
    // Index 2 is the third joint. Its kinematics are replaced, but a, alpha and d stay those of
    // the random spec.
    if (i == 2) {
      OxDenavitHartenberg dh;
      dh.setJointType(1);
      dh.setDhA(specs[i].a);
      dh.setDhAlpha(specs[i].alpha);
      dh.setDhD(specs[i].d);
      link.setLinkKinematics(dh);
    }
    // The last link (i = 3) gets no child, as tip is still a blank link then.
    if (i < 3) link.addChild(tip);
    tip = link;
  }
  OxIndividualManipulator m;
  m.addChild(tip);
  return m;
}

// Adds the sliding chain to the fixture's cases, so that the three tests looping over them also
// meet a joint that translates.
std::vector<Case> gravityCases() {
  std::vector<Case> c = cases(1);
  c.push_back(makeCase("sliding joint", withSlidingJoint(), 3));
  return c;
}

// No component is zero, so an error along a single axis shows up in the torques.
OxVector const kUp(0.3, -0.4, 9.8);

TEST(OxGravitationalTorqueTool, TorquesAreTheGradientOfThePotential) {
  for (Case const& c : gravityCases()) {
    SCOPED_TRACE(c.name);
    unsigned int const n = c.manipulator.jointDof();
    OxGravitationalTorqueTool tool;
    tool.setManipulator(&c.manipulator);
    tool.setGravityVector(kUp);
    tool.setPositionState(c.position);
    // Held by value, so that the later calls on the tool cannot change the numbers being compared.
    OxReArray const torques = tool.gravitationalTorques(nullptr);
    ASSERT_EQ(torques.rows(), n);
    double const h = 1e-6;
    for (unsigned int i = 0; i < n; ++i) {
      OxPositionState p = c.position;
      p.jointPositions()[i].value() += h;
      double const up = potential(c.manipulator, p, kUp);
      // One step of -2h goes from q + h to q - h. The central difference cancels the first-order
      // error that a one-sided step would leave.
      p.jointPositions()[i].value() -= 2 * h;
      double const down = potential(c.manipulator, p, kUp);
      double const d = (up - down) / (2 * h);
      // The margin is absolute for small slopes and relative for large ones: a slope of 50 may
      // differ by 5.1e-5.
      EXPECT_NEAR(torques[i][0], d, 1e-6 * (1 + std::abs(d))) << i;
      EXPECT_NEAR(tool.gravitationalTorque(i, nullptr), torques[i][0], 1e-12 * (1 + std::abs(d)));
    }
  }
}

TEST(OxGravitationalTorqueTool, TorquesMatchTheInverseDynamicsAtRest) {
  for (Case const& c : gravityCases()) {
    SCOPED_TRACE(c.name);
    unsigned int const n = c.manipulator.jointDof();
    OxTotalTorqueTool inverse;
    inverse.setManipulator(&c.manipulator);
    inverse.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
    inverse.setPositionState(c.position);
    OxVelocityState rest;
    rest.setJointVelocities(randomValues(n, 1, 0.0));
    inverse.setVelocityState(rest);
    // Gravity enters the inverse dynamics as an upward acceleration of the base. With the arm at
    // rest and no external load, what remains is the torque that carries the weight.
    inverse.setBaseAccelerationFromGravityVector(kUp);
    OxManipulatorExternalForce none;
    none.resize(n);
    OxManipulatorTorque const expected = inverse.torques(none, nullptr);
    OxGravitationalTorqueTool tool;
    tool.setManipulator(&c.manipulator);
    tool.setGravityVector(kUp);
    OxManipulatorActiveState s;
    s.setPositionState(c.position);
    // This tool was never given a position; it comes from the state passed here.
    OxReArray const& torques = tool.gravitationalTorques(&s);
    for (unsigned int i = 0; i < n; ++i)
      EXPECT_NEAR(torques[i][0], expected.jointTorques()[i].value(), 1e-10);
  }
}

TEST(OxGravitationalTorqueTool, GradientMatchesFiniteDifferencesAndIsSymmetric) {
  for (Case const& c : gravityCases()) {
    SCOPED_TRACE(c.name);
    unsigned int const n = c.manipulator.jointDof();
    OxGravitationalTorqueTool tool;
    tool.setManipulator(&c.manipulator);
    tool.setGravityVector(kUp);
    std::vector<std::vector<double> > hessian(n);
    double const h = 1e-6;
    for (unsigned int i = 0; i < n; ++i) {
      // The inner loop leaves the tool at a shifted position, so the unshifted one must be set
      // again before each gradient.
      tool.setPositionState(c.position);
      OxReArray const g = tool.gravitationalTorqueGradient(i, nullptr);
      ASSERT_EQ(g.rows(), n);
      for (unsigned int j = 0; j < n; ++j) {
        hessian[i].push_back(g[j][0]);
        OxPositionState p = c.position;
        p.jointPositions()[j].value() += h;
        tool.setPositionState(p);
        double const up = tool.gravitationalTorque(i, nullptr);
        p.jointPositions()[j].value() -= 2 * h;
        tool.setPositionState(p);
        double const down = tool.gravitationalTorque(i, nullptr);
        double const d = (up - down) / (2 * h);
        // Row j of gradient i is the change of torque i with joint j.
        EXPECT_NEAR(g[j][0], d, 1e-6 * (1 + std::abs(d))) << i << ", " << j;
      }
    }
    // The torques are slopes of one potential, so their derivatives are its second derivatives and
    // the order of i and j cannot matter.
    for (unsigned int i = 0; i < n; ++i)
      for (unsigned int j = 0; j < i; ++j) EXPECT_NEAR(hessian[i][j], hessian[j][i], 1e-10) << i << ", " << j;
    // Moving a joint of one branch moves no weight of another, so these terms are exactly zero and
    // not merely small.
    if (c.name == "tree3x3 floating") {
      // Joints 0-2, 3-5 and 6-8 are three branches of the base.
      for (unsigned int i = 0; i < 3; ++i)
        for (unsigned int j = 3; j < 9; ++j) EXPECT_EQ(hessian[i][j], 0.0);
    }
  }
}

TEST(OxGravitationalTorqueTool, ZeroCases) {
  // A subtree whose centre of mass lies on its joint axis holds itself.
  OxIndividualManipulator onAxis;
  onAxis.addChild(linkOf({0.0, 0.0, 1.0, 2.0, OxVector(0, 0, 0.5), OxVector(0.1, 0.2, 0.3), -1}));
  OxGravitationalTorqueTool tool;
  tool.setManipulator(&onAxis);
  tool.setGravityVector(OxVector(1.0, 2.0, 3.0));
  OxPositionState p;
  p.setJointPositions(randomValues(1, 1));
  // The base is shifted and tilted, so the zero does not depend on the joint axis lining up with a
  // system axis; the small margin allows for rounding.
  p.setCoordSysXForm(pose(OxVector(1, 2, 3), 0.5, OxVector(1, 1, 0)));
  tool.setPositionState(p);
  EXPECT_NEAR(tool.gravitationalTorque(0, nullptr), 0.0, 1e-14);

  // No gravity, no torques and no gradients.
  Case const c = cases(2)[0];
  tool.setManipulator(&c.manipulator);
  tool.setGravityVector(OxVector(0, 0, 0));
  tool.setPositionState(c.position);
  OxReArray const& torques = tool.gravitationalTorques(nullptr);
  for (unsigned int i = 0; i < torques.rows(); ++i) EXPECT_EQ(torques[i][0], 0.0);
  OxReArray const& gradient = tool.gravitationalTorqueGradient(3, nullptr);
  for (unsigned int i = 0; i < gradient.rows(); ++i) EXPECT_EQ(gradient[i][0], 0.0);
  // An index past the joints gives 0 and the zeroed gradient.
  tool.setGravityVector(kUp);
  // The manipulator has 7 joints, 0 to 6, so 7 is the first index out of range.
  EXPECT_EQ(tool.gravitationalTorque(7, nullptr), 0.0);
  OxReArray const& none = tool.gravitationalTorqueGradient(7, nullptr);
  ASSERT_EQ(none.rows(), 7u);
  for (unsigned int i = 0; i < none.rows(); ++i) EXPECT_EQ(none[i][0], 0.0);
}

TEST(OxGravitationalTorqueTool, WithoutManipulatorAndDefaults) {
  OxGravitationalTorqueTool tool;
  EXPECT_EQ(tool.gravityVector(), OxVector(0.0, 0.0, 9.8));
  // Without a manipulator there are no joints: the arrays are empty and a single torque is 0.
  EXPECT_EQ(tool.gravitationalTorques(nullptr).rows(), 0u);
  EXPECT_EQ(tool.gravitationalTorque(0, nullptr), 0.0);
  EXPECT_EQ(tool.gravitationalTorqueGradient(0, nullptr).rows(), 0u);
  OxIndividualManipulator const m = build(randomChain(3, 1));
  tool.setManipulator(&m);
  tool.setGravityVector(OxVector(0, 9.8, 0));
  OxGravitationalTorqueTool const copy(tool);
  // The tool and its copy hold the address of the same manipulator, which therefore has to outlive
  // their use of it.
  EXPECT_EQ(copy.manipulator(), &m);
  EXPECT_EQ(copy.gravityVector(), OxVector(0, 9.8, 0));
  EXPECT_TRUE(tool.selfTest());
}

}  // namespace
