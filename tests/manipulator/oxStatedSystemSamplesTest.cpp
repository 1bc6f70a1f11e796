// The sample stated systems and the system samples they are built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

// Joint positions of the reference configuration, in joint order. They are compared as exact
// doubles, so rounding or reordering them here makes the checks fail.
double const theReference[12] = {0.503881,  -0.46942,  -1.77795, 0.994958, 0.425054,  2.13634,
                                 -0.011515, 0.0592323, 0.579904, 0.826406, -0.334235, 0.299118};

// Holding the function and not the finished object lets a test build the same sample twice and
// compare the two.
struct SampleCase {
  char const* name;
  OxStatedSystem (*build)();
};

// An entry here gets the general checks of EverySampleFitsRoundTripsAndRepeats; values peculiar to
// one sample are tested further down.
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
  // The size assertions come before the loop because it indexes by dof. When one fails it leaves
  // this helper only, and the calling test goes on.
  unsigned int const dof = sample.system().jointDof(index);
  OxPositionState const& position = sample.state().positionStates()[index];
  OxVelocityState const& velocity = sample.state().velocityStates()[index];
  ASSERT_EQ(position.jointPositions().size(), dof);
  ASSERT_EQ(velocity.jointVelocities().size(), dof);
  for (unsigned int j = 0; j < dof; ++j) {
    // Joints past the twelfth, where the table ends, are expected at 0.01 in both position and
    // rate. A manipulator with 12 joints or fewer never gets there.
    EXPECT_EQ(position.jointPositions()[j].value(), j < 12 ? theReference[j] : 0.01) << j;
    EXPECT_EQ(velocity.jointVelocities()[j].value(), j < 12 ? 0.0 : 0.01) << j;
  }
}

// Reads the base position from the state and checks on the way that the base is not rotated. That
// check is an EXPECT because a fatal gtest assertion cannot stand in a function that returns a
// value.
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
    // Asserted because the loop below indexes both lists up to n. A state fits when it has one
    // entry per manipulator and, in each entry, one value per joint.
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

    // Counts what is printed while it exists, so it has to be in place before the sample is
    // written and read back.
    Ox::PrintCapture capture;
    std::string text;
    ASSERT_TRUE(sample.writeToBuffer(text, OxStatedSystem::classToken()));
    OxStatedSystem back;
    ASSERT_TRUE(back.readFromBuffer(text));
    // A fitting state is read without a repair message.
    EXPECT_EQ(capture.count(), 0) << capture.text();
    EXPECT_TRUE(back == sample);
    // A second build must give an equal object, so nothing may carry over from one call to the
    // next.
    EXPECT_TRUE(c.build() == sample);
  }
}

