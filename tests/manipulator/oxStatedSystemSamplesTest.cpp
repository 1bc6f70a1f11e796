// The sample stated systems and the system samples they are built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

double const theReference[12] = {0.503881,  -0.46942,  -1.77795, 0.994958, 0.425054,  2.13634,
                                 -0.011515, 0.0592323, 0.579904, 0.826406, -0.334235, 0.299118};

struct SampleCase {
  char const* name;
  OxStatedSystem (*build)();
};

SampleCase const theSamples[] = {
    {"testObject", &OxStatedSystem::testObject},
    {"testObjectNoPaths", &OxStatedSystem::testObjectNoPaths},
    {"testObjectOneManipulator", &OxStatedSystem::testObjectOneManipulator},
    {"testObjectNoRails", &OxStatedSystem::testObjectNoRails},
    {"testSphereWithArm", &OxStatedSystem::testSphereWithArm},
    {"testObject2", &OxStatedSystem::testObject2},
    {"testObject3", &OxStatedSystem::testObject3},
    {"testObject4", &OxStatedSystem::testObject4},
    {"testObject5", &OxStatedSystem::testObject5},
    {"testObject6", &OxStatedSystem::testObject6},
    {"testObject7", &OxStatedSystem::testObject7},
    {"testObject8", &OxStatedSystem::testObject8},
    {"testObject9", &OxStatedSystem::testObject9},
    {"testObject10", &OxStatedSystem::testObject10},
    {"testObject11", &OxStatedSystem::testObject11},
    {"testObjectQuadrilateralLink", &OxStatedSystem::testObjectQuadrilateralLink},
    {"testObjectQuadrilateralLink2", &OxStatedSystem::testObjectQuadrilateralLink2},
    {"testObjectCollisionReasoning", &OxStatedSystem::testObjectCollisionReasoning},
};

/// The joint positions hold the reference configuration (as far as the
/// manipulator has joints) and the rates are zero.
void expectReferenceJoints(OxStatedSystem const& sample, unsigned int index) {
  unsigned int const dof = sample.system().jointDof(index);
  OxPositionState const& position = sample.state().positionStates()[index];
  OxVelocityState const& velocity = sample.state().velocityStates()[index];
  ASSERT_EQ(position.jointPositions().size(), dof);
  ASSERT_EQ(velocity.jointVelocities().size(), dof);
  for (unsigned int j = 0; j < dof; ++j) {
    EXPECT_EQ(position.jointPositions()[j].value(), j < 12 ? theReference[j] : 0.01) << j;
    EXPECT_EQ(velocity.jointVelocities()[j].value(), j < 12 ? 0.0 : 0.01) << j;
  }
}

OxVector baseOf(OxStatedSystem const& sample, unsigned int index) {
  OxCoordinateSystemTransformation const& base = sample.state().positionStates()[index].coordSysXForm();
  EXPECT_TRUE(base.orientation() == OxOrientation());
  return base.translation();
}

TEST(OxStatedSystemSamples, EverySampleFitsRoundTripsAndRepeats) {
  for (SampleCase const& c : theSamples) {
    SCOPED_TRACE(c.name);
    OxStatedSystem const sample = c.build();
    unsigned int const n = sample.system().manipulators().size();
    EXPECT_GT(n, 0u);
    ASSERT_EQ(sample.state().positionStates().size(), n);
    ASSERT_EQ(sample.state().velocityStates().size(), n);
    for (unsigned int i = 0; i < n; ++i) {
      EXPECT_EQ(sample.state().positionStates()[i].jointPositions().size(), sample.system().jointDof(i)) << i;
      EXPECT_EQ(sample.state().velocityStates()[i].jointVelocities().size(), sample.system().jointDof(i))
          << i;
      EXPECT_TRUE(sample.state().velocityStates()[i].generalVelocity() == OxGeneralMotion::nullObject()) << i;
    }
    EXPECT_EQ(sample.state().time(), 0.0);
    EXPECT_TRUE(sample.processingParameters() == OxSystemProcessingParameters());

    Ox::PrintCapture capture;
    std::string text;
    ASSERT_TRUE(sample.writeToBuffer(text, OxStatedSystem::classToken()));
    OxStatedSystem back;
    ASSERT_TRUE(back.readFromBuffer(text));
    // A fitting state is read without a repair message.
    EXPECT_EQ(capture.count(), 0) << capture.text();
    EXPECT_TRUE(back == sample);
    EXPECT_TRUE(c.build() == sample);
  }
}

