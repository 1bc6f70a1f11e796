// The demos made of many copies of one arm: thirty-five sample manipulators
// on a grid, each weighting its joints its own way, and a satellite body
// carrying three copies of an arm as one free-floating manipulator.
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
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
#include "control/position/oxPosContContainer.h"
#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Both the diagonal matrix and the general column hand out this vector type, so distinguish() can
// serve either form of core.
typedef OxXmlVectorType<OxXmlBasicType<double> > Weights;

/// Entry r of the weights times 50 and, for q > 0, entry (r + q) mod n times
/// 25; entries the vector does not hold are left alone.
void distinguish(Weights& weights, unsigned int r, unsigned int q, unsigned int n) {
  // With n = 7, r = 2 and q = 1, entry 2 is multiplied by 50 and entry 3 by 25. With r = 6 and q =
  // 1 the second index wraps round to entry 0.
  if (r < weights.size()) weights[r].value() *= 50.0;
  unsigned int const other = (r + q) % n;
  // For q = 0 the second index equals r, and without this test the same entry would be scaled
  // twice, by 1250 in total.
  if (q != 0 && other < weights.size()) weights[other].value() *= 25.0;
}

/// Applies distinguish() to the core's weights in place: the diagonal of a
/// mass-matrix core's diagonal matrix, or the column under an AB core's
/// matrix conversion. False when the expression has neither form.
bool distinguishCore(OxControlExpressionContainer& coreContainer, unsigned int r, unsigned int q,
                     unsigned int n) {
  // A container without a top element fails both casts below and ends in the final false.
  OxExpressionElement* top = coreContainer.topElement();
  if (auto* core = dynamic_cast<OxControlExpressionCore*>(top)) {
    auto const* diagonal = dynamic_cast<OxExpressionDiagonalMatrix const*>(core->matrix().topElement());
    if (!diagonal) return false;
    // The matrix is reached through a const pointer, so a copy is changed and then put back into
    // the core. The core itself is edited in place inside the caller's container.
    OxExpressionDiagonalMatrix changed(*diagonal);
    Weights weights = changed.diagonal();
    distinguish(weights, r, q, n);
    changed.setDiagonal(weights);
    core->setMatrixElement(changed);
    return true;
  }
  if (auto* core = dynamic_cast<OxControlExpressionABCore*>(top)) {
    auto const* toAB = dynamic_cast<OxControlExpressionMatrixToAB const*>(core->matrix().topElement());
    // The column sits one level deeper than the diagonal does above, and the cast is tried only
    // when the conversion was found, so one null test covers both failures.
    auto const* column = toAB ? dynamic_cast<OxExpressionGeneralColumn const*>(toAB->child()) : nullptr;
    if (!column) return false;
    OxExpressionGeneralColumn changed(*column);
    Weights weights = changed.column();
    distinguish(weights, r, q, n);
    changed.setColumn(weights);
    // Two levels have to be rebuilt here: the changed column goes into a copy of the conversion,
    // and that copy into the core.
    OxControlExpressionMatrixToAB changedToAB(*toAB);
    changedToAB.setChild(changed);
    core->setMatrixElement(changedToAB);
    return true;
  }
  return false;
}

/// Distinguishes the weights of the first description of manipulator i, an
/// error filter over a joint-rate filter over a core; any other expression,
/// and a manipulator without descriptions, keeps its weights.
void distinguishDescription(OxVelocityControlSystem::DescriptionLists& lists, unsigned int i,
                            unsigned int n) {
  // Covers a manipulator beyond the end of the lists as well as one with an empty list, before
  // entry 0 is taken.
  if (i >= lists.size() || lists[i].size() == 0) return;
  OxIndividualVelocityControlDescription& description = lists[i][0];
  // The expression and the two inner containers below are local copies. An early return therefore
  // drops them and leaves the description as it was.
  OxControlExpressionContainer expression = description.controlExpression();
  auto* error = dynamic_cast<OxControlExpressionEndEffectorErrorFilter*>(expression.topElement());
  if (!error) return;
  OxControlExpressionContainer rates = error->unfilteredRates();
  auto* rateFilter = dynamic_cast<OxControlExpressionJointRateFilter*>(rates.topElement());
  if (!rateFilter) return;
  OxControlExpressionContainer core = rateFilter->unfilteredRates();
  // Manipulator i is split into r = i % n and q = i / n, so n must not be zero. With n = 7,
  // manipulator 9 gets r = 2 and q = 1, and 35 manipulators reach q = 4, which gives each of them
  // its own pair of scaled joints.
  if (!distinguishCore(core, i % n, i / n, n)) return;
  // The copies are written back from the inside out. In another order an outer level would be
  // stored while it still holds the old weights.
  rateFilter->setUnfilteredRatesContainer(core);
  error->setUnfilteredRatesContainer(rates);
  description.setControlExpression(expression);
}

