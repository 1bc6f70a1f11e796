// The humanoid among free bodies, built by the builder and by the plain
// formulation it replaced (kept here as the oracle), on humanoids of random
// link values: the built simulations write the same text and take the same
// first steps, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxControlExpressionVectorToAB.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionTimes.h"
#include "convertSimulation/loaders/oxSimulationExpander.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSimTokens.h"
#include "simulation/testSimulations/oxHumanoidTestModel.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/convertSystem/oxCfgRobotFiles.h"
#include "tests/simulation/oxDemoModelFixturesHosts.h"
#include "visualization/oxColor.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Builds the humanoid among free bodies twice, once by the functions here and once by the builder,
// and requires the same text from both. buildAmongBodiesAsBefore loads the humanoid, adds the
// bodies, lets the expander turn the result into a simulation and then replaces the dynamics
// settings and the humanoid's control description. textAndSteps writes a simulation and steps it,
// so a difference shows up in the built data or in the motion. The first trial uses the humanoid
// as written; the later ones overwrite its link values with random ones before either side loads
// it. A number changed in the builder has to be changed here too.
typedef OxXmlVectorType<OxXmlBasicType<double> > RealColumn;

// One colour serves for ambient, diffuse, specular and emission. Alpha is 0.7 throughout except
// for emission, which has 1.0. The map also carries the surface's spring constant beside its
// looks.
OxDataMap freeBodySurface(double red, double green, double blue) {
  OxDataMap surface;
  double const alpha = 0.7;
  surface.add(OxManip::OxAmbientRedToken, red);
  surface.add(OxManip::OxAmbientGreenToken, green);
  surface.add(OxManip::OxAmbientBlueToken, blue);
  surface.add(OxManip::OxAmbientAlphaToken, alpha);
  surface.add(OxManip::OxDiffuseRedToken, red);
  surface.add(OxManip::OxDiffuseGreenToken, green);
  surface.add(OxManip::OxDiffuseBlueToken, blue);
  surface.add(OxManip::OxDiffuseAlphaToken, alpha);
  surface.add(OxManip::OxSpecularRedToken, red);
  surface.add(OxManip::OxSpecularGreenToken, green);
  surface.add(OxManip::OxSpecularBlueToken, blue);
  surface.add(OxManip::OxSpecularAlphaToken, alpha);
  surface.add(OxManip::OxEmissionRedToken, red);
  surface.add(OxManip::OxEmissionGreenToken, green);
  surface.add(OxManip::OxEmissionBlueToken, blue);
  surface.add(OxManip::OxEmissionAlphaToken, 1.0);
  surface.add(OxManip::OxShininessToken, 0.7);
  surface.add(OxManip::OxSurfaceTensionSpringConstantToken, 100000.0);
  return surface;
}

// The body's place in the scene does not come from here but from the state that addFreeBodies sets
// for it.
OxIndividualManipulator freeBody(std::string const& label, OxShape const& shape,
                                 OxRigidBodyMassProperties const& mass) {
  OxIndividualManipulator body;
  body.setLabel(label);
  body.setCoordSysXForm(OxCoordinateSystemTransformation());
  body.setShape(shape);
  body.setMassProperties(mass);
  body.setIsFixedBase(false);
  return body;
}