TEST(OxStatedSystemSamples, ArmsTakeTheReferenceConfiguration) {
  OxStatedSystem const first = OxStatedSystem::testObject();
  ASSERT_EQ(first.system().manipulators().size(), 2u);
  EXPECT_EQ(baseOf(first, 0), OxVector(1.0, 0.0, 0.0));
  EXPECT_EQ(baseOf(first, 1), OxVector(-1.0, 0.0, 0.0));
  expectReferenceJoints(first, 0);
  expectReferenceJoints(first, 1);

  for (auto build : {&OxStatedSystem::testObjectNoPaths, &OxStatedSystem::testObjectNoRails}) {
    OxStatedSystem const sample = build();
    ASSERT_EQ(sample.system().manipulators().size(), 2u);
    for (unsigned int i = 0; i < 2; ++i) {
      EXPECT_EQ(sample.system().jointDof(i), 12u);
      EXPECT_EQ(baseOf(sample, i), OxVector(0.0, 0.0, 0.0));
      expectReferenceJoints(sample, i);
    }
    EXPECT_EQ(sample.system().manipulators()[0].coordSysXForm().translation(), OxVector(1.0, 1.0, 0.0));
    EXPECT_EQ(sample.system().manipulators()[1].coordSysXForm().translation(), OxVector(-1.0, 1.0, 0.0));
    EXPECT_EQ(sample.system().environment().coordSysXForm().translation(), OxVector(1.0, 1.0, 0.0));
    EXPECT_EQ(sample.system().environment().upGravityVector(), OxVector(0.0, 9.8, 0.0));
  }
  // Built twice, the two arms of NoRails carry the same labels once each.
  OxStatedSystem const noRails = OxStatedSystem::testObjectNoRails();
  EXPECT_EQ(noRails.system().manipulators()[0].label(), noRails.system().manipulators()[1].label());
  EXPECT_NE(noRails.system().manipulators()[1].linkByIdentifier("link-11"), nullptr);

  OxStatedSystem const arm = OxStatedSystem::testSphereWithArm();
  ASSERT_EQ(arm.system().manipulators().size(), 2u);
  EXPECT_EQ(arm.system().jointDof(0), 12u);
  EXPECT_EQ(baseOf(arm, 0), OxVector(-1.25, 1.0, 0.0));
  expectReferenceJoints(arm, 0);
  EXPECT_EQ(baseOf(arm, 1), OxVector(0.0, 0.0, 0.0));
  EXPECT_EQ(arm.state().positionStates()[1].jointPositions().size(), 0u);

  OxStatedSystem const seven = OxStatedSystem::testObject7();
  ASSERT_EQ(seven.system().manipulators().size(), 3u);
  EXPECT_EQ(baseOf(seven, 0), OxVector(1.5, 1.5, 0.0));
  EXPECT_EQ(baseOf(seven, 1), OxVector(0.0, -10.0, 0.0));
  EXPECT_EQ(baseOf(seven, 2), OxVector(0.0, 0.0, 0.0));
  expectReferenceJoints(seven, 0);
  EXPECT_EQ(seven.system().manipulators()[1].label(), "half-space-plane");
  EXPECT_EQ(seven.system().manipulators()[2].label(), "manipulator");
}

