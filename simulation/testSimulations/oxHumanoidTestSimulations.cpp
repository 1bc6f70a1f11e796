// The humanoid test simulations of OxTestSimulationBuilder: the humanoid of
// the "/norix/halvik" data folder, expanded into a kinematically controlled
// simulation whose control expression is replaced by a filtered one of the
// builder's own; with its fingers and held head, or avoiding self collisions
// alone or among free bodies. They do not reset the simulation: a model that
// cannot be loaded leaves it as it was.
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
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
#include "simulation/testSimulations/oxHumanoidTestModel.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxColor.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

using Humanoid = OxHumanoidTestModel::Scene;

// Holds one weight per joint or per constraint row, for the diagonals and columns below.
typedef OxXmlVectorType<OxXmlBasicType<double> > RealColumn;

// Eye and centre of interest differ only in z, so the view runs straight along that axis from 12
// units away.
OxPovParameters humanoidView() {
  OxPovParameters pov;
  pov.setEyepoint(OxVector(0.0, 0.5, 12.0));
  pov.setCenterOfInterest(OxVector(0.0, 0.5, 0.0));
  pov.setFieldOfView(0.15);
  return pov;
}

// Gives the four lighting terms the same colour, so a body keeps its hue however it is lit.
// Ambient, diffuse and specular share an alpha of 0.7, while emission has 1.0. The map also
// carries a spring constant beside the colours.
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

// The shape and the mass properties arrive separately and nothing here compares them, so the
// caller must derive both from the same dimensions. The base is left free, and the body's place in
// the scene comes from its state, set in `addFreeBodies`.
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
  // Both bodies receive the whole map and pick their entry by name, so the names given to
  // `setSurfaceProperty` must match these keys.
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>("metal-sphere"), freeBodySurface(0.0, 0.0, 0.7));
  surfaces.add(OxXmlBasicType<std::string>("metal-capsule"), freeBodySurface(1.0, 1.0, 0.0));
  OxSphere sphere;
  sphere.setCenter(OxVector(0.0, 0.0, 0.0));
  sphere.setRadius(0.1);
  sphere.setSurfaces(surfaces);
  sphere.setSurfaceProperty("metal-sphere");
  // The segment is 10 long and centred on the body's origin, so the capsule lies along x and
  // reaches well past both spheres.
  OxCapsule capsule(OxLineSegment(OxVector(-5.0, 0.0, 0.0), OxVector(5.0, 0.0, 0.0)), 0.075);
  capsule.setSurfaces(surfaces);
  capsule.setSurfaceProperty("metal-capsule");
  // The radius repeats the 0.1 given to the sphere above; change both together, or the inertia no
  // longer fits the shape.
  OxRigidBodyMassProperties const ball = OxRigidBodyMassProperties::uniformSolidSphere(2.0, 0.1);

  OxManipulatorSystem::ManipulatorVector bodies;
  bodies.pushBack(freeBody("sphere1", sphere, ball));
  bodies.pushBack(freeBody("sphere2", sphere, ball));
  bodies.pushBack(freeBody("capsule", capsule, OxRigidBodyMassProperties::uniformSolidCapsule(2.0, capsule)));
  OxManipulatorSystem system;
  system.setManipulators(bodies);
  OxStatedSystem placed;
  placed.setSystem(system);
  // Creates the states that the loop below fills in, so it has to follow `setSystem` and precede
  // the indexing.
  placed.addCompatibleState();
  OxVector const middle(0.0, 0.5, 0.7);
  // One offset per body, in the order the bodies were pushed. The first sphere lands at (0.6, 0.6,
  // 1.0), the second at (-0.6, 0.6, 1.0), and the capsule on the middle point itself. Adding a
  // body means extending this array and the loop bound too.
  OxVector const offsets[3] = {OxVector(0.6, 0.1, 0.3), OxVector(-0.6, 0.1, 0.3), OxVector(0.0, 0.0, 0.0)};
  OxManipulatorSystemState state = placed.state();
  for (unsigned int i = 0; i < 3; ++i) {
    state.positionStates()[i].setCoordSysXForm(OxCoordinateSystemTransformation(middle + offsets[i]));
    // A default motion replaces whatever velocity the compatible state held.
    state.velocityStates()[i].setGeneralVelocity(OxGeneralMotion());
  }
  placed.setState(state);

  // The merge runs on a copy that is then stored back. The humanoid's system is the one merged
  // into, which keeps it at index 0, where `fillHumanoidSimulation` looks for it.
  OxStatedSystem merged = loaded.statedSystem();
  merged.mergeWith(placed);
  loaded.setStatedSystem(merged);
}

