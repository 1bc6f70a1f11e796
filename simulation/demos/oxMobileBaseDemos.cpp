// The mobile-base demos: an arm on a base whose motion a planar-tracks
// filter holds to the ground plane. The ferrow robot comes ready from its
// model file and goes back into the data folder; the wendal base and the
// brisco arm are joined into one free-base manipulator here.
#include <cmath>
#include <memory>
#include <string>

#include "control/endEffectors/oxCenterOfMassEndEffector.h"
#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPlanarEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionPlanarTracksFilter.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/position/oxPosContContainer.h"
#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "convertSystem/loaders/oxSystemAllLoader.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxToken.h"

namespace {

char const* const theFerrowWrist = "link_0_0_0_0_1_0";

/// Moves the link's mass properties and shapes by its primary frame, which
/// becomes the identity: the geometry keeps its place in the parent.
void bakePrimaryFrame(OxManipulatorLink& link) {
  link.transformComponentsBy(link.primaryFrame());
  link.setPrimaryFrame(OxCoordinateSystemTransformation::identity());
}

/// The ferrow arm's expression: errors weighted 10 on the first six rows
/// and 1 on the further ones, joint rates weighted 0.1, the base rates held
/// to the plane, joint-limit avoidance under the mass matrix.
OxControlExpressionEndEffectorErrorFilter ferrowExpression(unsigned int hardDoc, unsigned int jointDof) {
  OxControlExpressionCore core;
  core.setMatrixElement(OxControlExpressionMassMatrix());
  core.setVectorElement(OxControlExpressionJointLimitAvoidance());
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(-1.0));
  OxControlExpressionPlanarTracksFilter planar;
  planar.setUnfilteredRatesElement(core);

  unsigned int const rates = jointDof + 6;
  OxExpressionDiagonalMatrix rateWeights;
  rateWeights.setRowSize(rates);
  rateWeights.setColumnSize(rates);
  rateWeights.setDiagonal(OxXmlVectorType<OxXmlBasicType<double> >(rates, 0.1));
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(planar);

  OxXmlVectorType<OxXmlBasicType<double> > errorWeights(6, 10.0);
  for (unsigned int row = 6; row < hardDoc; ++row) errorWeights.pushBack(1.0);
  OxExpressionGeneralColumn errorColumn;
  errorColumn.setColumn(errorWeights);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorColumn);
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);
  errorFilter.setStopsAtCollisions(true);
  return errorFilter;
}

/// The ferrow arm alone, both baked frames in place and self collisions
/// checked only between the base and the three wrist links. False, with a
/// message, when the model lacks the arm or its wrist link.
bool ferrowArm(OxSystemSimulation const& simulation, OxIndividualManipulator& arm) {
  Ox::Print& print = Ox::Print::instance();
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      simulation.statedSystem().system().manipulators();
  if (manipulators.size() == 0) {
    print.write(4, "\t\tThe ferrow model holds no manipulator\n");
    return false;
  }
  arm = manipulators[0];
  bakePrimaryFrame(arm);
  OxManipulatorSelfCollisionLinkMap map;
  map.buildMapFromSystem(arm);

  OxManipulatorLink const* wrist = arm.linkByIdentifier(theFerrowWrist);
  if (!wrist) {
    print.write(4, "\t\tThe ferrow arm has no link %s\n", theFerrowWrist);
    return false;
  }
  OxManipulatorLink baked;
  wrist->copyLinkProperties(baked);
  bakePrimaryFrame(baked);
  arm.replaceLinkProperties(theFerrowWrist, baked, true);

  for (char const* link : {theFerrowWrist, "link_0_0_0_0_1", "link_0_0_0_0_0"})
    map.setLinkCollisionCanditateByIdentifier("base", link, true);
  arm.setSelfCollisionLinkMap(map);
  return true;
}

/// The loaded ferrow simulation with the arm alone and every description's
/// expression replaced by the planar one.
void setUpFerrow(OxSystemSimulation& simulation, OxIndividualManipulator const& arm) {
  OxStatedSystem stated = simulation.statedSystem();
  stated.setFromManipulator(arm);
  stated.truncateValues(0.001);
  simulation.setStatedSystem(stated);

  OxPositionControlContainer container = simulation.positionControlContainer();
  container.setCollisionAvoidanceMode(2);
  OxVelocityControlSystem velocity = container.velocityControlSystem();
  OxVelocityControlSystem::DescriptionLists lists = velocity.controlDescriptionVectors();
  for (unsigned int i = 0; i < lists.size(); ++i) {
    for (unsigned int j = 0; j < lists[i].size(); ++j) {
      OxIndividualVelocityControlDescription& description = lists[i][j];
      OxControlExpressionContainer expression = description.controlExpression();
      expression.setTopElement(ferrowExpression(description.endEffectorSet().hardDoc(), arm.jointDof()));
      description.setControlExpression(expression);
    }
  }
  velocity.setControlDescriptionVectors(lists);
  container.setVelocityControlSystem(velocity);
  simulation.setPositionControlContainer(container);
}