TEST(OxStatedSystemSamples, BodySamplesWithCompatibleStates) {
  OxStatedSystem const eight = OxStatedSystem::testObject8();
  ASSERT_EQ(eight.system().manipulators().size(), 2u);
  EXPECT_EQ(eight.system().manipulators()[1].label(), "ground-plane");
  EXPECT_EQ(eight.system().environment().upGravityVector(), OxVector(0.0, 9.8, 0.0));

  OxStatedSystem const ten = OxStatedSystem::testObject10();
  EXPECT_EQ(ten.system().manipulators()[0].label(), "union-shape");
  EXPECT_EQ(ten.system().manipulators()[1].label(), "ground-plane");
  EXPECT_EQ(ten.state().positionStates()[0].jointPositions().size(), 1u);

  OxStatedSystem const nine = OxStatedSystem::testObject9();
  OxStatedSystem compatible;
  compatible.setSystem(nine.system());
  compatible.addCompatibleState();
  EXPECT_EQ(baseOf(nine, 0), baseOf(compatible, 0));
  EXPECT_EQ(baseOf(nine, 1).x, baseOf(compatible, 1).x + 1.0);
  EXPECT_EQ(baseOf(nine, 1).y, baseOf(compatible, 1).y);

  OxStatedSystem eleven;
  eleven.setSystem(OxManipulatorSystem::testObject9());
  eleven.addCompatibleState();
  EXPECT_TRUE(OxStatedSystem::testObject11() == eleven);

  OxTestManipulatorBuilder builder;
  EXPECT_TRUE(OxStatedSystem::testObject3().system().manipulators()[0].label() ==
              builder.testManipulator3().label());

  for (auto build :
       {&OxStatedSystem::testObjectQuadrilateralLink, &OxStatedSystem::testObjectQuadrilateralLink2}) {
    OxStatedSystem const sample = build();
    ASSERT_EQ(sample.state().positionStates().size(), 1u);
    ASSERT_EQ(sample.state().positionStates()[0].jointPositions().size(), 1u);
  }
  EXPECT_EQ(
      OxStatedSystem::testObjectQuadrilateralLink().state().positionStates()[0].jointPositions()[0].value(),
      0.1);
  EXPECT_EQ(
      OxStatedSystem::testObjectQuadrilateralLink2().state().positionStates()[0].jointPositions()[0].value(),
      0.0);
}

TEST(OxStatedSystemSamples, CollisionReasoningScene) {
  OxStatedSystem const scene = OxStatedSystem::testObjectCollisionReasoning();
  ASSERT_EQ(scene.system().manipulators().size(), 8u);
  EXPECT_EQ(scene.system().environment().upGravityVector(), OxVector(0.0, 0.0, 0.0));
  char const* const labels[8] = {"half-space-plane", "fragileBoundingBox", "half-space-plane",
                                 "half-space-plane", "half-space-plane",   "fragileBoundingBox",
                                 "half-space-plane", "manipulator"};
  double const u = 0.15;
  OxVector const bases[8] = {
      {-u, u, 0},       {u, u, 0},        {2 * u, u, 0},        {-u, -1.5 * u, 0},
      {0, -1.5 * u, 0}, {u, -1.5 * u, 0}, {2 * u, -1.5 * u, 0}, {-u, 3.5 * u, -4.7 * u}};
  for (unsigned int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(scene.system().manipulators()[i].label(), labels[i]);
    EXPECT_EQ(baseOf(scene, i), bases[i]);
    if (i < 7) {
      EXPECT_EQ(scene.state().positionStates()[i].jointPositions().size(), 0u);
    }
  }
  OxIndividualManipulator const& arm = scene.system().manipulators()[7];
  EXPECT_FALSE(arm.isFixedBase());
  EXPECT_TRUE(arm.coordSysXForm() == OxCoordinateSystemTransformation::nullObject());
  EXPECT_EQ(arm.jointDof(), 12u);
  expectReferenceJoints(scene, 7);
}

}  // namespace