/// Two spheres and a capsule around (0, 0.5, 0.7), appended after the
/// humanoid with their states.
void addFreeBodies(OxVisualizableStatedSystem& loaded) {
  // Both shapes get the same map with both surfaces and choose theirs by name, so the names given
  // to setSurfaceProperty have to match the keys added here.
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>("metal-sphere"), freeBodySurface(0.0, 0.0, 0.7));
  surfaces.add(OxXmlBasicType<std::string>("metal-capsule"), freeBodySurface(1.0, 1.0, 0.0));
  OxSphere sphere;
  sphere.setCenter(OxVector(0.0, 0.0, 0.0));
  sphere.setRadius(0.1);
  sphere.setSurfaces(surfaces);
  sphere.setSurfaceProperty("metal-sphere");
  // The axis runs from x = -5 to 5, so the capsule is 10 long without its caps and reaches past
  // both spheres, which stand at x = 0.6 and -0.6.
  OxCapsule capsule(OxLineSegment(OxVector(-5.0, 0.0, 0.0), OxVector(5.0, 0.0, 0.0)), 0.075);
  capsule.setSurfaces(surfaces);
  capsule.setSurfaceProperty("metal-capsule");
  // The radius has to be the one given to the sphere above, or mass properties and shape would
  // describe different balls.
  OxRigidBodyMassProperties const ball = OxRigidBodyMassProperties::uniformSolidSphere(2.0, 0.1);

  OxManipulatorSystem::ManipulatorVector bodies;
  bodies.pushBack(freeBody("sphere1", sphere, ball));
  bodies.pushBack(freeBody("sphere2", sphere, ball));
  // The mass properties are worked out from the capsule itself, so its size is given in one place
  // only.
  bodies.pushBack(freeBody("capsule", capsule, OxRigidBodyMassProperties::uniformSolidCapsule(2.0, capsule)));
  OxManipulatorSystem system;
  system.setManipulators(bodies);
  OxStatedSystem placed;
  placed.setSystem(system);
  // Gives the system a state to fit its three bodies. It has to come before the state is copied
  // out, because the loop below indexes one position and one velocity entry for each body.
  placed.addCompatibleState();
  OxVector const middle(0.0, 0.5, 0.7);
  OxVector const offsets[3] = {OxVector(0.6, 0.1, 0.3), OxVector(-0.6, 0.1, 0.3), OxVector(0.0, 0.0, 0.0)};
  OxManipulatorSystemState state = placed.state();
  for (unsigned int i = 0; i < 3; ++i) {
    // The first sphere lands at (0.0, 0.5, 0.7) + (0.6, 0.1, 0.3) = (0.6, 0.6, 1.0), the second at
    // (-0.6, 0.6, 1.0), and the capsule stays at the middle.
    state.positionStates()[i].setCoordSysXForm(OxCoordinateSystemTransformation(middle + offsets[i]));
    state.velocityStates()[i].setGeneralVelocity(OxGeneralMotion());
  }
  // The loop changed a copy, which takes effect only here.
  placed.setState(state);

  OxStatedSystem merged = loaded.statedSystem();
  // Merging into the humanoid's system keeps the humanoid at index 0. The build relies on that
  // when it takes manipulator, simulator and control description 0 as the humanoid's.
  merged.mergeWith(placed);
  loaded.setStatedSystem(merged);
}

// A square matrix whose two sizes both follow from the number of values, so the three cannot
// disagree.
OxExpressionDiagonalMatrix diagonal(RealColumn const& values) {
  OxExpressionDiagonalMatrix matrix;
  matrix.setRowSize(values.size());
  matrix.setColumnSize(values.size());
  matrix.setDiagonal(values);
  return matrix;
}

OxExpressionScalarConstant constant(double value) {
  return OxExpressionScalarConstant::objectWithValue(value);
}

// The factor goes to the left and the element to the right. The order matters for a comparison of
// written texts, although the product would be the same.
OxExpressionTimes scaled(double factor, OxExpressionElement const& element) {
  OxExpressionTimes product;
  product.setLeft(constant(factor));
  product.setRight(element);
  return product;
}

// Puts the tree together from the leaves up, each element complete before its parent gets it. At
// the top the rate filter weighs the joints; below it the core combines the mass matrix, the
// gradient and the scalar 1.0.
OxControlExpressionJointRateFilter avoidingRates(unsigned int joints) {
  OxControlExpressionJointLimitAvoidance limits;
  limits.setAvoidanceZone(0.25);
  OxControlExpressionVectorToAB limitsAB;
  limitsAB.setChild(limits);
  OxControlExpressionCollisionAvoidanceAB avoidance;
  avoidance.setAvoidanceDistance(0.025);
  avoidance.setBoundaryValue(50.0);
  // The avoidance looks at the humanoid's own links only, although the scene has bodies around it.
  avoidance.setCheckEnvironmentCollisions(false);
  avoidance.setCheckSelfCollision(true);
  avoidance.setExponent(2.0);
  avoidance.setPrecisionLevel(2);
  avoidance.setUseIntervalProcessing(true);
  OxExpressionPlus gradient;
  // The gradient is -2.0 times the joint limit term plus 0.005 times the collision term. The limit
  // term passes through a vector-to-AB wrapper first, while the collision term is an AB element
  // already.
  gradient.setLeft(scaled(-2.0, limitsAB));
  gradient.setRight(scaled(0.005, avoidance));
  OxControlExpressionMatrixToAB massMatrix;
  massMatrix.setChild(OxControlExpressionMassMatrix());
  OxControlExpressionABCore core;
  core.setMatrixElement(massMatrix);
  core.setVectorElement(gradient);
  core.setScalarElement(constant(1.0));
  OxControlExpressionJointRateFilter rateFilter;
  // One weight of 0.1 for each joint, so the count passed in has to be the humanoid's joint count.
  rateFilter.setWeightsElement(diagonal(RealColumn(joints, 0.1)));
  rateFilter.setUnfilteredRatesElement(core);
  return rateFilter;
}