TEST(OxStatedSystemSamples, ArmsTakeTheReferenceConfiguration) {
  OxStatedSystem const first = OxStatedSystem::testObject();
  ASSERT_EQ(first.system().manipulators().size(), 2u);
  // In this sample the state places the arms, 1 to either side of the origin.
  EXPECT_EQ(baseOf(first, 0), OxVector(1.0, 0.0, 0.0));
  EXPECT_EQ(baseOf(first, 1), OxVector(-1.0, 0.0, 0.0));
  expectReferenceJoints(first, 0);
  expectReferenceJoints(first, 1);

  for (auto build : {&OxStatedSystem::testObjectNoPaths, &OxStatedSystem::testObjectNoRails}) {
    OxStatedSystem const sample = build();
    ASSERT_EQ(sample.system().manipulators().size(), 2u);
    // Here the bases in the state are both zero and the offsets of the arms stand in the
    // manipulators' own transforms, checked below. Code that looked at the state alone would see
    // both arms in one place.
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
  // If the second arm's link numbers carried on from the first arm's, this label would exist on
  // the first arm only and the lookup would return null.
  EXPECT_NE(noRails.system().manipulators()[1].linkByIdentifier("link-11"), nullptr);

  OxStatedSystem const arm = OxStatedSystem::testSphereWithArm();
  ASSERT_EQ(arm.system().manipulators().size(), 2u);
  EXPECT_EQ(arm.system().jointDof(0), 12u);
  EXPECT_EQ(baseOf(arm, 0), OxVector(-1.25, 1.0, 0.0));
  expectReferenceJoints(arm, 0);
  // The second manipulator has no joints. It still has a position entry, whose joint list is
  // empty.
  EXPECT_EQ(baseOf(arm, 1), OxVector(0.0, 0.0, 0.0));
  EXPECT_EQ(arm.state().positionStates()[1].jointPositions().size(), 0u);

  OxStatedSystem const seven = OxStatedSystem::testObject7();
  ASSERT_EQ(seven.system().manipulators().size(), 3u);
  // The labels below fix the order: the half-space plane is entry 1, lowered by 10 in y, and entry
  // 2 stands at the origin.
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
  // The state is made to fit the system, so the system has to be set first. Against such a state,
  // the sample has the same first base and a second base 1.0 further along x.
  compatible.addCompatibleState();
  EXPECT_EQ(baseOf(nine, 0), baseOf(compatible, 0));
  EXPECT_EQ(baseOf(nine, 1).x, baseOf(compatible, 1).x + 1.0);
  EXPECT_EQ(baseOf(nine, 1).y, baseOf(compatible, 1).y);

  OxStatedSystem eleven;
  // The sample numbers do not match across the classes: stated sample 11 is system sample 9 with a
  // compatible state.
  eleven.setSystem(OxManipulatorSystem::testObject9());
  eleven.addCompatibleState();
  EXPECT_TRUE(OxStatedSystem::testObject11() == eleven);

  OxTestManipulatorBuilder builder;
  EXPECT_TRUE(OxStatedSystem::testObject3().system().manipulators()[0].label() ==
              builder.testManipulator3().label());

  // Both samples have one manipulator with one joint. The checks after the loop tell them apart by
  // its position, 0.1 against 0.0.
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
  // Labels repeat, with five half-space planes and two boxes, so a body is identified by its place
  // in the list and not by its label.
  char const* const labels[8] = {"half-space-plane", "fragileBoundingBox", "half-space-plane",
                                 "half-space-plane", "half-space-plane",   "fragileBoundingBox",
                                 "half-space-plane", "manipulator"};
  // Grid unit of the layout. The upper row has x at -0.15, 0.15 and 0.30 and skips 0; the lower
  // row, at y = -0.225, fills all four places. The arm starts at (-0.15, 0.525, -0.705). The
  // products are compared without a tolerance, so a rounded decimal in their place could make the
  // check fail.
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
  // The arm floats and its own transform is the null object, so its offset stands in the state.
  EXPECT_FALSE(arm.isFixedBase());
  EXPECT_TRUE(arm.coordSysXForm() == OxCoordinateSystemTransformation::nullObject());
  EXPECT_EQ(arm.jointDof(), 12u);
  expectReferenceJoints(scene, 7);
}

}  // namespace

