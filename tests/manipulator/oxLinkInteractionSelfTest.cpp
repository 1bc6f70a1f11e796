/*
 * Calls selfTest() on a default-constructed object of five link interaction classes and fails a
 * test when the call returns false. The checks themselves belong to those classes.
 */
#include <gtest/gtest.h>

#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxLatchedDoorLinks.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Each class's own self test, one test per class, each in a fresh folder.
using OxLinkInteractionSelfTest = OxSelfTestScratch;

// EXPECT_TRUE sees a single bool, so a failure here tells which class broke but not which of its
// checks.
TEST_F(OxLinkInteractionSelfTest, SpringAndDamperBetweenLinks) {
  EXPECT_TRUE(OxSpringAndDamperBetweenLinks().selfTest());
}

TEST_F(OxLinkInteractionSelfTest, LatchedDoorLinks) { EXPECT_TRUE(OxLatchedDoorLinks().selfTest()); }

TEST_F(OxLinkInteractionSelfTest, LinkCollisionForce) { EXPECT_TRUE(OxLinkCollisionForce().selfTest()); }

TEST_F(OxLinkInteractionSelfTest, CollisionForceContainer) { EXPECT_TRUE(OxCollisionForceContainer().selfTest()); }

TEST_F(OxLinkInteractionSelfTest, LinkInteractionsVector) { EXPECT_TRUE(OxLinkInteractionsVector().selfTest()); }

}  // namespace