/// The scene as it was built before: the held control system copied out,
/// given the new velocity control system and set back.
bool buildAmongBodiesAsBefore(OxSystemSimulation& simulation) {
  OxVisualizableStatedSystem loaded;
  // A failed load returns before the simulation is touched.
  if (!OxHumanoidTestModel::load(OxHumanoidTestModel::EnvCollisionAvoidance, loaded)) return false;
  OxVisualizationParameters view = loaded.visualizationParameters();
  OxPovParameters pov;
  pov.setEyepoint(OxVector(0.0, 0.5, 12.0));
  pov.setCenterOfInterest(OxVector(0.0, 0.5, 0.0));
  pov.setFieldOfView(0.15);
  view.setPovParameters(pov);
  OxRenderParameters render = view.renderParameters();
  render.setBackgroundColor(OxColor(0.5, 0.5, 0.5, 1.0));
  view.setRenderParameters(render);
  loaded.setVisualizationParameters(view);
  // The bodies have to be in the system before the expander runs, since it is the expander that
  // makes their control descriptions.
  addFreeBodies(loaded);
  OxSimulationExpander().convertVisualizableStatedSystemToSimulation(loaded, simulation);

  OxDynamicSimulatorSystem simulators = simulation.dynamicSimulatorSystem();
  simulators.setDynamicSystemTimeStep(0.005);
  OxDynamicSimulatorSystem::Simulators first;
  // Of the expander's simulators only the first is kept, and it is switched off. With an empty
  // list there is nothing to copy, and the new list stays empty.
  if (simulators.dynamicSimulators().size() > 0) {
    OxIndividualDynamicSimulator off = simulators.dynamicSimulators()[0];
    off.setIsOn(false);
    first.pushBack(off);
  }
  simulators.setDynamicSimulators(first);
  simulation.setDynamicSimulatorSystem(simulators);
  simulation.setDynamicallySimulate(false);

  unsigned int const joints = simulation.statedSystem().system().manipulators()[0].jointDof();
  // This refers into the simulation's own control system. It is copied into velocity below, before
  // that control system is replaced.
  OxVelocityControlSystem const& expanded = simulation.positionControlSystem().velocityControlSystem();
  OxIndividualVelocityControlDescription description = expanded.activeControlDescription(0);
  // Six rows weigh 10.0 and any further rows 1.0. With a hardDoc of 8 the column is six tens and
  // two ones; with 6 or less it stays at six tens.
  RealColumn errorWeights(6, 10.0);
  for (unsigned int row = 6; row < description.endEffectorSet().hardDoc(); ++row) errorWeights.pushBack(1.0);
  OxExpressionGeneralColumn errorColumn;
  errorColumn.setColumn(errorWeights);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorColumn);
  errorFilter.setUnfilteredRatesElement(avoidingRates(joints));
  errorFilter.setBvhPrecisionLevel(2);
  errorFilter.setStopsAtLimits(true);
  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  description.setControlExpression(expression);

  OxVelocityControlSystem velocity = expanded;
  // Only description 0 is exchanged, so the free bodies keep those the expander gave them.
  velocity.setIndividualVelocityControlDescription(description, 0);
  OxPositionControlSystem control = simulation.positionControlSystem();
  control.setVelocityControlSystem(velocity);
  control.setBvhPrecisionLevel(1);
  control.setCollisionAvoidanceMode(OxPositionControlSystem::MANIPULATOR_COLLISION);
  simulation.setPositionControlSystem(control);
  // The same 0.008 that textAndSteps advances by, and not the 0.005 of the dynamics, which are
  // off.
  simulation.setTimeStep(0.008);
  return true;
}