/// Finds `file` in "<data>/norix/<folder>" (which joins the search path);
/// empty when it is not there.
std::string findModel(std::string const& folder, std::string const& file) {
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/norix/" + folder);
  return OxFileUtil::findFile(file);
}

/// The wendal base mesh, turned to face the arm and lowered, bounded by a
/// capsule; null, with a message, when the base model does not load or
/// holds no manipulator with a shape.
std::unique_ptr<OxShape> wendalBase() {
  Ox::Print& print = Ox::Print::instance();
  std::string const path = findModel("wendal/", "wendal.ASE");
  OxVisualizableStatedSystem base;
  if (path.empty() || !OxSystemAllLoader().loadVisualizableStatedSystemFromFile(base, path)) {
    print.write(4, "Could not open Wendal base model, check path: %s\n", path.c_str());
    return nullptr;
  }
  OxManipulatorSystem::ManipulatorVector const& manipulators = base.statedSystem().system().manipulators();
  OxShape const* top = manipulators.size() ? manipulators[0].shapeContainer().topElement() : nullptr;
  if (!top) {
    print.write(4, "\t\tThe Wendal base model holds no base shape\n");
    return nullptr;
  }
  std::unique_ptr<OxShape> mesh(static_cast<OxShape*>(top->clone()));
  mesh->deleteBoundingVolumes();
  mesh->addBoundingVolume(OxShape::OxCapsuleType);
  OxOrientation turned;
  turned.setFrom123Euler(0.0, 0.0, M_PI);
  mesh->transformBy(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, -0.05), turned));
  if (!mesh->capsuleBoundingVolume()) {
    print.write(4, "\t\tNo capsule could be fitted to the Wendal base\n");
    return nullptr;
  }
  return mesh;
}

/// The brisco arm (manipulator 0 of its model); false, with a message, when
/// the model does not load or holds no manipulator with a shape.
bool briscoArm(OxIndividualManipulator& arm) {
  Ox::Print& print = Ox::Print::instance();
  std::string const path = findModel("brisco", "brisco_r2.oxz");
  OxSystemSimulation simulation;
  if (path.empty() || !OxSimulationAllLoader().loadSimulationFromFile(simulation, path)) {
    print.write(4, "Could not open Brisco arm model, check path: %s\n", path.c_str());
    return false;
  }
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      simulation.statedSystem().system().manipulators();
  if (manipulators.size() == 0 || !manipulators[0].shapeContainer().topElement()) {
    print.write(4, "\t\tThe Brisco arm model holds no arm with a shape\n");
    return false;
  }
  arm = manipulators[0];
  return true;
}

/// Edits a default expression (error filter over joint-rate filter over a
/// core) in place: no stop at collisions, 13 joint-rate weights, the core's
/// scalar -1 and the planar filter between the joint-rate filter and the
/// core. Other forms keep all but the error filter's collision stop.
void planarWendalExpression(OxIndividualVelocityControlDescription& description) {
  OxControlExpressionContainer expression = description.controlExpression();
  auto* error = dynamic_cast<OxControlExpressionEndEffectorErrorFilter*>(expression.topElement());
  if (error) {
    error->setStopsAtCollisions(false);
    OxControlExpressionContainer rates = error->unfilteredRates();
    auto* rateFilter = dynamic_cast<OxControlExpressionJointRateFilter*>(rates.topElement());
    OxControlExpressionContainer core = rateFilter ? rateFilter->unfilteredRates() : rates;
    auto* coreElement = dynamic_cast<OxControlExpressionCore*>(core.topElement());
    if (rateFilter && coreElement) {
      OxXmlVectorType<OxXmlBasicType<double> > weights(10, 1.0);
      for (int i = 0; i < 3; ++i) weights.pushBack(1.5);
      OxExpressionGeneralColumn column;
      column.setColumn(weights);
      OxControlExpressionContainer weightsContainer;
      weightsContainer.setTopElement(column);
      rateFilter->setWeightsContainer(weightsContainer);
      coreElement->setScalarElement(OxExpressionScalarConstant::objectWithValue(-1.0));
      OxControlExpressionPlanarTracksFilter planar;
      planar.setUnfilteredRatesContainer(core);
      // A quarter turn about z.
      planar.setBaseFilterFrameInPrimary(OxCoordinateSystemTransformation(
          OxVector(0.0, 0.0, 0.0), OxOrientation(0.707106781186548, 0.0, 0.0, 0.707106781186548)));
      rateFilter->setUnfilteredRatesElement(planar);
      error->setUnfilteredRatesContainer(rates);
    }
  }
  description.setControlExpression(expression);
}

}  // namespace