namespace {

// Extent of the table box along y. The expected heights below add it to the table's centre at y =
// -0.15, which gives the level of the table's top.
double const theH = 0.013333333333333334;

// Callers do not free the returned pointer. They cast it to the shape they expect and assert that
// the cast did not give null before reading from it.
OxShape const* shapeOf(OxIndividualManipulator const& body) { return body.shapeContainer().topElement(); }

// The labels stand in the order in which the scene must hold its bodies.
struct SceneCase {
  char const* name;
  OxStatedSystem scene;
  std::vector<std::string> labels;
};

TEST(OxStatedSystemTables, ScenesHoldTheirBodiesInOrder) {
  // The first flag of tableWithObjects turns on the barbell, although the barbell comes after the
  // sphere and the capsule in the scene. With all three flags off the table is still there.
  SceneCase const cases[] = {
      {"barbell", OxStatedSystem::tableWithBarbell(0.06, 0.8), {"barbell", "ground-plane"}},
      {"two spheres",
       OxStatedSystem::tableWithTwoSpheres(0.3),
       {"sphere-shape1", "sphere-shape2", "ground-plane"}},
      {"objects",
       OxStatedSystem::tableWithObjects(0.1, true, true, true),
       {"sphere-shape", "capsule-shape", "barbell", "ground-plane"}},
      {"no barbell",
       OxStatedSystem::tableWithObjects(0.0, false, true, true),
       {"sphere-shape", "capsule-shape", "ground-plane"}},
      {"barbell only",
       OxStatedSystem::tableWithObjects(0.0, true, false, false),
       {"barbell", "ground-plane"}},
      {"table only", OxStatedSystem::tableWithObjects(0.7, false, false, false), {"ground-plane"}},
  };
  for (SceneCase const& c : cases) {
    SCOPED_TRACE(c.name);
    OxStatedSystem const& scene = c.scene;
    unsigned int const n = scene.system().manipulators().size();
    ASSERT_EQ(n, c.labels.size());
    ASSERT_EQ(scene.state().positionStates().size(), n);
    ASSERT_EQ(scene.state().velocityStates().size(), n);
    EXPECT_EQ(scene.system().environment().upGravityVector(), OxVector(0.0, 9.8, 0.0));
    EXPECT_EQ(scene.state().time(), 0.0);
    for (unsigned int i = 0; i < n; ++i) {
      OxIndividualManipulator const& body = scene.system().manipulators()[i];
      EXPECT_EQ(body.label(), c.labels[i]);
      EXPECT_EQ(body.jointDof(), 0u);
      // The table is the last entry and the one fixed body; those before it float.
      EXPECT_EQ(body.isFixedBase(), i + 1 == n);
      EXPECT_TRUE(body.coordSysXForm() == OxCoordinateSystemTransformation::nullObject());
      // The table has the same mass as the free bodies. The inertia formulas further down use this
      // 2.0.
      EXPECT_DOUBLE_EQ(body.massProperties().mass(), 2.0);
      EXPECT_EQ(scene.state().positionStates()[i].jointPositions().size(), 0u);
      EXPECT_EQ(scene.state().velocityStates()[i].jointVelocities().size(), 0u);
      EXPECT_TRUE(scene.state().velocityStates()[i].generalVelocity() == OxGeneralMotion::nullObject());
    }
    // The table stands at the same x and y in all six scenes, even with a height argument of 0.7,
    // because that argument lifts the free bodies only.
    OxVector const table = scene.state().positionStates()[n - 1].coordSysXForm().translation();
    EXPECT_EQ(table.x, -0.15);
    EXPECT_EQ(table.y, -0.15);
    std::string text;
    ASSERT_TRUE(scene.writeToBuffer(text, OxStatedSystem::classToken()));
    OxStatedSystem back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_TRUE(back == scene);
  }
}

TEST(OxStatedSystemTables, PlacementsAndHeights) {
  OxStatedSystem const barbell = OxStatedSystem::tableWithBarbell(0.06, 0.8);
  // The second argument leaves the scene as it is: 0.8 and -3.0 give equal results.
  EXPECT_TRUE(OxStatedSystem::tableWithBarbell(0.06, -3.0) == barbell);
  OxVector const b = barbell.state().positionStates()[0].coordSysXForm().translation();
  // The terms are added in a fixed order, since another order can change the last digits and no
  // tolerance is given. They come to 0.04 - 0.15 + 0.0133 + 0.02 + 0.06 = -0.0167, which is the
  // height argument less 0.0767, as the next check has it.
  EXPECT_EQ(b, OxVector(-0.15 - 0.05, 0.04 + -0.15 + theH + 0.02 + 0.06, 0.5));
  EXPECT_NEAR(b.y, 0.06 - 0.0767, 1e-4);
  EXPECT_EQ(barbell.state().positionStates()[1].coordSysXForm().translation(), OxVector(-0.15, -0.15, 0.5));

  OxStatedSystem const spheres = OxStatedSystem::tableWithTwoSpheres(0.3);
  // The same sum without the 0.02: 0.04 - 0.15 + 0.0133 + 0.3 = 0.2033, the argument less 0.0967.
  // Both spheres are at that height, 0.3 apart in x.
  EXPECT_EQ(spheres.state().positionStates()[0].coordSysXForm().translation(),
            OxVector(-0.15, 0.04 + -0.15 + theH + 0.3, 1.25));
  OxVector const second = spheres.state().positionStates()[1].coordSysXForm().translation();
  EXPECT_NEAR(second.x, 0.15, 1e-15);
  EXPECT_NEAR(second.y, 0.3 - 0.0967, 1e-4);

  // Raising the bodies moves only the free bodies, and only up.
  OxStatedSystem const low = OxStatedSystem::tableWithObjects(0.0, true, true, true);
  OxStatedSystem const high = OxStatedSystem::tableWithObjects(0.25, true, true, true);
  // Entries 0 to 2 are the free bodies and entry 3 is the table, which is why the expected lift
  // depends on i < 3.
  for (unsigned int i = 0; i < 4; ++i) {
    OxVector const a = low.state().positionStates()[i].coordSysXForm().translation();
    OxVector const c = high.state().positionStates()[i].coordSysXForm().translation();
    EXPECT_EQ(a.x, c.x);
    EXPECT_EQ(a.z, c.z);
    EXPECT_NEAR(c.y - a.y, i < 3 ? 0.25 : 0.0, 1e-15) << i;
  }
  // The height goes into the state alone, so the two systems are equal.
  EXPECT_TRUE(low.system() == high.system());
  EXPECT_NEAR(low.state().positionStates()[2].coordSysXForm().translation().x, -0.45, 1e-15);
}

TEST(OxStatedSystemTables, BodiesAndTheirMassProperties) {
  OxStatedSystem const objects = OxStatedSystem::tableWithObjects(0.0, true, true, true);
  OxIndividualManipulator const& table = objects.system().manipulators()[3];
  auto const* box = dynamic_cast<OxBox const*>(shapeOf(table));
  ASSERT_NE(box, nullptr);
  // The extents count from the centre: in full the box measures 2.0 by 0.0267 by 0.4.
  EXPECT_EQ(box->extents(), OxVector(1.0, theH, 0.2));
  EXPECT_EQ(box->surfaceProperty(), "ground-plane");
  EXPECT_TRUE(table.surfaces() == box->surfaces());
  double value = 0.0;
  // The lookup writes its result into value, which the later lookups reuse. ASSERT_TRUE ends the
  // test when a lookup fails, so a number left from an earlier one is never compared.
  ASSERT_TRUE(box->surfaces()
                  .lookupPointer(OxXmlBasicType<std::string>("ground-plane"))
                  ->lookup("oxSurfaceTensionSpringConstant", value));
  EXPECT_EQ(value, 100000.0);
  // The table's inertia is that of a prism whose sides are the box's
  // half-extents, and the small barbell's that of a prism long along z:
  // later comparisons rely on both as they stand.
  OxSecondMoment const& j = table.massProperties().secondMoment();
  // About each axis a prism has m / 12 times the sum of the squares of the other two sides. With m
  // = 2.0 and 0.2 * 0.2 = 0.04 that is about 0.0067 about x and 0.1733 about y.
  EXPECT_NEAR(j.jxx(), 2.0 / 12.0 * (theH * theH + 0.04), 1e-15);
  EXPECT_NEAR(j.jyy(), 2.0 / 12.0 * (1.0 + 0.04), 1e-15);
  EXPECT_NEAR(j.jzz(), 2.0 / 12.0 * (1.0 + theH * theH), 1e-15);
  OxSecondMoment const& jb = objects.system().manipulators()[2].massProperties().secondMoment();
  // The sides are 0.112, 0.112 and 0.32. About x this gives 2.0 / 12.0 * (0.0125 + 0.1024), about
  // 0.0192; about z, the long axis, it is only about 0.0042.
  EXPECT_NEAR(jb.jxx(), 2.0 / 12.0 * (0.112 * 0.112 + 0.32 * 0.32), 1e-15);
  EXPECT_NEAR(jb.jzz(), 2.0 / 12.0 * (0.112 * 0.112 + 0.112 * 0.112), 1e-15);
  OxStatedSystem const big = OxStatedSystem::tableWithBarbell(0.0, 0.0);
  OxSecondMoment const& jbig = big.system().manipulators()[0].massProperties().secondMoment();
  // The barbell of tableWithBarbell is larger than the one in tableWithObjects: sides of 0.48 and
  // 2.8 give about 1.345. Rounding error grows with the size of the value, and the tolerance here
  // is ten times wider.
  EXPECT_NEAR(jbig.jyy(), 2.0 / 12.0 * (0.48 * 0.48 + 2.8 * 2.8), 1e-14);
  // The barbell keeps the builder's own "metal".
  auto const* bar = dynamic_cast<OxExtentUnion const*>(shapeOf(objects.system().manipulators()[2]));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->left()
                  ->surfaces()
                  .lookupPointer(OxXmlBasicType<std::string>("metal"))
                  ->lookup("oxSurfaceTensionSpringConstant", value));
  // The table's surface has 100000 for this same property, so the two surfaces must keep separate
  // settings.
  EXPECT_EQ(value, 30000.0);