/// The written simulation, then its plant state after each of three steps.
std::string textAndSteps(OxSystemSimulation& simulation) {
  std::string text, written;
  // Written before the first step, so this part of the text shows the simulation as built.
  simulation.writeToBuffer(text, OxSim::OxSimulationToken);
  OxManipulatorSystemState state;
  for (unsigned int step = 1; step <= 3; ++step) {
    // The times count from the start: 0.008, 0.016 and 0.024. A failed step is marked in the text
    // and does not end the loop, so both builds would have to fail at the same steps to compare
    // equal.
    bool const stepped = simulation.calculateState(0.008 * step, state);
    state.writeToBuffer(written, OxManip::OxManipulatorSystemStateToken);
    text += (stepped ? "\nstep\n" : "\nfailed step\n") + written;
  }
  return text;
}

/// Replaces every link line's values by random ones: lengths 2 to 20 cm,
/// twists and offsets of whole degrees, limits about the offset.
void randomizeLinkValues(std::filesystem::path const& description, std::mt19937& random) {
  std::ifstream in(description);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  // Closed here because the same file is opened for writing at the end.
  in.close();
  std::uniform_real_distribution<double> length(2.0, 20.0);
  // The lower limit falls between -90 and -5 and the upper between 5 and 90, so the range is never
  // empty or reversed.
  std::uniform_int_distribution<int> angle(-180, 180), limit(5, 90);
  std::string const& plain = OxCfgRobot::theLinkValues;
  // The new values may be longer or shorter than the plain ones. Resuming one character behind the
  // start of the match stays within the text either way.
  for (std::size_t at = text.find(plain); at != std::string::npos; at = text.find(plain, at + 1)) {
    std::ostringstream values;
    // From C++17 on the operands of chained << are evaluated from left to right, so the random
    // numbers are drawn in the order in which they are written.
    values << " " << length(random) << " " << angle(random) << " " << length(random) << " " << angle(random)
           << " 0 " << -limit(random) << " " << limit(random) << "\n";
    text.replace(at, plain.size(), values.str());
  }
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // build reads it.
  std::ofstream(description) << text;
}

TEST(HumanoidAmongBodies, BuildsAndStepsAsThePlainFormulation) {
  // The fixed seed makes a failing trial repeatable. The generator lives outside the loop, so each
  // trial goes on with new numbers.
  std::mt19937 random(11);
  for (unsigned int trial = 0; trial < 4; ++trial) {
    // A new folder for each trial: the link values are replaced by searching for the plain ones,
    // which a file already randomized would no longer hold.
    OxHostModelDataFolder data;
    ASSERT_TRUE(data.writeHumanoid());
    if (trial > 0)
      randomizeLinkValues(data.path() / "norix" / "halvik" / "fullBody" / "kerrit_V3.2_full.cfg", random);
    // Both builds come after the description has its final values, so they load the same humanoid.
    OxSystemSimulation before;
    ASSERT_TRUE(buildAmongBodiesAsBefore(before)) << trial;
    OxTestSimulationBuilder builder;
    OxSystemSimulation& built = *builder.testSimulationHalvikWithEnvCollisionAvoidance();
    std::string const expected = textAndSteps(before), actual = textAndSteps(built);
    // The texts run to megabytes: the first difference says enough.
    auto const differ = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    // mismatch stops at the end of the shorter text, so both iterators have to be at their ends.
    // For "abc" and "abcd" no character differs, yet only the first has ended and the check fails.
    EXPECT_TRUE(differ.first == expected.end() && differ.second == actual.end())
        << "trial " << trial << ": the texts differ from character " << differ.first - expected.begin()
        << ", \"" << std::string(differ.first, std::min(differ.first + 80, expected.end())) << "\"";
  }
}

}  // namespace
