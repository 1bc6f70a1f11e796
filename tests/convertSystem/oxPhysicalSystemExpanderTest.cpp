/*
 * Tests the chain that turns a mesh into a manipulator or a link, a manipulator into a stated
 * system, and a stated system into a document with a viewpoint. The expected masses come from the
 * volume of the mesh's capsule bound, not from the mesh itself. The copying and the moving ways
 * through the chain are run side by side and compared with operator==, so a change to one of them
 * has to be made in the other too. The viewpoint is worked out from the bounding sphere that the
 * stated system reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "convertSystem/loaders/oxPhysicalSystemExpander.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"

// The expander's three steps on a box mesh.
namespace {

/// A stated system whose bounding sphere is given.
class SphereReportingStatedSystem : public OxStatedSystem {
public:
  // The sphere is copied into the member, so the temporaries passed in further down need not
  // outlive the constructor call.
  explicit SphereReportingStatedSystem(OxSphere const& sphere) : m_sphere(sphere) {}
  // Overriding this lets a test choose the centre and radius the viewpoint is computed from,
  // without having to build a manipulator with that bound.
  OxSphere absoluteBoundingSphere() const override { return m_sphere; }

private:
  OxSphere m_sphere;
};

OxPolyPhysicalExtent boxMesh() { return OxPolyPhysicalExtent::testBox(2, 1, 1, "metal"); }

// The capsule is dereferenced without a check, so pass only extents that have one.
double capsuleVolume(OxBasePhysicalExtent const& extent) { return extent.capsuleBoundingVolume()->volume(); }

TEST(PhysicalSystemExpander, MeshToManipulatorAndLink) {
  OxPolyPhysicalExtent const mesh = boxMesh();
  OxPhysicalSystemExpander const expander;
  OxIndividualManipulator manipulator;
  ASSERT_TRUE(expander.convertExtentToIndividualManipulator(mesh, manipulator));
  EXPECT_EQ(manipulator.label(), "base");
  EXPECT_EQ(manipulator.childLinks().size(), 0u);
  EXPECT_NE(manipulator.shapeContainer().topElement(), nullptr);
  double const volume = capsuleVolume(mesh);
  EXPECT_GT(volume, 0.0);
  // The expected mass is the capsule volume times 750; the link below uses 750.000001 instead. For
  // a volume of 4 the two masses are 3000 and 3000.000004, a gap far wider than either tolerance,
  // so swapping the factors fails the test.
  EXPECT_NEAR(double(manipulator.massProperties().mass()), volume * 750.0, 1e-9);
  OxManipulatorLink link;
  ASSERT_TRUE(expander.convertExtentToManipulatorLink(mesh, link));
  EXPECT_EQ(link.label(), "link");
  EXPECT_NEAR(double(link.massProperties().mass()), volume * 750.000001, 1e-12);
  // Keeps the two factors apart: sharing one constant between the base and the link conversion
  // would make these masses equal.
  EXPECT_NE(double(link.massProperties().mass()), double(manipulator.massProperties().mass()));
  // A mesh without vertices has a capsule of no volume: mass 0.
  OxIndividualManipulator empty;
  expander.convertExtentToIndividualManipulator(OxPolyPhysicalExtent(), empty);
  // (the mass properties keep their smallest valid mass)
  EXPECT_LE(double(empty.massProperties().mass()), 1e-9);
}

// Moving the mesh into the manipulator gives the manipulator the copying
// conversion gives, down to the stated system and the document.
TEST(PhysicalSystemExpander, MovedMeshGivesTheCopiedMeshesManipulator) {
  // The fixed seed makes a failing round come back on the next run with the same library;
  // SCOPED_TRACE then names it.
  std::mt19937 random(1228);
  std::uniform_real_distribution<double> coordinate(-4.0, 4.0);
  OxPhysicalSystemExpander const expander;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    OxPolyPhysicalExtent mesh = boxMesh();
    // Round 0 keeps the plain box, and the later rounds replace it with the hull of random points
    // and a surface map of their own.
    if (round > 0) {
      OxXmlVectorVector points;
      // Gives 4 to 23 points: round 1 asks for 5 and round 20 for 4, the fewest that can enclose a
      // volume.
      for (unsigned i = 0; i < unsigned(4 + round % 20); ++i)
        points.pushBack(OxVector(coordinate(random), coordinate(random), coordinate(random)));
      mesh.convexHull(points);
      OxShape::SurfaceMap surfaces;
      // The key changes with the round ("s1" to "s199"), so the mesh handed over carries surfaces
      // that belong to this round alone.
      surfaces.add(OxXmlBasicType<std::string>("s" + std::to_string(round)), OxDataMap::testObject());
      mesh.setSurfaces(surfaces);
    }
    OxIndividualManipulator copied, moved;
    ASSERT_TRUE(expander.convertExtentToIndividualManipulator(mesh, copied));
    // The moving call takes ownership through the unique_ptr, so it gets its own copy of the mesh
    // that the copying call has just read.
    ASSERT_TRUE(expander.moveExtentIntoIndividualManipulator(
        std::unique_ptr<OxBasePhysicalExtent>(new OxPolyPhysicalExtent(mesh)), moved));
    EXPECT_TRUE(moved == copied);
    // The comparison is repeated one stage further on, where a difference that the manipulators'
    // own equality does not look at could still show.
    OxVisualizableStatedSystem fromCopied, fromMoved;
    expander.convertIndividualManipulatorToVisualizableStatedSystem(copied, fromCopied);
    expander.convertIndividualManipulatorToVisualizableStatedSystem(moved, fromMoved);
    EXPECT_TRUE(fromMoved == fromCopied);
  }
}

// A manipulator handed over as a temporary is moved into the system; the
// document is the one its copy gives. A derived expander's override is
// still the one that runs.
TEST(PhysicalSystemExpander, ATemporaryManipulatorGivesTheDocumentOfItsCopy) {
  // Counts the calls and then forwards to the base class, so its document must equal the one from
  // a plain expander. The counter is mutable because the overridden method is const.
  struct CountingExpander : OxPhysicalSystemExpander {
    mutable int conversions = 0;
    bool convertIndividualManipulatorToStatedSystem(OxIndividualManipulator const& manipulator,
                                                    OxStatedSystem& stated) const override {
      ++conversions;
      return OxPhysicalSystemExpander::convertIndividualManipulatorToStatedSystem(manipulator, stated);
    }
  };
  OxIndividualManipulator const manipulator = OxIndividualManipulator::testObject();
  OxPhysicalSystemExpander const expander;
  OxVisualizableStatedSystem copied, moved, derived;
  ASSERT_TRUE(expander.convertIndividualManipulatorToVisualizableStatedSystem(manipulator, copied));
  // The explicit copy is an unnamed temporary, which is what picks the moving path; the const
  // manipulator passed by name above cannot be moved from.
  ASSERT_TRUE(expander.convertIndividualManipulatorToVisualizableStatedSystem(
      OxIndividualManipulator(manipulator), moved));
  EXPECT_TRUE(moved == copied);
  CountingExpander const counting;
  // Called through the base type, so the override is reached only if the document conversion makes
  // a virtual call to it.
  OxPhysicalSystemExpander const& base = counting;
  ASSERT_TRUE(base.convertIndividualManipulatorToVisualizableStatedSystem(
      OxIndividualManipulator(manipulator), derived));
  // A count of 0 would mean that the path for temporaries goes around the override, and 2 that the
  // manipulator was converted twice.
  EXPECT_EQ(counting.conversions, 1);
  EXPECT_TRUE(derived == copied);
}

TEST(PhysicalSystemExpander, MassFarFromTheOriginIsPhysical) {
  // Shifted 1.3e11 m the parallel-axis terms swamp the capsule's own; the
  // rounded second moment must still be positive definite, as a read makes it.
  OxXmlVectorVector points;
  // The last point lies about 1.34e11 from the origin. Its square is near 1.8e22, where
  // neighbouring doubles are 2^21 apart, so the small terms of the three near points vanish in the
  // rounding.
  for (OxVector const& p :
       {OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(-15166604288.0, 132730847232.0, 0)})
    points.pushBack(p);
  OxPolyPhysicalExtent mesh;
  mesh.setPoints(points);
  OxRigidBodyMassProperties const mass = OxPhysicalSystemExpander::capsuleMassProperties(mesh, 750.0);
  EXPECT_TRUE(mass.secondMoment().isValid());
  std::string written;
  ASSERT_TRUE(mass.writeToBuffer(written, OxManip::OxMassPropertiesToken));
  OxRigidBodyMassProperties back;
  ASSERT_TRUE(back.readFromBuffer(written));
  // Exact equality after writing and reading shows that the moment is already in the form the
  // reader accepts, with no further correction on the way in.
  EXPECT_EQ(back.secondMoment(), mass.secondMoment());
}

TEST(PhysicalSystemExpander, ManipulatorToStatedSystemWithGravityAndContact) {
  OxPhysicalSystemExpander const expander;
  OxStatedSystem stated;
  // The target starts as the test object instead of a default one, so the counts of 1 below also
  // check that the conversion replaces what was there and does not add to it.
  stated.setFromSystem(OxManipulatorSystem::testObject());
  ASSERT_TRUE(expander.convertExtentToStatedSystem(boxMesh(), stated));
  OxManipulatorSystem const& system = stated.system();
  ASSERT_EQ(system.manipulators().size(), 1u);
  EXPECT_EQ(system.manipulators()[0].label(), "base");
  EXPECT_EQ(system.environment().upGravityVector(), OxVector(0.0, 9.8, 0.0));
  ASSERT_EQ(system.linkInteractionsVector().size(), 1u);
  // The pointer form of dynamic_cast gives null for another class, and the ASSERT after it ends
  // the test before that null is used.
  auto const* force = dynamic_cast<OxLinkCollisionForce const*>(&system.linkInteractionsVector()[0]);
  ASSERT_NE(force, nullptr);
  auto const* contact =
      dynamic_cast<OxMassSpringCollisionForceProcessor const*>(force->collisionForceContainer().topElement());
  ASSERT_NE(contact, nullptr);
  EXPECT_TRUE(contact->useFriction());
  // The state has to be rebuilt together with the system: one manipulator without child links
  // leaves one position state.
  EXPECT_EQ(stated.state().positionStates().size(), 1u);
}

TEST(PhysicalSystemExpander, StatedSystemToDocumentLooksDownOnTheSphere) {
  OxPhysicalSystemExpander const expander;
  OxVisualizableStatedSystem document = OxVisualizableStatedSystem::testObject();
  ASSERT_TRUE(expander.convertExtentToVisualizableStatedSystem(boxMesh(), document));
  // The sphere is taken from the finished document, so the viewpoint is checked against the system
  // stored beside it.
  OxSphere const sphere = document.statedSystem().absoluteBoundingSphere();
  EXPECT_GT(sphere.radius(), 0.0);
  OxPovParameters const& pov = document.visualizationParameters().povParameters();
  EXPECT_TRUE(pov.eyepoint().approxEq(sphere.center() + OxVector(0.0, 0.0, 4.0 * sphere.radius()), 1e-12));
  EXPECT_EQ(pov.centerOfInterest(), sphere.center());
  EXPECT_EQ(pov.fieldOfView(), 0.5);
  // Built from defaults plus the viewpoint and the test lights. As the document began as a test
  // object, equality here means that its earlier visualization settings were replaced.
  OxVisualizationParameters expected;
  expected.setPovParameters(pov);
  expected.setLightParameters(OxLightParameters::testObject());
  EXPECT_TRUE(document.visualizationParameters() == expected);
  // A sphere of radius 0: the eye at its centre.
  OxVisualizableStatedSystem point;
  // With radius 0 the eye and the centre of interest coincide, and the conversion must still
  // report success.
  ASSERT_TRUE(expander.convertStatedSystemToVisualizableStatedSystem(
      SphereReportingStatedSystem(OxSphere(OxVector(1, 2, 3), 0.0, 3)), point));
  EXPECT_EQ(point.visualizationParameters().povParameters().eyepoint(), OxVector(1, 2, 3));
  // The worked example: c + (0, 0, 4r).
  ASSERT_TRUE(expander.convertStatedSystemToVisualizableStatedSystem(
      SphereReportingStatedSystem(OxSphere(OxVector(1, 2, 3), 0.5, 3)), point));
  // The z value is 3 + 4 * 0.5 = 5. These numbers are exact in binary, so the comparison needs no
  // tolerance.
  EXPECT_EQ(point.visualizationParameters().povParameters().eyepoint(), OxVector(1, 2, 5));
}

using PhysicalSystemExpanderFiles = OxSelfTestScratch;

TEST_F(PhysicalSystemExpanderFiles, SelfTestAndEmptyDocument) {
  OxPhysicalSystemExpander const expander;
  EXPECT_TRUE(expander.selfTest());
  // The path is relative, so the self test's document is looked for under the current directory.
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxPhysicalSystemExpander.xml"));
  std::string text;
  ASSERT_TRUE(expander.writeToBuffer(text, OxPhysicalSystemExpander::classToken()));
  EXPECT_EQ(text.find("><"), std::string::npos) << text;  // no child elements
  EXPECT_TRUE(expander.equality(&expander));
  // The caller owns the clone. The check on it is an EXPECT, which does not leave the function, so
  // the delete is reached even when the check fails.
  OxXmlObject* copy = expander.clone();
  EXPECT_TRUE(expander.equality(copy));
  delete copy;
}

}  // namespace