// The matrix is square, with its size taken from the number of values, so a column of one entry
// per joint gives a joints-by-joints matrix.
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

// Builds the product as an expression node with the constant on the left; nothing is evaluated
// here.
OxExpressionTimes scaled(double factor, OxExpressionElement const& element) {
  OxExpressionTimes product;
  product.setLeft(constant(factor));
  product.setRight(element);
  return product;
}

/// The articulated-body core over a joint-rate filter of weight 0.1.
OxControlExpressionJointRateFilter humanoidRates(Humanoid humanoid, unsigned int joints) {
  OxControlExpressionJointLimitAvoidance limits;
  limits.setAvoidanceZone(0.25);
  OxControlExpressionVectorToAB limitsAB;
  limitsAB.setChild(limits);
  OxControlExpressionABCore core;
  if (humanoid == OxHumanoidTestModel::WithFingers) {
    RealColumn weights(joints, 1.0);
    // The first three joints weigh ten times as much as the rest: with 5 joints the diagonal is
    // 10, 10, 10, 1, 1. The second bound keeps the loop inside the column for a model with fewer
    // than three joints.
    for (unsigned int j = 0; j < 3 && j < joints; ++j) weights[j] = 10.0;
    OxControlExpressionMatrixToAB weighting;
    weighting.setChild(diagonal(weights));
    core.setMatrixElement(weighting);
    core.setVectorElement(limitsAB);
    // The factor -2 on the limit avoidance sits in the core's scalar here. The other branch has
    // two terms with different factors, so it scales each inside the sum and leaves the scalar at
    // 1.
    core.setScalarElement(constant(-2.0));
  } else {
    // Both collision scenes take this branch and share its settings; what sets them apart is done
    // in `fillHumanoidSimulation`. The mass matrix takes the place of the hand-set joint weights.
    OxControlExpressionCollisionAvoidanceAB avoidance;
    avoidance.setAvoidanceDistance(0.025);
    avoidance.setBoundaryValue(50.0);
    avoidance.setCheckEnvironmentCollisions(false);
    avoidance.setCheckSelfCollision(true);
    avoidance.setExponent(2.0);
    avoidance.setPrecisionLevel(2);
    avoidance.setUseIntervalProcessing(true);
    // The vector element is the sum of -2 times the limit avoidance and 0.005 times the collision
    // avoidance, so the two can be tuned independently of each other.
    OxExpressionPlus gradient;
    gradient.setLeft(scaled(-2.0, limitsAB));
    gradient.setRight(scaled(0.005, avoidance));
    OxControlExpressionMatrixToAB massMatrix;
    massMatrix.setChild(OxControlExpressionMassMatrix());
    core.setMatrixElement(massMatrix);
    core.setVectorElement(gradient);
    core.setScalarElement(constant(1.0));
  }
  // The filter is the outer node and the core its input. Its diagonal needs one entry per joint,
  // hence the joint count passed in.
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(diagonal(RealColumn(joints, 0.1)));
  rateFilter.setUnfilteredRatesElement(core);
  return rateFilter;
}

