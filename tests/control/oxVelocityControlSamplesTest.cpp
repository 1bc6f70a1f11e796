/*
 * Exercises the ready-made velocity control systems in three ways. The structural tests walk down
 * the nested expressions of a sample with dynamic_cast and compare weights, labels and
 * end-effectors. The solving tests attach a one-manipulator stated system, write desired hand
 * velocities, call calculate() and then look at the joint rates; a shared helper does this once
 * for each description so that two formulations can be compared. The last test writes the samples
 * to text and reads them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"

// The sample velocity control systems: what they hold, that they read back
// what they wrote, and that they control their sample stated systems.

namespace {

// A failed size check leaves this helper but not the calling test: it protects the indexing below,
// while the caller goes on with its own checks.
void expectTwoLeafSet(OxEndEffectorSet const& set) {
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set.endEffectors()[0].token().localName(), "pointEndEffector");
  EXPECT_EQ(set.endEffectors()[0].linkIdentifier(), "link-4");
  EXPECT_EQ(set.endEffectors()[1].token().localName(), "frameEndEffector");
  EXPECT_EQ(set.endEffectors()[1].linkIdentifier(), "link-8");
}

TEST(OxVelocityControlSamples, TheMainSampleFiltersACoreForEveryManipulator) {
  struct Case {
    char const* name;
    OxVelocityControlSystem sample;
    unsigned int manipulators;
  };
  Case const cases[] = {{"main", OxVelocityControlSystem::testObject(), 2},
                        {"one manipulator", OxVelocityControlSystem::testObjectOneManipulator(), 1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.sample.getNumSupportedManipulators(), c.manipulators);
    // One description per manipulator is expected. The others are compared with the list of
    // manipulator 0, so the detailed look at that one below holds for them too.
    ASSERT_EQ(c.sample.getNumControlDescriptions(0), 1u);
    for (unsigned int i = 1; i < c.manipulators; ++i)
      EXPECT_EQ(c.sample.controlDescriptions(i), c.sample.controlDescriptions(0));
    OxIndividualVelocityControlDescription const& d = c.sample.activeControlDescription(0);
    EXPECT_EQ(d.label(), "control descriptoin 1");
    expectTwoLeafSet(d.endEffectorSet());
    // The expression is a chain: the error filter wraps the joint-rate filter, which wraps the
    // core. Each cast yields null if that layer has another type, so each pointer is asserted
    // before the next step uses it.
    auto const* errorFilter =
        dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
    ASSERT_NE(errorFilter, nullptr);
    auto const* rateFilter =
        dynamic_cast<OxControlExpressionJointRateFilter const*>(errorFilter->unfilteredRates().topElement());
    ASSERT_NE(rateFilter, nullptr);
    auto const* core =
        dynamic_cast<OxControlExpressionCore const*>(rateFilter->unfilteredRates().topElement());
    ASSERT_NE(core, nullptr);
    OxReArray const& W = core->matrix().value();
    ASSERT_EQ(W.rows(), 12u);
    // One diagonal entry and its right-hand neighbour stand for a matrix with 0.1 on the diagonal
    // and zeros beside it.
    EXPECT_EQ(W[3][3], 0.1);
    EXPECT_EQ(W[3][4], 0.0);
    EXPECT_NE(core->softConstraintHandler().topElement(), nullptr);
  }
}

TEST(OxVelocityControlSamples, TheOneManipulatorSampleMovesItsHands) {
  OxStatedSystem stated = OxStatedSystem::testObjectOneManipulator();
  OxVelocityControlSystem control = OxVelocityControlSystem::testObjectOneManipulator();
  // The control system is given the address of stated, which is declared first and so is destroyed
  // after it.
  control.setStatedSystem(&stated);
  ASSERT_TRUE(control.integrityCheck());
  // The velocities are fetched after attaching, because attaching a stated system starts them
  // again from zero. List 0 belongs to the point and takes three components, list 1 to the frame
  // and takes six.
  auto& v = control.endEffectorVelocities()[0].generalEndEffectorVelocities();
  ASSERT_EQ(v.size(), 2u);
  for (unsigned int k = 0; k < 3; ++k) v[0][k].value() = 0.01 * (k + 1);
  for (unsigned int k = 0; k < 6; ++k) v[1][k].value() = -0.005 * (k + 1);
  // Capturing starts just before calculate(), so the empty text checked below speaks for the solve
  // and not for the set-up.
  Ox::PrintCapture capture;
  ASSERT_TRUE(control.calculate());
  EXPECT_EQ(capture.text(), "");
  EXPECT_TRUE(control.exactHandMotion());
}


/// The rates of each description of manipulator 0 of the one-manipulator
/// sample stated system in turn, for the same desired hand velocities.
std::vector<std::vector<double> > ratesOfEachDescription(OxVelocityControlSystem control) {
  OxStatedSystem stated = OxStatedSystem::testObjectOneManipulator();
  control.setStatedSystem(&stated);
  // The checks here are EXPECT and not ASSERT because a fatal assertion returns without a value,
  // which a function returning a vector does not allow.
  EXPECT_TRUE(control.integrityCheck());
  // The outer index is the description index, so rates[0] and rates[1] are the answers of the
  // first and second description.
  std::vector<std::vector<double> > rates(control.getNumControlDescriptions(0));
  for (unsigned int d = 0; d < rates.size(); ++d) {
    EXPECT_TRUE(control.setActiveControlDescription(0u, d));
    // The desired velocities are written again after each switch, so every description gets the
    // same command whatever the switch or the previous solve did to them: 0.01, 0.02, 0.03 for the
    // point and -0.005 down to -0.03 for the frame.
    auto& v = control.endEffectorVelocities()[0].generalEndEffectorVelocities();
    for (unsigned int k = 0; k < 3; ++k) v[0][k].value() = 0.01 * (k + 1);
    for (unsigned int k = 0; k < 6; ++k) v[1][k].value() = -0.005 * (k + 1);
    Ox::PrintCapture capture;
    EXPECT_TRUE(control.calculate());
    EXPECT_EQ(capture.text(), "");
    auto const& joints = control.calculatedVelocityStates()[0].jointVelocities();
    for (unsigned int j = 0; j < joints.size(); ++j) rates[d].push_back(joints[j].value());
  }
  return rates;
}

TEST(OxVelocityControlSamples, BothFormsOfTheMassWeightedSampleKeepEveryJointWithinItsRate) {
  std::vector<std::vector<double> > const rates =
      ratesOfEachDescription(OxVelocityControlSystem::testObjectABVersusNonAB());
  ASSERT_EQ(rates.size(), 2u);
  // The joint-rate filter keeps every joint within its actuator's rate.
  OxStatedSystem const stated = OxStatedSystem::testObjectOneManipulator();
  // This refers into stated, which therefore has to stay alive through the loops below.
  OxIndividualManipulator const& m = stated.system().manipulators()[0];
  for (std::vector<double> const& q : rates) {
    ASSERT_EQ(q.size(), 12u);
    // The relative margin of 1e-12 allows for rounding on a joint that the filter has scaled to
    // its limit. Taking the absolute value applies the same limit in both directions.
    for (unsigned int j = 0; j < 12; ++j)
      EXPECT_LE(std::fabs(q[j]), m.linkByIndex(j)->jointActuator().maxOutputRate() * (1 + 1e-12)) << j;
  }
}

// The two descriptions pose one problem and so give one answer; both mass
// matrices hold the reflected rotor inertia (0.004 x 40^2 = 6.4 per joint on
// this arm).
TEST(OxVelocityControlSamples, TheArticulatedBodyFormSolvesTheSameProblem) {
  std::vector<std::vector<double> > const rates =
      ratesOfEachDescription(OxVelocityControlSystem::testObjectABVersusNonAB());
  ASSERT_EQ(rates.size(), 2u);
  // Equal lengths are asserted first, since the loop indexes both lists by the length of the
  // first.
  ASSERT_EQ(rates[0].size(), rates[1].size());
  for (unsigned int j = 0; j < rates[0].size(); ++j) EXPECT_NEAR(rates[1][j], rates[0][j], 1e-9) << j;
}

TEST(OxVelocityControlSamples, TheColumnSampleHoldsACoreAndAnArticulatedBodyCore) {
  OxVelocityControlSystem const sample = OxVelocityControlSystem::testObjectColumnMatrix();
  ASSERT_EQ(sample.getNumSupportedManipulators(), 1u);
  OxVelocityControlSystem::Descriptions const& list = sample.controlDescriptions(0);
  ASSERT_EQ(list.size(), 2u);
  auto const* core = dynamic_cast<OxControlExpressionCore const*>(list[0].controlExpression().topElement());
  auto const* abCore =
      dynamic_cast<OxControlExpressionABCore const*>(list[1].controlExpression().topElement());
  ASSERT_NE(core, nullptr);
  ASSERT_NE(abCore, nullptr);
  // The articulated-body core weighs by the same column, turned into its form.
  auto const* converted =
      dynamic_cast<OxControlExpressionMatrixToAB const*>(abCore->matrix().topElement());
  ASSERT_NE(converted, nullptr);
  ASSERT_NE(converted->child(), nullptr);
  // Both matrices are viewed through their common base so that one loop can check them: twelve
  // rows, a single column, and 0.25 as the last weight.
  for (OxReArray const* W : {static_cast<OxReArray const*>(&core->matrix().value()),
                            static_cast<OxReArray const*>(&converted->child()->value())}) {
    ASSERT_EQ(W->rows(), 12u);
    EXPECT_EQ(W->columns(), 1u);
    EXPECT_EQ((*W)[11][0], 0.25);
  }
  for (OxControlExpressionCoreBase const* c : {static_cast<OxControlExpressionCoreBase const*>(core),
                                               static_cast<OxControlExpressionCoreBase const*>(abCore)})
    EXPECT_EQ(c->scalar().value()[0][0], 0.02);
  for (unsigned int k = 0; k < 2; ++k) expectTwoLeafSet(list[k].endEffectorSet());
}

// Both descriptions solve: the articulated-body one as the joint-space one.
TEST(OxVelocityControlSamples, TheColumnSampleSolvesOneProblemInBothForms) {
  // Index 0 is the joint-space core and index 1 the articulated-body core, in the order the test
  // above finds them in the sample.
  std::vector<std::vector<double> > const rates =
      ratesOfEachDescription(OxVelocityControlSystem::testObjectColumnMatrix());
  ASSERT_EQ(rates.size(), 2u);
  ASSERT_EQ(rates[0].size(), rates[1].size());
  for (unsigned int j = 0; j < rates[0].size(); ++j) EXPECT_NEAR(rates[1][j], rates[0][j], 1e-9) << j;
}

using OxVelocityControlSamplesSelfTest = OxSelfTestScratch;

TEST_F(OxVelocityControlSamplesSelfTest, EverySampleReadsBackWhatItWrote) {
  struct Case {
    char const* name;
    OxVelocityControlSystem sample;
  };
  Case const cases[] = {
      {"main", OxVelocityControlSystem::testObject()},
      {"column", OxVelocityControlSystem::testObjectColumnMatrix()},
      {"articulated body against joint space", OxVelocityControlSystem::testObjectABVersusNonAB()},
      {"one manipulator", OxVelocityControlSystem::testObjectOneManipulator()},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    ASSERT_TRUE(c.sample.writeToBuffer(text, OxControl::OxVelocityControlSystemToken));
    // The target starts out default-constructed, so the equality below can come only from what the
    // text carried.
    OxVelocityControlSystem back;
    // Messages printed while reading are captured but not compared; the return value and the final
    // equality decide.
    Ox::PrintCapture capture;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_TRUE(back == c.sample);
  }
}

}  // namespace