/// The standard test simulation with both manipulators at the origin and
/// time steps of 0.04, whose joint count is returned in `n`.
void originPair(OxSystemSimulation& simulation, unsigned int& n) {
  OxStatedSystem stated = simulation.statedSystem();
  OxManipulatorSystem system = stated.system();
  OxManipulatorSystem::ManipulatorVector manipulators = system.manipulators();
  // Stays zero when there are fewer than two manipulators, which makes the caller skip the
  // weighting.
  n = 0;
  if (manipulators.size() >= 2) {
    OxIndividualManipulator first = manipulators[0];
    OxCoordinateSystemTransformation base = first.coordSysXForm();
    base.setTranslation(OxVector(0.0, 0.0, 0.0));
    first.setCoordSysXForm(base);
    manipulators[0] = first;
    // The second manipulator is replaced by the first, so both have the same joint count and one n
    // describes the pair.
    manipulators[1] = first;
    n = first.jointDof();
  }
  system.setManipulators(manipulators);
  stated.setSystem(system);
  simulation.setStatedSystem(stated);
  simulation.setTimeStep(0.04);
  // The position control keeps a time step of its own, so it is set here as well to agree with the
  // simulation's.
  OxPositionControlSystem control = simulation.positionControlSystem();
  control.setTimeStep(0.04);
  simulation.setPositionControlSystem(control);
}

}  // namespace

bool OxTestSimulationBuilder::build35ManipulatorDemo() {
  Ox::Print::instance().write(4, "\tCreate 35 Manipulator Demo\n");
  OxSystemSimulation working = OxSystemSimulation::testObject();
  unsigned int n = 0;
  originPair(working, n);
  // The pair doubles to 4, 8, 16 and 32 manipulators, and the three single ones merged afterwards
  // make 35.
  for (int doubling = 0; doubling < 4; ++doubling) {
    // The copy gives the merge a source that does not change while the working simulation grows.
    OxSystemSimulation const copy = working;
    working.mergeWith(copy);
  }
  OxTestSimulationBuilder single;
  OxSystemSimulation const one = *single.testSimulationOneManipulator();
  for (int i = 0; i < 3; ++i) working.mergeWith(one);

  OxManipulatorSystemState state = working.statedSystem().state();
  unsigned int const m = state.positionStates().size();
  // The number of rows: the root of 35 is about 5.9, so 5. The lower bound of 1 keeps the next
  // division from dividing by zero when there are no manipulators.
  unsigned int const s =
      std::max(1u, static_cast<unsigned int>(std::floor(std::sqrt(static_cast<double>(m)))));
  // The row length, rounded up so that the rows hold every manipulator: (35 + 4) / 5 gives 7, a
  // grid of 7 by 5.
  unsigned int const w = (m + s - 1) / s;
  std::cout << "\t\t" << m << " Manipulators Created" << std::endl;

  // Rows of w bases along x, 2.0 apart, the rows 2.0 apart along y.
  for (unsigned int i = 0; i < m; ++i) {
    // The orientation of the base is kept and its translation replaced. Manipulator 9 is in column
    // 9 % 7 = 2 and row 9 / 7 = 1, which puts it at (4, 2, 0). The change reaches the simulation
    // when the state is set further down.
    OxCoordinateSystemTransformation base = state.positionStates()[i].coordSysXForm();
    base.setTranslation(OxVector(2.0 * (i % w), 2.0 * (i / w), 0.0));
    state.positionStates()[i].setCoordSysXForm(base);
  }

  // distinguishDescription() divides by n, so the weighting is left out when originPair() found no
  // pair.
  if (n > 0) {
    // Container, velocity control and lists are copies, so after the loop they are stored again
    // from the innermost outwards.
    OxPositionControlContainer container = working.positionControlContainer();
    OxVelocityControlSystem velocity = container.velocityControlSystem();
    OxVelocityControlSystem::DescriptionLists lists = velocity.controlDescriptionVectors();
    for (unsigned int i = 0; i < m; ++i) distinguishDescription(lists, i, n);
    velocity.setControlDescriptionVectors(lists);
    container.setVelocityControlSystem(velocity);
    working.setPositionControlContainer(container);
  }

  OxStatedSystem stated = working.statedSystem();
  stated.setState(state);
  working.setStatedSystem(stated);

  OxVisualizationParameters view = working.visualizationParameters();
  OxPovParameters pov;
  // The integer halves pick a middle column and row: w = 7 gives x = 6, the centre of columns from
  // 0 to 12, and s = 5 gives y = 4 - 0.5 = 3.5, slightly below the centre of rows from 0 to 8.
  double const x = 2.0 * (w / 2);
  double const y = 2.0 * (s / 2) - 0.5;
  // Eye and centre of interest share x and y, so the camera looks straight along z onto the grid.
  pov.setEyepoint(OxVector(x, y, 15.0));
  pov.setCenterOfInterest(OxVector(x, y, 0.0));
  pov.setFieldOfView(0.1);
  view.setPovParameters(pov);
  working.setVisualizationParameters(view);
  working.findAndConvertToReferences();

  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(working, "simulationWith35Manips.xml.gz", "\t\tRead File\n",
                                      "\tFile comparison failed\n", readBack);
}

