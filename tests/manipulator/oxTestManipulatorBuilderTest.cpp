/*
 * Checks the capsule and sphere samples of OxTestManipulatorBuilder, then writes two sample
 * systems to text and compares what is read back. A build call hands out a reference to the
 * builder's own manipulator, which the next build overwrites, so a test copies a result it needs
 * later and finishes with pointers into the others before building again. Shapes come from shapeOf
 * and are cast to the expected type; meshes go on to expectStripes and masses to expectSampleMass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

// Callers put the result through dynamic_cast and then ASSERT_NE. A null shape stays null in the
// cast, so one check covers both an empty container and a shape of another type.
OxShape const* shapeOf(OxIndividualManipulator const& manipulator) {
  return manipulator.shapeContainer().topElement();
}

/// Every polygon's key is that of the angle of its first vertex about the x
/// axis through `centre`, in `stripes` equal sectors.
void expectStripes(OxPolyPhysicalExtent const& mesh, OxVector const& centre, unsigned int stripes) {
  std::set<std::string> keys;
  unsigned int polygons = 0;
  for (auto const& group : mesh.surfKeyPolyVecPairVector().vectorContainer()) {
    keys.insert(group.first().value());
    for (auto const& polygon : group.second().vectorContainer()) {
      ++polygons;
      OxVector const d = polygon.point(0) - centre;
      // atan2 gives -pi to pi; the shift by pi and the factor 180/pi map that to 0 to 360 degrees.
      // With three stripes and d = (0, 1, 0): 90 + 180 = 270, 270 / 120 = 2.25, so the key must be
      // "color2".
      double const angle = (std::atan2(d.y, d.z) + 3.141592653589793) * 57.29577951308232;
      // An angle of exactly 360 would give index `stripes`, one past the last sector, so it is
      // held to the last one.
      unsigned int const stripe = std::min(stripes - 1, static_cast<unsigned int>(angle / (360.0 / stripes)));
      EXPECT_EQ(group.first().value(), "color" + std::to_string(stripe)) << angle;
    }
  }
  // An empty mesh would pass the loops without a single check; these two counts rule that out.
  EXPECT_GT(polygons, 20u);
  EXPECT_EQ(keys.size(), stripes);
}

void expectSampleMass(OxIndividualManipulator const& manipulator) {
  OxRigidBodyMassProperties const& mass = manipulator.massProperties();
  EXPECT_DOUBLE_EQ(mass.mass(), 50.0);
  EXPECT_DOUBLE_EQ(mass.secondMoment().jxx(), 2.0);
  EXPECT_DOUBLE_EQ(mass.secondMoment().jzz(), 2.0);
  EXPECT_DOUBLE_EQ(mass.secondMoment().jxy(), 0.0);
}

TEST(OxTestManipulatorBuilder, Capsule) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const plain = builder.testCapsule(1.0, 0.25, false);
  EXPECT_EQ(plain.label(), "capsule");
  EXPECT_EQ(plain.jointDof(), 0u);
  expectSampleMass(plain);
  auto const* capsule = dynamic_cast<OxCapsule const*>(shapeOf(plain));
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->radius(), 0.25);
  EXPECT_EQ(capsule->lineSegment().endpoint0(), OxVector(-0.5, 0.0, 0.0));
  EXPECT_EQ(capsule->lineSegment().endpoint1(), OxVector(0.5, 0.0, 0.0));
  EXPECT_EQ(plain.surfaces().size(), 4u);
  double shininess = 0.0;
  ASSERT_NE(plain.surfaces().lookupPointer(OxXmlBasicType<std::string>("color1")), nullptr);
  EXPECT_TRUE(plain.surfaces()
                  .lookupPointer(OxXmlBasicType<std::string>("color1"))
                  ->lookup("oxShininess", shininess));
  EXPECT_EQ(shininess, 5.0);

  // A reference this time: mesh points into the builder's manipulator, so it is used up before the
  // next testCapsule call.
  OxIndividualManipulator const& meshed = builder.testCapsule(1.0, 0.25, true);
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shapeOf(meshed));
  ASSERT_NE(mesh, nullptr);
  expectStripes(*mesh, OxVector(0.0, 0.0, 0.0), 3);
  expectSampleMass(meshed);

  // Length zero must still give an OxCapsule, with both ends at one point.
  OxIndividualManipulator const& zero = builder.testCapsule(0.0, 0.25, false);
  auto const* point = dynamic_cast<OxCapsule const*>(shapeOf(zero));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->lineSegment().endpoint0(), point->lineSegment().endpoint1());
}

TEST(OxTestManipulatorBuilder, Spheres) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const& meshed = builder.testSphere(0.5, true);
  EXPECT_EQ(meshed.label(), "manipulator");
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shapeOf(meshed));
  ASSERT_NE(mesh, nullptr);
  expectStripes(*mesh, OxVector(0.0, 0.0, 0.0), 2);
  EXPECT_EQ(meshed.surfaces().size(), 4u);
  OxIndividualManipulator const copy = meshed;

  OxIndividualManipulator const& tool = builder.testSphereCanDeformOrDeformable(0.05, true, false, "tool");
  EXPECT_EQ(tool.label(), "tool");
  ASSERT_NE(shapeOf(tool), nullptr);
  EXPECT_TRUE(shapeOf(tool)->canDeform());
  EXPECT_FALSE(shapeOf(tool)->deformable());
  expectSampleMass(tool);
  // The builder's one manipulator was replaced; the copy stayed.
  EXPECT_EQ(&tool, &meshed);
  EXPECT_EQ(copy.label(), "manipulator");

  // This pointer reaches into the builder's manipulator, so its checks come before
  // testManipulator8 builds the next one.
  auto const* deformable = dynamic_cast<OxSphere const*>(shapeOf(builder.testDeformableSphere()));
  ASSERT_NE(deformable, nullptr);
  EXPECT_EQ(deformable->radius(), 1.0);
  EXPECT_TRUE(deformable->deformable());
  auto const* eight = dynamic_cast<OxSphere const*>(shapeOf(builder.testManipulator8()));
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->radius(), 0.5);
  EXPECT_EQ(eight->surfaceProperty(), "metal");
  // workingManipulator gives the latest build, here that of testManipulator8.
  expectSampleMass(builder.workingManipulator());
}

TEST(OxTestManipulatorBuilder, SampleSystemsRoundTrip) {
  for (OxManipulatorSystem const& sample :
       {OxManipulatorSystem::testObject9(), OxManipulatorSystem::testObject11()}) {
    ASSERT_EQ(sample.numberOfManipulators(), 1u);
    EXPECT_EQ(sample.environment().upGravityVector(), OxVector(0.0, 9.8, 0.0));
    std::string text;
    ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxManipulatorSystemToken));
    OxManipulatorSystem back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_TRUE(back == sample);
  }
}

}  // namespace