bool OxTestSimulationBuilder::buildFerrowPlanarDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate ferrow with Dask arm with planar motion\n");
  OxSystemSimulation simulation;
  std::string const output = OxFileUtil::getDataDirectory() + "/norix/ferrow/withPlanarFilterAndColAvo.oxz";
  bool result = OxDemoModel::load(simulation, "ferrow", "ferrowDask.oxz");
  OxIndividualManipulator arm;
  if (result) result = ferrowArm(simulation, arm);
  if (result) {
    setUpFerrow(simulation, arm);
    result = simulation.writeToFile(output, OxXml::OxDefaultToken);
    if (!result) print.write(4, "\t\tFile write failed: %s\n", output.c_str());
  }
  print.write(4, "\tFinished creating ferrow with Dask arm with planar motion\n");
  return result;
}

bool OxTestSimulationBuilder::buildWendalModrelPlanarDemo() {
  // Both models are looked up, so that each missing one is reported.
  std::unique_ptr<OxShape> const base = wendalBase();
  OxIndividualManipulator arm;
  bool const armLoaded = briscoArm(arm);
  if (!base || !armLoaded) return false;

  OxCapsule const bound = *base->capsuleBoundingVolume();
  arm.setMassProperties(OxRigidBodyMassProperties::uniformSolidCapsule(750.000001 * bound.volume(), bound));
  OxExtentUnion shape;
  shape.setLeft(*base);
  shape.setRight(*arm.shapeContainer().topElement());
  arm.setShape(shape);
  arm.setIsFixedBase(false);
  OxCoordinateSystemTransformation primary = arm.primaryFrame();
  primary.setTranslationX(primary.translation().x + 0.05);
  arm.setPrimaryFrame(primary);

  OxStatedSystem stated;
  stated.setFromManipulator(arm);
  OxIndividualManipulator ground = groundBox(0.2, 3.05);
  ground.setLabel("ground-plane");
  ground.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, 0.2, 0.0), OxOrientation()));
  stated.addManipulator(ground, OxPositionState(), OxVelocityState());
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(stated, 2.0);
  OxSystemSimulation simulation;
  simulation.setFromVisualizableStatedSystem(scene);

  OxPositionControlContainer container = simulation.positionControlContainer();
  container.setCollisionAvoidanceMode(0);
  OxVelocityControlSystem velocity = container.velocityControlSystem();
  OxVelocityControlSystem::DescriptionLists lists = velocity.controlDescriptionVectors();
  OxEndEffectorSet working;
  if (lists.size() && lists[0].size()) working = lists[0][0].endEffectorSet();
  for (unsigned int i = 0; i < lists.size(); ++i) {
    for (unsigned int j = 0; j < lists[i].size(); ++j) {
      lists[i][j].setIsFixedBase(false);
      planarWendalExpression(lists[i][j]);
    }
  }
  velocity.setControlDescriptionVectors(lists);
  container.setVelocityControlSystem(velocity);

  OxPlanarEndEffector planar;
  planar.setLinkIdentifier(arm.label());
  planar.setFrame(
      OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0), OxOrientation::zRotation(-0.5 * M_PI)));
  working.addEndEffector(planar);
  OxCenterOfMassEndEffector centreOfMass;
  centreOfMass.setLinkIdentifier(arm.label());
  OxEndEffectorRelativeLinkData relative;
  relative.setIsRelativeLink(true);
  relative.setRelativeLinkID(arm.label());
  centreOfMass.setRelativeLinkData(relative);
  centreOfMass.setIsHardConstraint(false);
  working.addEndEffector(centreOfMass);
  container.setEndEffectorSet(working, 0);
  simulation.setPositionControlContainer(container);
  return OxDemoFile::write(simulation, "simulationWendalWithBriscoArm.xml.gz");
}
