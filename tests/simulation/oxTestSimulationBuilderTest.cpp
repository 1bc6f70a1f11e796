// The test simulation builder: its construction helpers, the standard test
// simulations and the simulation-control sample.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionSimulationFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/position/oxPosContSystemWithAcc.h"
#include "control/position/oxPosContSystemWithSim.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxLozenge.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/oxSimTokens.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

namespace {

// Tests the builder on two levels: helpers that make single parts, such as a ground box, a link or
// a control description, and methods that fill a whole sample simulation. Those methods return a
// pointer to the one simulation the builder object holds, so a later call changes what an earlier
// pointer shows. Tests that need an earlier content therefore copy it or use a second builder.
// Many cases are tables of member function pointers run through one loop. Where silence or a
// certain message is expected, a PrintCapture is set up before the call.
OxDataMap redSurface() {
  OxDataMap surface;
  surface.add("oxDiffuseRed", 0.9);
  return surface;
}

TEST(TestSimulationBuilder, GroundBoxSpansItsThicknessBelowTheMiddlePlane) {
  struct Case {
    char const* name;
    // top and bottom are the heights along y at which the two large faces are expected.
    double thickness, halfWidth, top, bottom;
  };
  // The middle plane lies at y = -0.5 in both cases and the faces half a thickness from it: a
  // thickness of 0.2 gives -0.5 + 0.1 = -0.4 and -0.5 - 0.1 = -0.6.
  Case const cases[] = {{"unit thickness: top face at y = 0", 1.0, 10.0, 0.0, -1.0},
                        {"thin box: top face below y = 0", 0.2, 3.05, -0.4, -0.6}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxIndividualManipulator const ground = OxTestSimulationBuilder::groundBox(c.thickness, c.halfWidth);
    EXPECT_EQ(ground.label(), "ground");
    EXPECT_TRUE(ground.isFixedBase());
    auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(ground.shapeContainer().topElement());
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->points().size(), 8u);
    // Both corners start at a point of the mesh, not at the origin, which need not lie within the
    // box. The size assertion before it makes index 0 valid.
    OxVector low = mesh->points()[0], high = low;
    for (unsigned int i = 0; i < 8; ++i) {
      OxVector const& p = mesh->points()[i];
      low = OxVector(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
      high = OxVector(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    EXPECT_TRUE(low.approxEq(OxVector(-c.halfWidth, c.bottom, -c.halfWidth), 1e-12));
    EXPECT_TRUE(high.approxEq(OxVector(c.halfWidth, c.top, c.halfWidth), 1e-12));
    // Six faces of two triangles each make twelve.
    EXPECT_EQ(mesh->totalNumberOfFacets(), 12u);
    EXPECT_TRUE(mesh->isConvex());
    EXPECT_EQ(mesh->surfaceProperty(), "ground-plane");
    OxDataMap const* surface = nullptr;
    // The mesh names its surface and also carries the entry of that name, so the look-up needs no
    // table from outside.
    ASSERT_TRUE(mesh->lookup("ground-plane", surface));
    std::string texture;
    EXPECT_TRUE(surface->lookup("oxTextureFilename", texture));
    EXPECT_EQ(texture, "ground.jpg");
    auto const* bound = dynamic_cast<OxLozenge const*>(mesh->lowerFidelityRepresentation());
    ASSERT_NE(bound, nullptr);
    // A lozenge is a rectangle widened by a radius. From the middle plane, half the thickness is
    // just enough to reach the top and bottom faces.
    EXPECT_DOUBLE_EQ(bound->radius(), 0.5 * c.thickness);
  }
}

TEST(TestSimulationBuilder, BoxShapedLinkMeasuresTheGivenLengths) {
  OxManipulatorLink link;
  OxTestSimulationBuilder::createBoxShapedManipulatorLink(0.2, 0.4, 0.6, "box-link", redSurface(), link);
  EXPECT_EQ(link.label(), "box-link");
  auto const* box = dynamic_cast<OxBox const*>(link.shapeContainer().topElement());
  ASSERT_NE(box, nullptr);
  // The arguments are full lengths, while the extents of a box count from its centre: 0.2, 0.4 and
  // 0.6 become 0.1, 0.2 and 0.3.
  EXPECT_TRUE(box->extents().approxEq(OxVector(0.1, 0.2, 0.3), 1e-15));
  EXPECT_TRUE(box->center().approxEq(OxVector(0.0, 0.0, 0.0), 1e-15));
  OxDataMap const* surface = nullptr;
  // The surface map passed in is found again under the fixed name cubeColor.
  ASSERT_TRUE(box->lookup("cubeColor", surface));
  double red = 0.0;
  EXPECT_TRUE(surface->lookup("oxDiffuseRed", red));
  EXPECT_EQ(red, 0.9);
  // Estimated from the finished box, not from the unit cube it started as.
  OxBox measured;
  // A second link with the same box goes through the same estimate, so the test states no density
  // or inertia of its own.
  measured.setExtents(OxVector(0.1, 0.2, 0.3));
  OxManipulatorLink expected;
  expected.setShape(measured);
  expected.estimateMassProperties();
  EXPECT_TRUE(link.massProperties() == expected.massProperties());
  // The box is centred on the origin of the link, so its first moment has to vanish.
  EXPECT_TRUE(link.massProperties().firstMoment().approxEq(OxVector(0.0, 0.0, 0.0), 1e-12));
}

TEST(TestSimulationBuilder, BaseOnlyDescriptionTracksAFrameOnTheLink) {
  // The description is held by value, so it does not depend on the temporary builder, which is
  // gone after this statement.
  OxIndividualVelocityControlDescription const d =
      OxTestSimulationBuilder().buildBaseOnlyManipControlSystem("body");
  EXPECT_TRUE(d.isOn());
  EXPECT_FALSE(d.isFixedBase());
  ASSERT_EQ(d.endEffectorSet().size(), 1u);
  auto const* frame = dynamic_cast<OxFrameEndEffector const*>(&d.endEffectorSet().endEffectors()[0]);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->linkIdentifier(), "body");
  EXPECT_EQ(frame->frame().translation(), OxVector(0.1, 0.0, 0.0));
  EXPECT_EQ(frame->motionFilter().angularWeight(), 0.2);
  EXPECT_EQ(frame->motionFilter().threshold(), 10.0);
  EXPECT_EQ(frame->motionFilter().linearGain(), 1000.0);
  EXPECT_EQ(frame->motionFilter().angularGain(), 1000.0);
  // The expression is taken apart from the outside in: error filter, then rate filter, then the
  // column of weights. Each cast is asserted before the next layer is read through it.
  auto const* errorFilter =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  ASSERT_NE(errorFilter, nullptr);
  EXPECT_TRUE(errorFilter->stopsAtLimits());
  auto const* rateFilter =
      dynamic_cast<OxControlExpressionJointRateFilter const*>(errorFilter->unfilteredRates().topElement());
  ASSERT_NE(rateFilter, nullptr);
  auto const* rateWeights =
      dynamic_cast<OxExpressionGeneralColumn const*>(rateFilter->weights().topElement());
  ASSERT_NE(rateWeights, nullptr);
  // Six weights match the six degrees of freedom of a floating base without joints, and index 5 is
  // the last of them.
  EXPECT_EQ(rateWeights->column().size(), 6u);
  EXPECT_EQ(rateWeights->column()[5].value(), 0.1);
}

/// The six-link arm's table: gear ratio, maximum rate, torque limit, mass.
struct ArmLinkValues {
  double gearRatio, maxRate, maxTorque, mass;
};
// Row i belongs to link i. The torque limit is a magnitude: the actuator is expected to hold it
// twice, as the negative lower and the positive upper bound.
ArmLinkValues const theArm[6] = {{113, 77.96, 113, 2.3},   {113, 67.08, 259.9, 3.9}, {113, 67.08, 259.9, 3.4},
                                 {113, 67.88, 124.3, 2.2}, {128, 74.61, 32, 0.7},    {128, 74.61, 32, 0.6}};

TEST(TestSimulationBuilder, PhysicsPropertiesMakeAChainOfTheFirstSixLinks) {
  OxTestManipulatorBuilder samples;
  OxIndividualManipulator const twelve = samples.testManipulator(false);
  struct Case {
    char const* name;
    OxIndividualManipulator arm;
    unsigned int links;
  };
  OxIndividualManipulator three = twelve;
  // A link carries its child links with it. The three are therefore copied and stripped of their
  // children, or adding the first would bring the rest of the arm along.
  OxManipulatorLink top = *twelve.linkByIndex(0);
  OxManipulatorLink middle = *twelve.linkByIndex(1);
  OxManipulatorLink end = *twelve.linkByIndex(2);
  top.clearChildLinks();
  middle.clearChildLinks();
  end.clearChildLinks();
  // The copied arm has to lose its own links too, since the three are added at the end of whatever
  // chain is there.
  three.clearChildLinks();
  for (OxManipulatorLink const* l : {&top, &middle, &end}) three.addLinkToEndOfChain(*l);
  // The last number is the joint count expected afterwards: six at most, and fewer when the arm
  // has fewer.
  Case const cases[] = {{"twelve links: those past index 5 go", twelve, 6},
                        {"three links: the chain holds what exists", three, 3},
                        {"a tree: its first six links by index", samples.testManipulator7(), 6}};
  OxTestSimulationBuilder builder;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The call changes its argument in place. The case keeps the untouched arm, whose joint limits
    // are needed for the comparison below.
    OxIndividualManipulator arm = c.arm;
    builder.addPelmarPhysicsProperties(arm);
    EXPECT_EQ(arm.label(), "base");
    ASSERT_EQ(arm.jointDof(), c.links);
    // A manipulator is itself a link, so the walk can start at the base and step from child to
    // child.
    OxManipulatorLink const* link = &arm;
    for (unsigned int i = 0; i < c.links; ++i) {
      SCOPED_TRACE(i);
      // A serial chain: every link is the only child of the one before.
      ASSERT_EQ(link->childLinks().size(), 1u);
      link = &link->childLinks()[0];
      // The addresses are compared, not the values: counting by index and walking down the chain
      // must lead to the same object.
      EXPECT_EQ(link, arm.linkByIndex(i));
      EXPECT_EQ(link->label(), "link-" + std::to_string(i));
      // The joint limits come from the link that had this index before the call, also in the tree.
      // The other actuator values are expected from the table.
      OxJointActuator const& given = c.arm.linkByIndex(i)->jointActuator();
      ArmLinkValues const& v = theArm[i];
      EXPECT_TRUE(link->jointActuator() == OxJointActuator(0.001, 0.001, v.gearRatio, given.lowerLimit(),
                                                           given.upperLimit(), v.maxRate, 0.0, -v.maxTorque,
                                                           v.maxTorque, 0.0, 0.0));
      EXPECT_DOUBLE_EQ(link->massProperties().mass(), v.mass);
    }
    // After the last expected link nothing may follow, which shows that later links are gone and
    // not merely left unnumbered.
    EXPECT_EQ(link->childLinks().size(), 0u);
  }
}

TEST(TestSimulationBuilder, BuildersShareOneSimulation) {
  OxTestSimulationBuilder builder;
  // Builders compare by the simulation they hold, so a new one equals both the test object and the
  // null object until a sample is built.
  EXPECT_TRUE(builder == OxTestSimulationBuilder::testObject());
  EXPECT_TRUE(builder == OxTestSimulationBuilder::nullObject());
  OxSystemSimulation* first = builder.testSimulation();
  EXPECT_FALSE(builder == OxTestSimulationBuilder());
  // The copy is taken while the first sample is in place. It serves below to show that it has a
  // simulation of its own.
  OxTestSimulationBuilder const copy(builder);
  EXPECT_TRUE(copy == builder);
  OxTestSimulationBuilder assigned;
  assigned = builder;
  EXPECT_TRUE(assigned == builder);

  OxSystemSimulation* second = builder.testSimulationOneManipulator();
  // The second sample is built at the same address, so first now shows the second sample as well.
  EXPECT_EQ(first, second);
  OxTestSimulationBuilder other;
  // Nothing of the first sample may remain: the result has to equal what an unused builder makes.
  EXPECT_TRUE(*second == *other.testSimulationOneManipulator());
  // The copy still holds the first sample, because rebuilding in the original does not reach it.
  EXPECT_FALSE(copy == builder);
}

TEST(TestSimulationBuilder, TestSimulationIsTheSimulationTestObject) {
  OxTestSimulationBuilder builder;
  EXPECT_TRUE(*builder.testSimulation() == OxSystemSimulation::testObject());
}

TEST(TestSimulationBuilder, SampleSystemBuildersDoNotDependOnEarlierCalls) {
  // The builders are ordinary member functions, so the table holds member pointers and each call
  // needs an object in front of it.
  typedef OxSystemSimulation* (OxTestSimulationBuilder::*Builder)();
  struct Case {
    char const* name;
    Builder build;
  };
  Case const cases[] = {
      {"testSimulation", &OxTestSimulationBuilder::testSimulation},
      {"testSimulationOneManipulator", &OxTestSimulationBuilder::testSimulationOneManipulator},
      {"testSimulationWithPositionSimulationControl",
       &OxTestSimulationBuilder::testSimulationWithPositionSimulationControl},
      {"testSimulationWithAccelerationControl",
       &OxTestSimulationBuilder::testSimulationWithAccelerationControl},
      {"testSimulationWithVelocitySimulationControl",
       &OxTestSimulationBuilder::testSimulationWithVelocitySimulationControl},
      {"testABVersusNonABSimulation", &OxTestSimulationBuilder::testABVersusNonABSimulation}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSimulationBuilder fresh, used;
    // The table scene is built first because it leaves other settings behind, among them a dynamic
    // simulation that is switched on. A sample that forgot to reset one of them would differ from
    // the fresh one.
    used.testSimulationWithGraspingTableOnly();
    // The two references lead into different builders, so building the second does not overwrite
    // the first.
    OxSystemSimulation const& expected = *(fresh.*c.build)();
    OxSystemSimulation const& got = *(used.*c.build)();
    EXPECT_TRUE(got == expected);
    EXPECT_FALSE(got.dynamicallySimulate());
    EXPECT_EQ(got.timeStep(), 0.008);
    EXPECT_TRUE(got.jointControllerSystemContainer() == OxJointControllerSystemContainer::testObject());
  }
}

// The collision builders say nothing, also of the descriptions without
// end-effectors that their boxes get.
TEST(TestSimulationBuilder, CollisionBuildersPrintNothing) {
  typedef OxSystemSimulation* (OxTestSimulationBuilder::*Builder)();
  struct Case {
    char const* name;
    Builder build;
  } const cases[] = {{"testCollisionReasoning", &OxTestSimulationBuilder::testCollisionReasoning},
                     {"testCollisionAvoidanceDefaultManipulators",
                      &OxTestSimulationBuilder::testCollisionAvoidanceDefaultManipulators}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSimulationBuilder builder;
    // The capture starts once the builder exists, so the empty text speaks for the build call
    // alone.
    Ox::PrintCapture capture;
    EXPECT_NE((builder.*c.build)(), nullptr);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(TestSimulationBuilder, SimulationFiltersReadBackEqualAfterTheirTrials) {
  // The trials leave integration state in each filter's plant that no
  // document holds; the filters compare by what they were set to.
  OxTestSimulationBuilder builder;
  // The simulation is copied out of the builder, and the trials below run on that copy.
  OxSystemSimulation simulation = *builder.testSimulationWithVelocitySimulationControl();
  OxManipulatorSystemState state;
  // The calls ask for the states at 0.15, 0.30 and 0.45 s, which makes the filters run their
  // trials.
  for (unsigned int i = 1; i <= 3; ++i) ASSERT_TRUE(simulation.calculateState(0.15 * i, state));
  std::string text;
  ASSERT_TRUE(simulation.writeToBuffer(text, OxSim::OxSimulationToken));
  OxSystemSimulation back;
  ASSERT_TRUE(back.readFromBuffer(text));
  std::string again;
  ASSERT_TRUE(back.writeToBuffer(again, OxSim::OxSimulationToken));
  // Writing, reading and writing again must give the same text. This comes before the comparison
  // of the filters, so a loss in the document is reported as such.
  ASSERT_EQ(again, text);
  OxVelocityControlSystem const& stepped = simulation.positionControlSystem().velocityControlSystem();
  OxVelocityControlSystem const& read = back.positionControlSystem().velocityControlSystem();
  ASSERT_EQ(read.getNumSupportedManipulators(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The simulation filter is the outermost layer here, so no error filter has to be opened
    // first.
    auto const* filter = dynamic_cast<OxControlExpressionSimulationFilter const*>(
        stepped.activeControlDescription(i).controlExpression().topElement());
    auto const* readFilter = dynamic_cast<OxControlExpressionSimulationFilter const*>(
        read.activeControlDescription(i).controlExpression().topElement());
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(readFilter, nullptr);
    EXPECT_TRUE(*readFilter == *filter);
  }
}

TEST(TestSimulationBuilder, GraspingTableKeepsWhatItDoesNotSet) {
  OxTestSimulationBuilder fresh, used;
  // An earlier sample gives this builder a time step of 0.008 and joint controllers, which the
  // table scene is then expected to leave alone.
  used.testSimulation();
  OxSystemSimulation const& onFresh = *fresh.testSimulationWithGraspingTableOnly();
  OxSystemSimulation const& onUsed = *used.testSimulationWithGraspingTableOnly();
  // The unused builder still has the default time step, since the table scene does not set one.
  EXPECT_EQ(onFresh.timeStep(), OxSystemSimulation().timeStep());
  EXPECT_EQ(onUsed.timeStep(), 0.008);
  EXPECT_FALSE(onFresh.jointControllerSystemContainer() == onUsed.jointControllerSystemContainer());

  EXPECT_TRUE(onFresh.dynamicallySimulate());
  ASSERT_EQ(onFresh.statedSystem().system().numberOfManipulators(), 4u);
  EXPECT_EQ(onFresh.statedSystem().system().manipulators()[3].label(), "ground-plane");
  // Position control is off while the dynamic simulation is on, so the objects move by dynamics
  // and not towards a target.
  EXPECT_FALSE(onFresh.positionControlSystem().isOn());
  OxVelocityControlSystem const& velocity = onFresh.positionControlSystem().velocityControlSystem();
  for (unsigned int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(velocity.activeControlDescription(i).isOn());
    // Index 3 is the ground plane, the one manipulator of this scene that is described as fixed.
    EXPECT_EQ(velocity.activeControlDescription(i).isFixedBase(), i == 3);
  }
  OxDynamicSimulatorSystem const& simulators = onFresh.dynamicSimulatorSystem();
  ASSERT_EQ(simulators.dynamicSimulators().size(), 4u);
  // The step of a single simulator and the step of the simulator system are separate settings with
  // different values.
  EXPECT_EQ(simulators.dynamicSimulators()[2].timeStep(), 0.002);
  EXPECT_EQ(simulators.dynamicSystemTimeStep(), 0.003);
  EXPECT_DOUBLE_EQ(onFresh.visualizationParameters().povParameters().fieldOfView(), 0.92729);
}

TEST(TestSimulationBuilder, TableScenesFallFreelyAndBuildQuietly) {
  typedef OxSystemSimulation* (OxTestSimulationBuilder::*Builder)();
  struct Case {
    char const* name;
    Builder build;
    unsigned int manipulators;
  };
  // The counts include the support: two spheres make three manipulators, three objects make four.
  Case const cases[] = {{"two spheres", &OxTestSimulationBuilder::twoSpheresOnTableDynamicSimulation, 3},
                        {"three objects", &OxTestSimulationBuilder::testObjectsOnTableDynamicSimulation, 4}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSimulationBuilder builder;
    Ox::PrintCapture capture;
    OxSystemSimulation const& scene = *(builder.*c.build)();
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(scene.statedSystem().system().numberOfManipulators(), c.manipulators);
    EXPECT_FALSE(scene.positionControlSystem().isOn());
    EXPECT_TRUE(scene.dynamicallySimulate());
    // Each manipulator needs a simulator of its own, so the two counts have to match.
    EXPECT_EQ(scene.dynamicSimulatorSystem().dynamicSimulators().size(), c.manipulators);
  }
}

TEST(TestSimulationBuilder, SimulationControlSampleEndsInSimulationFilters) {
  OxTestSimulationBuilder builder;
  // A copy is needed because the pointer from testSimulation leads to content that later calls on
  // this builder may change.
  OxSystemSimulation const before = *builder.testSimulation();
  Ox::PrintCapture capture;
  OxVelocityControlSystem const sample = builder.testObjectWithSimulationControl();
  // The sample's first manipulator has its two leaves.
  EXPECT_EQ(capture.text().find("incorrect system size assumption"), std::string::npos);
  // The sample is built twice from the same builder and has to come out equal, so the first call
  // leaves nothing behind that affects the second.
  EXPECT_TRUE(sample == builder.testObjectWithSimulationControl());
  OxPositionControlSystem const control = builder.testObjectWithVelocitySimulationControl();
  EXPECT_TRUE(*builder.testSimulation() == before);
  EXPECT_EQ(control.timeStep(), 0.012);
  EXPECT_EQ(control.maxIterations(), 16u);

  ASSERT_EQ(sample.getNumSupportedManipulators(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    OxIndividualVelocityControlDescription const& d = sample.activeControlDescription(i);
    ASSERT_EQ(d.endEffectorSet().size(), 2u);
    // The point comes first and the frame second. The velocity lists below have lengths that
    // follow this order.
    EXPECT_NE(dynamic_cast<OxPointEndEffector const*>(&d.endEffectorSet().endEffectors()[0]), nullptr);
    EXPECT_NE(dynamic_cast<OxFrameEndEffector const*>(&d.endEffectorSet().endEffectors()[1]), nullptr);
    auto const* filter =
        dynamic_cast<OxControlExpressionSimulationFilter const*>(d.controlExpression().topElement());
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->thresholds().size(), 1u);
    EXPECT_EQ(filter->thresholds()[0].value(), 0.1);
    // The filter holds a pointer to the plant it runs its trials on, so a null here would leave it
    // nothing to simulate.
    EXPECT_NE(filter->plant(), nullptr);
  }
  ASSERT_EQ(sample.endEffectorVelocities().size(), 2u);
  EXPECT_TRUE(sample.endEffectorVelocities()[0] == sample.endEffectorVelocities()[1]);
  auto const& lists = sample.endEffectorVelocities()[0].generalEndEffectorVelocities();
  ASSERT_EQ(lists.size(), 2u);
  // A point has three velocity components. A frame has six, three for translation and three for
  // rotation.
  EXPECT_EQ(lists[0].size(), 3u);
  EXPECT_EQ(lists[1].size(), 6u);
  EXPECT_EQ(lists[0][0].value(), 0.05);
}

TEST(TestSimulationBuilder, SimulationControlNeedsTwoLeaves) {
  OxTestManipulatorBuilder samples;
  OxIndividualManipulator oneLeaf = samples.testManipulator(false);
  OxManipulatorLink link = *oneLeaf.linkByIndex(0);
  // Clearing the children of the link and then those of the arm leaves a base with a single link,
  // and so a single leaf.
  link.clearChildLinks();
  oneLeaf.clearChildLinks();
  oneLeaf.addLinkToEndOfChain(link);
  struct Case {
    char const* name;
    OxIndividualManipulator first;
    unsigned int descriptions;
  };
  // The last number is the count of descriptions expected: none with one leaf, two when there are
  // leaves to spare.
  Case const cases[] = {{"one leaf: nothing to put the frame on", oneLeaf, 0},
                        {"four leaves: the first two are used", samples.testManipulator7(), 2}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxStatedSystem sample;
    sample.setFromManipulator(c.first);
    Ox::PrintCapture capture;
    OxVelocityControlSystem const control = OxTestSimulationBuilder::simulationControlOn(sample);
    // The message is expected in both cases, because neither arm has exactly two leaves. With four
    // leaves the descriptions are built all the same.
    EXPECT_EQ(capture.text(), "OxVelocityControlSystem::testObject(): incorrect system size assumption.\n");
    EXPECT_EQ(control.getNumSupportedManipulators(), c.descriptions);
    EXPECT_EQ(control.endEffectorVelocities().size(), c.descriptions);
  }
  Ox::PrintCapture capture;
  EXPECT_EQ(OxTestSimulationBuilder::simulationControlOn(OxStatedSystem::nullObject())
                .getNumSupportedManipulators(),
            0u);
  // An empty system is reported with a single print and gives no description. The captures of the
  // loop have ended by then and do not count here.
  EXPECT_EQ(capture.count(), 1);
}

}  // namespace

namespace {

// Every manipulator of the sample system is described, so the simulation
// passes its integrity check and its position control steps: the first
// end-effector reaches a point 0.1 m off in x and z within 20 calls 0.15 s
// apart.
TEST(TestSimulationBuilder, SampleSystemsStepToAMovedTarget) {
  typedef OxSystemSimulation* (OxTestSimulationBuilder::*Builder)();
  struct Case {
    char const* name;
    Builder build;
    // A type_info can be neither copied nor assigned, so the case holds a reference. The objects
    // that typeid names live until the program ends.
    std::type_info const& control;
  };
  Case const cases[] = {
      {"testSimulation", &OxTestSimulationBuilder::testSimulation, typeid(OxPositionControlSystem)},
      {"testSimulationWithPositionSimulationControl",
       &OxTestSimulationBuilder::testSimulationWithPositionSimulationControl,
       typeid(OxPositionControlSystemWithSimulation)},
      {"testSimulationWithAccelerationControl",
       &OxTestSimulationBuilder::testSimulationWithAccelerationControl,
       typeid(OxPositionControlSystemWithAcceleration)},
      {"testSimulationWithVelocitySimulationControl",
       &OxTestSimulationBuilder::testSimulationWithVelocitySimulationControl,
       typeid(OxPositionControlSystem)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSimulationBuilder builder;
    // The steps run on a copy. The type check that follows therefore also shows that copying keeps
    // the derived kind of position control.
    OxSystemSimulation simulation = *(builder.*c.build)();
    OxPositionControlSystem const& control = simulation.positionControlSystem();
    // typeid on a reference to a polymorphic object gives its real type, so a plain control system
    // in place of a derived one is noticed.
    EXPECT_TRUE(typeid(control) == c.control);
    EXPECT_TRUE(simulation.integrityCheck());
    // The desired placements start from the actual ones and a single offset is changed, so the
    // other end-effectors are asked to stay where they are.
    OxSystemSimulation::Placements placements = simulation.actualPlacementVector();
    ASSERT_GT(placements.size(), 0u);
    ASSERT_GT(placements[0].size(), 0u);
    OxVector const target = placements[0].offsetTransformations()[0].translation() + OxVector(-0.1, 0.0, 0.1);
    // The transformation is made from the translation alone, and the result is asserted because a
    // target that was not set would leave nothing to reach.
    ASSERT_TRUE(placements[0].setOffsetInSystem(0, OxCoordinateSystemTransformation(target)));
    simulation.setDesiredPlacementVector(placements);
    OxManipulatorSystemState state;
    bool reached = false;
    // The times run from 0 to at most 19 * 0.15 = 2.85 s, and the loop ends at the first state
    // within 1e-5 of the target.
    for (unsigned int i = 0; i < 20 && !reached; ++i) {
      EXPECT_TRUE(simulation.calculateState(0.15 * i, state));
      reached = simulation.actualPlacementVector()[0].offsetTransformations()[0].translation().approxEq(
          target, 1e-5);
    }
    EXPECT_TRUE(reached);
  }
}

}  // namespace