/// Holds the head joint `link` at its present position, when the humanoid
/// has that link.
void holdHeadJoint(std::string const& identifier, std::string const& link, OxStatedSystem const& stated,
                   OxEndEffectorSet& set) {
  // Index 0 relies on `OxHumanoidTestModel::load` having refused a system without manipulators.
  OxIndividualManipulator const& humanoid = stated.system().manipulators()[0];
  OxManipulatorLink const* joint = humanoid.linkByIdentifier(link);
  if (!joint) return;
  OxPositionState::JointVector const& positions = stated.state().positionStates()[0].jointPositions();
  // The link's index doubles as its position in the joint vector; a link with no entry there is
  // skipped, and the set stays as it was.
  if (joint->linkIndex() >= positions.size()) return;
  // The constraint is a weighted sum over a single link with weight 1, so its target is simply the
  // joint's current position: a joint at 0.3 is held at 0.3.
  OxLinearConstraintEndEffector hold;
  hold.setLinkIdentifier(identifier);
  OxEndEffector::StringVector labels;
  labels.pushBack(link);
  hold.setLinkLabels(labels);
  OxEndEffector::ValueVector weights;
  weights.pushBack(1.0);
  hold.setLinkWeights(weights);
  hold.setWeightedSum(positions[joint->linkIndex()]);
  set.addEndEffector(hold);
}

}  // namespace