namespace {

/// The satellite's parts as loaded: the body, the arm and the arm's state;
/// with the arm's first chain link of Denavit-Hartenberg kinematics and a
/// top shape on both.
struct SatelliteParts {
  OxIndividualManipulator body;
  OxIndividualManipulator arm;
  OxManipulatorSystemState armState;
  // Null until satelliteParts() succeeds; satellite() dereferences it without a test. It is a copy
  // owned by this struct, in the concrete type that the cast on the arm's link found.
  std::unique_ptr<OxDenavitHartenberg> chainKinematics;
};

/// False, with a message, when a model lacks what the satellite takes.
bool satelliteParts(OxSystemSimulation const& armModel, OxSystemSimulation const& bodyModel,
                    SatelliteParts& parts) {
  Ox::Print& print = Ox::Print::instance();
  OxManipulatorSystem::ManipulatorVector const& bodies = bodyModel.statedSystem().system().manipulators();
  // satellite() dereferences the top shapes of body and arm unchecked, so their presence is
  // settled here and in the next test.
  if (bodies.size() == 0 || !bodies[0].shapeContainer().topElement()) {
    print.write(4, "\t\tThe satellite model holds no body with a shape\n");
    return false;
  }
  OxManipulatorSystem::ManipulatorVector const& arms = armModel.statedSystem().system().manipulators();
  if (arms.size() == 0 || !arms[0].shapeContainer().topElement()) {
    print.write(4, "\t\tThe satellite arm model holds no arm with a shape\n");
    return false;
  }
  OxManipulatorLink::LinkVector const& chains = arms[0].childLinks();
  // An arm without child links and a first link of other kinematics both give null, so one test
  // and one message serve for the two cases.
  auto const* kinematics =
      chains.size()
          ? dynamic_cast<OxDenavitHartenberg const*>(chains[0].linkKinematicsContainer().topElement())
          : nullptr;
  if (!kinematics) {
    print.write(4, "\t\tThe satellite arm has no first link of Denavit-Hartenberg kinematics\n");
    return false;
  }
  // The state is stored before it is checked, so a failure here leaves it changed while the other
  // parts are still untouched.
  parts.armState = armModel.statedSystem().state();
  if (parts.armState.positionStates().size() == 0) {
    print.write(4, "\t\tThe satellite arm model holds no position state\n");
    return false;
  }
  parts.body = bodies[0];
  parts.arm = arms[0];
  parts.chainKinematics.reset(new OxDenavitHartenberg(*kinematics));
  return true;
}

/// The three arm mounts on the body, 120 degrees apart.
std::vector<OxCoordinateSystemTransformation> armMounts() {
  // 60 degrees, used with signs: (-r cos 60, r sin 60) is the point at 120 degrees, here about
  // (-0.225, 0.390), and its mirror image is the one at -120 degrees. Each mount is turned about z
  // by the angle of its position, so the arms are arranged symmetrically about that axis.
  double const a = M_PI / 3.0;
  double const radius = 0.45;
  double const height = 0.33;
  return {OxCoordinateSystemTransformation(OxVector(radius, 0.0, height), OxOrientation()),
          OxCoordinateSystemTransformation(OxVector(-radius * std::cos(a), radius * std::sin(a), height),
                                           OxOrientation::zRotation(2.0 * M_PI / 3.0)),
          OxCoordinateSystemTransformation(OxVector(-radius * std::cos(a), -radius * std::sin(a), height),
                                           OxOrientation::zRotation(-2.0 * M_PI / 3.0))};
}

/// One free-floating manipulator: the body and the three arm bases as its
/// base shape, the three arm chains (labels ending "_0", "_1", "_2") below.
OxIndividualManipulator satellite(SatelliteParts const& parts) {
  std::vector<OxCoordinateSystemTransformation> const mounts = armMounts();
  std::vector<std::unique_ptr<OxShape> > armShapes;
  for (OxCoordinateSystemTransformation const& mount : mounts) {
    // transformBy() changes a shape in place, so each mount gets its own clone of the arm's base
    // shape, owned by the vector until the function returns.
    armShapes.emplace_back(static_cast<OxShape*>(parts.arm.shapeContainer().topElement()->clone()));
    armShapes.back()->transformBy(mount);
  }
  // A union takes two operands, so the four shapes need three nested unions: the first two arm
  // bases, then the body with that pair, then the third arm base with the result.
  OxExtentUnion firstTwo;
  firstTwo.setLeft(*armShapes[0]);
  firstTwo.setRight(*armShapes[1]);
  OxExtentUnion withBody;
  withBody.setLeft(*parts.body.shapeContainer().topElement());
  withBody.setRight(firstTwo);
  OxExtentUnion all;
  all.setLeft(*armShapes[2]);
  all.setRight(withBody);

  // The arm serves as the template: its base shape and child links are replaced, while its label
  // and other settings carry over to the satellite.
  OxIndividualManipulator combined = parts.arm;
  combined.setShape(all);
  OxManipulatorLink::LinkVector chains = combined.childLinks();
  OxCoordinateSystemTransformation const precursor = parts.chainKinematics->precursor();
  OxManipulatorLink::LinkVector mounted;
  for (unsigned int k = 0; k < 3; ++k) {
    OxManipulatorLink chain = chains[0];
    // Each pass starts from the loaded kinematics; continuing with the previous copy would pile
    // one mount on top of another.
    OxDenavitHartenberg kinematics = *parts.chainKinematics;
    // The mount is multiplied on the left of the arm's own precursor, so the chain keeps its
    // offset from the arm base. The base shapes were moved by the same mounts, which keeps shapes
    // and chains together.
    kinematics.setPrecursor(mounts[k] * precursor);
    chain.setLinkKinematics(kinematics);
    // The chains are copies of one another, and the suffix keeps their labels apart;
    // satelliteEndEffectors() refers to the tips by label.
    chain.appendToAllLabels("_" + std::to_string(k));
    mounted.pushBack(chain);
  }
  // The first mounted chain takes the place of the original and the others are appended. For an
  // arm with a single chain the order is "_0", "_1", "_2", and buildSatelliteDemo() repeats the
  // joint positions to match.
  chains[0] = mounted[0];
  chains.pushBack(mounted[1]);
  chains.pushBack(mounted[2]);
  combined.setChildLinks(chains);
  combined.findAndConvertToReferences();
  // Comes after the child links are set, so the links of the added chains are included.
  combined.addCapsuleBoundingVolumeToLinks();
  // No pair of the satellite's own links is tested for self-collision.
  OxManipulatorSelfCollisionLinkMap unchecked;
  unchecked.buildMapFromSystem(combined);
  combined.setSelfCollisionLinkMap(unchecked);
  // The free base goes with the six base weights in satelliteExpression() and with the free-base
  // flag of the control description.
  combined.setIsFixedBase(false);
  return combined;
}

/// A frame end-effector on each arm tip, then one on the body.
OxEndEffectorSet satelliteEndEffectors(OxIndividualManipulator const& satellite) {
  OxGeneralMotionFilter filter;
  filter.setAngularWeight(0.2);
  filter.setThreshold(1.0);
  filter.setLinearGain(100.0);
  filter.setAngularGain(100.0);
  OxFrameEndEffector frame;
  frame.setMotionFilter(filter);
  // The identity places the controlled frame on the link's own frame; one frame and one filter
  // setting serve for the tips and the body alike.
  frame.setFrame(OxCoordinateSystemTransformation::identity());
  OxEndEffectorSet set;
  OxManipulatorLink::LinkPointerVector leaves;
  satellite.collectLeafLinks(leaves);
  for (OxManipulatorLink const* leaf : leaves) {
    frame.setLinkIdentifier(leaf->label());
    set.addEndEffector(frame);
  }
  // The manipulator's own label names its base link, which here is the body with the three arm
  // bases.
  frame.setLinkIdentifier(satellite.label());
  set.addEndEffector(frame);
  return set;
}

OxExpressionScalarConstant constant(double value) {
  return OxExpressionScalarConstant::objectWithValue(value);
}

/// Joint limits and collisions avoided through an AB core under the mass
/// matrix; the base rates weighted 50 times the joint rates.
OxControlExpressionContainer satelliteExpression(unsigned int jointDof) {
  OxControlExpressionMatrixToAB matrix;
  matrix.setChild(OxControlExpressionMassMatrix());
  // As with the mass matrix above, the joint-limit vector needs converting before it can be used
  // with the AB core, whereas the collision expression is in that form from the start.
  OxControlExpressionVectorToAB jointLimits;
  jointLimits.setChild(OxControlExpressionJointLimitAvoidance::testObject());
  OxExpressionTimes jointLimitTerm;
  jointLimitTerm.setLeft(constant(-2.0));
  jointLimitTerm.setRight(jointLimits);
  OxControlExpressionCollisionAvoidanceAB collisions;
  collisions.setAvoidanceDistance(0.05);
  collisions.setBoundaryValue(30.0);
  collisions.setCheckEnvironmentCollisions(true);
  collisions.setCheckSelfCollision(true);
  collisions.setExponent(2.0);
  OxExpressionTimes collisionTerm;
  collisionTerm.setLeft(constant(0.2));
  collisionTerm.setRight(collisions);
  OxExpressionPlus vector;
  vector.setLeft(jointLimitTerm);
  vector.setRight(collisionTerm);
  OxControlExpressionABCore core;
  core.setMatrixElement(matrix);
  core.setVectorElement(vector);
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(1.0));