  OxSecondMoment const& js = objects.system().manipulators()[0].massProperties().secondMoment();
  // A solid sphere has 2/5 * m * r * r, here 0.4 * 2.0 * 0.0016 = 0.00128.
  EXPECT_NEAR(js.jxx(), 0.4 * 2.0 * 0.04 * 0.04, 1e-15);
  auto const* sphere = dynamic_cast<OxSphere const*>(shapeOf(objects.system().manipulators()[0]));
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->radius(), 0.04);
  ASSERT_TRUE(sphere->surfaces()
                  .lookupPointer(OxXmlBasicType<std::string>("metal"))
                  ->lookup("oxAmbientAlpha", value));
  EXPECT_EQ(value, 0.8);
  auto const* capsule = dynamic_cast<OxCapsule const*>(shapeOf(objects.system().manipulators()[1]));
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->lineSegment().endpoint0(), OxVector(-0.1, 0.0, 0.0));
  EXPECT_EQ(capsule->radius(), 0.03);
  // The expected value is computed from the capsule found in the scene, which ties the body's mass
  // properties to its own shape. A change of the capsule's size has to reach both.
  EXPECT_TRUE(objects.system().manipulators()[1].massProperties() ==
              OxRigidBodyMassProperties::uniformSolidCapsule(2.0, *capsule));

  OxStatedSystem const spheres = OxStatedSystem::tableWithTwoSpheres(0.0);
  // The table of this scene is a lozenge and not the box of tableWithObjects, so a check on the
  // table's shape holds for one scene only.
  auto const* lozenge = dynamic_cast<OxLozenge const*>(shapeOf(spheres.system().manipulators()[2]));
  ASSERT_NE(lozenge, nullptr);
  EXPECT_EQ(lozenge->radius(), 0.02666666666666667);
  auto const* first = dynamic_cast<OxSphere const*>(shapeOf(spheres.system().manipulators()[0]));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->surfaceProperty(), "metal1");
  // The sphere uses "metal1", but its map holds two surfaces. The exponent is set in "metal1" and
  // missing from "metal2", where the lookup returns false.
  EXPECT_EQ(first->surfaces().size(), 2u);
  ASSERT_TRUE(first->surfaces()
                  .lookupPointer(OxXmlBasicType<std::string>("metal1"))
                  ->lookup("oxSurfaceTensionSpringExponent", value));
  EXPECT_EQ(value, 2.0);
  EXPECT_FALSE(first->surfaces()
                   .lookupPointer(OxXmlBasicType<std::string>("metal2"))
                   ->lookup("oxSurfaceTensionSpringExponent", value));
}

}  // namespace
