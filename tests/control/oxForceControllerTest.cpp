/*
 * Drives the controller through calculateVelocity, which takes a force error and an absolute time
 * and yields D * (kp * error + ki * integral) as a velocity. The integral and the time of the last
 * call live in the controller and change even when it is const, so the order and the times of the
 * calls within a test decide its numbers. The later tests cover the type names of a desired force,
 * the text it writes to a document, and the self tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "control/force/oxDesiredForce.h"
#include "control/force/oxForceControllerParameters.h"
#include "control/oxControlTokens.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxSelfTestRoundTrip.h"

// Desired forces and the PI force controller: the law, its integral state,
// the gain matrix and the document forms.

namespace {

OxGeneralForce along(double x, double y = 0, double z = 0) {
  return OxGeneralForce(OxVector(x, y, z), OxVector());
}

TEST(OxForceControllerParametersTest, DefaultsAreTheDocumentedGains) {
  OxForceControllerParameters const p;
  EXPECT_EQ(p.kp().value(), 0.125);
  EXPECT_EQ(p.ki().value(), 0.1);
  ASSERT_EQ(p.D().size(), 6u);
  for (unsigned int r = 0; r < 6; ++r) {
    ASSERT_EQ(p.D()[r].size(), 6u);
    for (unsigned int c = 0; c < 6; ++c) EXPECT_EQ(p.D()[r][c].value(), r == c ? 0.5 : 0.0);
  }
}

// The first call has no earlier time to measure from, so only kp acts: 0.5 * 0.125 * 2 = 0.125.
// The second adds 2 * (1.5 - 1.0) = 1 to the integral before using it: 0.5 * (0.125 * 2 + 0.1 * 1)
// = 0.175.
TEST(OxForceControllerParametersTest, FirstCallIntegratesNothingThenTheIntervalCounts) {
  OxForceControllerParameters const p;
  OxGeneralMotion v;
  ASSERT_TRUE(p.calculateVelocity(along(2), 1.0, v));
  EXPECT_DOUBLE_EQ(v.linear().x, 0.125);
  EXPECT_EQ(v.linear().y, 0.0);
  EXPECT_EQ(v.angular(), OxVector());
  EXPECT_EQ(p.integral(), OxGeneralForce());

  ASSERT_TRUE(p.calculateVelocity(along(2), 1.5, v));
  EXPECT_DOUBLE_EQ(p.integral().linear().x, 1.0);
  EXPECT_DOUBLE_EQ(v.linear().x, 0.175);
}

TEST(OxForceControllerParametersTest, MomentErrorsGiveAngularVelocityThroughD) {
  OxForceControllerParameters p;
  OxForceControllerParameters::Matrix D = p.D();
  D[3][5].value() = 1.0;  // moment z into angular x
  p.setD(D);
  OxGeneralMotion v;
  // The scaled error is 0.125 * 4 = 0.5. Row 3 passes it on with the new entry 1.0, row 5 with its
  // diagonal 0.5, giving 0.25.
  p.calculateVelocity(OxGeneralForce(OxVector(), OxVector(0, 0, 4)), 1.0, v);
  EXPECT_DOUBLE_EQ(v.angular().x, 0.5);
  EXPECT_DOUBLE_EQ(v.angular().z, 0.25);
  EXPECT_EQ(v.linear(), OxVector());
}

TEST(OxForceControllerParametersTest, ResetKeepsTheLastTime) {
  OxForceControllerParameters const p;
  OxGeneralMotion v;
  p.calculateVelocity(along(2), 1.0, v);
  p.calculateVelocity(along(2), 2.0, v);
  // If the time were cleared as well, the call at 2.5 would count as a first call and the integral
  // would stay 0.
  p.reset();
  EXPECT_EQ(p.integral(), OxGeneralForce());
  EXPECT_EQ(p.lastTime(), 2.0);
  p.calculateVelocity(along(2), 2.5, v);
  EXPECT_DOUBLE_EQ(p.integral().linear().x, 1.0);  // 2 * (2.5 - 2)
}

// A last time of 0 counts as no earlier call, so the interval from 0.0 to 0.5 adds nothing.
TEST(OxForceControllerParametersTest, ACallAtTimeZeroLeavesTheNextUnintegrated) {
  OxForceControllerParameters const p;
  OxGeneralMotion v;
  p.calculateVelocity(along(2), 0.0, v);
  p.calculateVelocity(along(2), 0.5, v);
  EXPECT_EQ(p.integral(), OxGeneralForce());
}

TEST(OxForceControllerParametersTest, ASmallGainMatrixCountsMissingEntriesAsZero) {
  OxForceControllerParameters p;
  OxForceControllerParameters::Matrix D;
  D.resize(1);
  D[0].resize(1);
  D[0][0].value() = 2.0;
  p.setD(D);
  // Filled with 9 to show that components without a gain are overwritten with 0, not left alone.
  // The one entry gives 2 * 0.125 * 1 = 0.25.
  OxGeneralMotion v(OxVector(9, 9, 9), OxVector(9, 9, 9));
  ASSERT_TRUE(p.calculateVelocity(OxGeneralForce(OxVector(1, 1, 1), OxVector(1, 1, 1)), 1.0, v));
  EXPECT_EQ(v.linear(), OxVector(0.25, 0, 0));
  EXPECT_EQ(v.angular(), OxVector());
}

TEST(OxForceControllerParametersTest, CopiesCarryTheIntegralState) {
  OxForceControllerParameters p;
  OxGeneralMotion v;
  p.calculateVelocity(along(1), 1.0, v);
  p.calculateVelocity(along(1), 3.0, v);
  OxForceControllerParameters const copy(p);
  EXPECT_EQ(copy, p);
  OxForceControllerParameters fresh;
  // The gains are equal here, so the difference can only come from the integral state, which
  // equality therefore includes.
  EXPECT_NE(fresh, p);
  fresh = p;
  EXPECT_EQ(fresh, p);
  EXPECT_EQ(fresh.lastTime(), 3.0);
}

TEST(OxDesiredForceTest, PossibleTypesAreTwoWhateverTheListHeld) {
  std::vector<std::string> names(5, "x");
  OxDesiredForce().possibleTypes(names);
  EXPECT_EQ(names, (std::vector<std::string>{"scalar", "general_primary"}));
}

using OxDesiredForceDocumentTest = OxSelfTestScratch;

TEST_F(OxDesiredForceDocumentTest, TypeIsWrittenByName) {
  OxDesiredForce force = OxDesiredForce::testObject();
  force.setType(OxDesiredForce::GENERAL_PRIMARY);
  std::string const path = OxXml::selfTestPath("OxDesiredForceType.xml");
  OxDesiredForce back;
  ASSERT_TRUE(OxXml::writeAndReadLiterally(force, back, path, OxControl::OxDesiredForceToken));
  EXPECT_EQ(back, force);
  EXPECT_EQ(back.type(), 1u);
  std::ifstream in(path);
  std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The document spells the type differently from possibleTypes, which lists general_primary.
  EXPECT_NE(text.find(">generalPrimary<"), std::string::npos) << text;
}

using OxForceControllerSelfTest = OxSelfTestScratch;

TEST_F(OxForceControllerSelfTest, DesiredForce) { EXPECT_TRUE(OxDesiredForce().selfTest()); }
TEST_F(OxForceControllerSelfTest, ForceControllerParameters) {
  EXPECT_TRUE(OxForceControllerParameters().selfTest());
}

}  // namespace