  // The joints come first and the six rates of the free base after them, three of rotation and
  // three of translation. Three chains of seven joints would make 21 entries of 0.1 and 6 of 5.0,
  // 27 in all.
  Weights rateWeights(jointDof, 0.1);
  for (int i = 0; i < 6; ++i) rateWeights.pushBack(5.0);
  OxExpressionGeneralColumn rateColumn;
  rateColumn.setColumn(rateWeights);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateColumn);
  rateFilter.setUnfilteredRatesElement(core);
  OxExpressionGeneralColumn errorColumn;
  // Six weights because the end-effectors are frames, whose error has an angular and a linear
  // part.
  errorColumn.assign(6, 1.0);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorColumn);
  errorFilter.setStopsAtLimits(true);
  // The nesting decides the order of work: core first, then the joint-rate filter, then the error
  // filter on top.
  errorFilter.setUnfilteredRatesElement(rateFilter);
  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  return expression;
}

}  // namespace

bool OxTestSimulationBuilder::buildSatelliteDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate satellite demo\n");
  OxSystemSimulation armModel;
  OxSystemSimulation bodyModel;
  if (!OxDemoModel::load(armModel, "kelsa", "kelsa.s3ds")) return false;
  if (!OxDemoModel::load(bodyModel, "satellite", "dallow.s3ds")) return false;
  print.write(4, "\t\tSatellite components loaded.\n");
  SatelliteParts parts;
  if (!satelliteParts(armModel, bodyModel, parts)) return false;

  OxIndividualManipulator const combined = satellite(parts);
  OxManipulatorSystem system;
  system.setFromIndividualManipulator(combined);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  // The arm's joint positions for each of the three chains.
  OxManipulatorSystemState state = parts.armState;
  OxPositionState::JointVector const arm = state.positionStates()[0].jointPositions();
  // One set of positions is present at the start and two more are appended, so seven joints would
  // become 21. The copy in `arm` stays unchanged while q grows.
  OxPositionState::JointVector q = arm;
  for (int copy = 0; copy < 2; ++copy)
    for (unsigned int j = 0; j < arm.size(); ++j) q.pushBack(arm[j]);
  state.positionStates()[0].setJointPositions(q);
  stated.setState(state);
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(stated, 2.0);

  OxIndividualVelocityControlDescription description;
  description.setControlExpression(satelliteExpression(combined.jointDof()));
  description.setEndEffectorSet(satelliteEndEffectors(combined));
  // The description carries its own base flag, which has to agree with the one satellite() set on
  // the manipulator.
  description.setIsFixedBase(false);
  OxVelocityControlSystem velocity;
  velocity.addControlDescription(description);
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setTimeStep(0.008);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  // The control refers to the scene's stated system by address, so the scene has to exist until
  // the simulation has been built from the control.
  control.setStatedSystem(&scene.statedSystem());
  control.setCollisionAvoidanceMode(2);
  control.setBvhPrecisionLevel(1);
  control.setTime(0.0);
  OxSystemSimulation simulation;
  simulation.setFromPositionControlSystem(control, scene.visualizationParameters());
  print.write(4, "\t\tWrite XML File for Satellite Demo\n");
  // The result reports the writing alone; unlike the grid demo, this one does not read the file
  // back to compare it.
  return OxDemoFile::write(simulation, "satelliteDemo.xml.gz");
}