// Works in a fixed order: adjust the loaded scene, expand it into `simulation`, switch off the
// dynamics, then rebuild the control around a new expression for manipulator 0. The view and the
// free bodies must be in `loaded` before the expansion, which reads them from there. `loaded` is
// modified on the way, and it must hold at least one manipulator.
void OxTestSimulationBuilder::fillHumanoidSimulation(Humanoid humanoid, OxVisualizableStatedSystem& loaded,
                                                     OxSystemSimulation& simulation) {
  if (humanoid != OxHumanoidTestModel::WithFingers) {
    OxVisualizationParameters view = loaded.visualizationParameters();
    view.setPovParameters(humanoidView());
    if (humanoid == OxHumanoidTestModel::EnvCollisionAvoidance) {
      OxRenderParameters render = view.renderParameters();
      render.setBackgroundColor(OxColor(0.5, 0.5, 0.5, 1.0));
      view.setRenderParameters(render);
      loaded.setVisualizationParameters(view);
      addFreeBodies(loaded);
    } else {
      loaded.setVisualizationParameters(view);
    }
  }
  OxSimulationExpander().convertVisualizableStatedSystemToSimulation(loaded, simulation);

  OxDynamicSimulatorSystem simulators = simulation.dynamicSimulatorSystem();
  simulators.setDynamicSystemTimeStep(0.005);
  // At most one simulator survives, switched off; an expansion that produced none leaves the list
  // empty. Together with `setDynamicallySimulate(false)` this leaves the motion to the controller.
  OxDynamicSimulatorSystem::Simulators first;
  if (simulators.dynamicSimulators().size() > 0) {
    OxIndividualDynamicSimulator off = simulators.dynamicSimulators()[0];
    off.setIsOn(false);
    first.pushBack(off);
  }
  simulators.setDynamicSimulators(first);
  simulation.setDynamicSimulatorSystem(simulators);
  simulation.setDynamicallySimulate(false);

  OxStatedSystem const& stated = simulation.statedSystem();
  unsigned int const joints = stated.system().manipulators()[0].jointDof();
  OxVelocityControlSystem const& expanded = simulation.positionControlSystem().velocityControlSystem();
  // This is a copy: the edits below reach the simulation only through the `velocity` and `control`
  // objects assembled further down.
  OxIndividualVelocityControlDescription description = expanded.activeControlDescription(0);
  if (humanoid == OxHumanoidTestModel::WithFingers) {
    OxEndEffectorSet set = description.endEffectorSet();
    holdHeadJoint("neck", "Head_J0", stated, set);
    holdHeadJoint("head", "Head_J1", stated, set);
    description.setEndEffectorSet(set);
  }
  // The first six rows weigh 10 and any further hard constraint row weighs 1: with `hardDoc()` at
  // 8 the column is six tens followed by two ones. The head constraints have to be in the set by
  // now, or their rows would get no weight.
  RealColumn errorWeights(6, 10.0);
  for (unsigned int row = 6; row < description.endEffectorSet().hardDoc(); ++row) errorWeights.pushBack(1.0);
  OxExpressionGeneralColumn errorColumn;
  errorColumn.setColumn(errorWeights);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorColumn);
  // Completes the nesting: error filter outside, joint-rate filter within it, core innermost.
  // `setSoftConstraintWeight` in the grasping simulations walks down these same layers by type, so
  // changing their order makes it give up with a message.
  errorFilter.setUnfilteredRatesElement(humanoidRates(humanoid, joints));
  errorFilter.setBvhPrecisionLevel(2);
  errorFilter.setStopsAtLimits(true);
  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  description.setControlExpression(expression);

  bool const amongBodies = humanoid == OxHumanoidTestModel::EnvCollisionAvoidance;
  OxVelocityControlSystem velocity;
  // Among free bodies the expanded system is kept and only description 0 is exchanged, so the
  // other bodies keep their own entries. Otherwise the humanoid is alone and a new system with its
  // single description is enough; its end-effector velocities are initialized once that
  // description is present.
  if (amongBodies) {
    velocity = expanded;
    velocity.setIndividualVelocityControlDescription(description, 0);
  } else {
    velocity.addControlDescription(description);
    velocity.initializeEndEffectorVelocities();
  }
  OxPositionControlSystem control;
  if (amongBodies) {
    // The expanded settings, detached from the plant: connected, every
    // change below and the simulation's own copy would each run a first
    // control step, and the simulation connects its copy anyway.
    control = simulation.positionControlSystem();
    control.setStatedSystem(nullptr);
  }
  control.setVelocityControlSystem(velocity);
  control.setBvhPrecisionLevel(1);
  // The scene with fingers runs without collision checks; both avoidance scenes check the
  // manipulator's collisions.
  control.setCollisionAvoidanceMode(humanoid == OxHumanoidTestModel::WithFingers
                                        ? OxPositionControlSystem::NO_COLLISION_CHECK
                                        : OxPositionControlSystem::MANIPULATOR_COLLISION);
  // The new control replaces the one that `expanded` was taken from, so everything needed from the
  // old system has to be read before this call.
  simulation.setPositionControlSystem(control);
  simulation.setTimeStep(0.008);

  // This scene gets its view after the expansion, as a fresh set of parameters that replaces the
  // expanded ones; the other scenes edited the loaded parameters beforehand.
  if (humanoid == OxHumanoidTestModel::WithFingers) {
    OxVisualizationParameters view;
    view.setPovParameters(humanoidView());
    view.setLightParameters(OxLightParameters::testObject());
    simulation.setVisualizationParameters(view);
  }
}

// Loads into a local first, so a failed load never touches `m_simulation`. The returned pointer is
// to the builder's own member and is not null even after a failure, so a caller cannot detect one
// from it.
OxSystemSimulation* OxTestSimulationBuilder::humanoidSimulation(Humanoid humanoid) {
  OxVisualizableStatedSystem loaded;
  if (OxHumanoidTestModel::load(humanoid, loaded)) fillHumanoidSimulation(humanoid, loaded, m_simulation);
  return &m_simulation;
}

// `testSimulationWithGrasping` starts from this humanoid and adds its table scene and touch
// sensors to it.
OxSystemSimulation* OxTestSimulationBuilder::testSimulationHalvikWithFingers() {
  return humanoidSimulation(OxHumanoidTestModel::WithFingers);
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulationHalvikWithCollisionAvoidance() {
  return humanoidSimulation(OxHumanoidTestModel::CollisionAvoidance);
}

// Differs from the plain avoidance scene in loading the fingers, adding the three free bodies and
// using a grey background.
OxSystemSimulation* OxTestSimulationBuilder::testSimulationHalvikWithEnvCollisionAvoidance() {
  return humanoidSimulation(OxHumanoidTestModel::EnvCollisionAvoidance);
}
