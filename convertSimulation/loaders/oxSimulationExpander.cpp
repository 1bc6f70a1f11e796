/*
 * Builds a complete simulation, with position control, velocity control and joint controllers,
 * around a system that has none. Manipulators and physical extents are first expanded to a
 * visualizable stated system, and convertVisualizableStatedSystemToSimulation does the rest. For
 * each manipulator the two build methods add one control description, one velocity entry and one
 * joint controller, in the order of the stated system, so that an index means the same manipulator
 * in all of them. The end-effector and control expression depend on the manipulator's number of
 * joints. The expander holds no settings: its defaults are the constants below.
 */
#include "convertSimulation/loaders/oxSimulationExpander.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/position/oxPosContSystem.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "convertSimulation/oxConvertSimTokens.h"
#include "convertSystem/loaders/oxPhysicalSystemExpander.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxIndividualJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointController.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Shared by position control, velocity control and the simulation itself, so the three step alike;
// change it here and not at one of the uses.
double const theTimeStep = 0.008;
unsigned int const thePositionControlIterations = 16;
double const theJointRateWeight = 0.1;
double const theEndEffectorErrorWeight = 10.0;
double const theExtraConstraintWeight = 1.0;
/// Rows of the end-effector error column before the hard constraints beyond six.
unsigned int const theErrorColumnRows = 6;

/// A free object's frame end-effector follows its target through this filter.
OxGeneralMotionFilter freeObjectMotionFilter() {
  // Used for manipulators without joints only; a frame end-effector on an arm of 10 or more joints
  // keeps its default filter.
  OxGeneralMotionFilter filter;
  filter.setAngularWeight(0.2);
  filter.setLinearGain(100.0);
  filter.setAngularGain(100.0);
  filter.setThreshold(10.0);
  return filter;
}

/// One end-effector on `linkLabel`, chosen by the number of joints: a frame
/// for a free object (0) and for 10 or more, none for 1, an XY point for 2,
/// a point for 3 to 9.
OxEndEffectorSet endEffectorSetFor(unsigned int dof, std::string const& linkLabel) {
  // Starts empty and stays so for one joint, which matches none of the branches below.
  OxEndEffectorSet set;
  OxVector const origin(0.0, 0.0, 0.0);
  // Must precede the test for 3 or more: that branch would otherwise catch 10 and above and give
  // them a point instead of a frame.
  if (dof == 0 || dof >= 10) {
    OxFrameEndEffector frame;
    frame.setLinkIdentifier(linkLabel);
    frame.setFrame(OxCoordinateSystemTransformation(origin));
    if (dof == 0) frame.setMotionFilter(freeObjectMotionFilter());
    set.addEndEffector(frame);
  } else if (dof == 2) {
    OxXyEndEffector xy;
    xy.setLinkIdentifier(linkLabel);
    xy.setPoint(origin);
    set.addEndEffector(xy);
  } else if (dof >= 3) {
    OxPointEndEffector point;
    point.setLinkIdentifier(linkLabel);
    point.setPoint(origin);
    set.addEndEffector(point);
  }
  return set;
}

/// Error filter (stops at limits) over a joint-rate filter (diagonal 0.1 of
/// size d + 6) over the mass-matrix core with joint-limit avoidance.
OxControlExpressionContainer controlExpressionFor(unsigned int dof, OxEndEffectorSet const& set) {
  // The expression is built from the inside out: the core goes into the rate filter, that into the
  // error filter, and that into the container. Each part is filled before it is handed on.
  OxExpressionScalarConstant minusOne;
  minusOne.setScalar(-1.0);
  OxControlExpressionCore core;
  core.setMatrixElement(OxControlExpressionMassMatrix());
  core.setVectorElement(OxControlExpressionJointLimitAvoidance());
  core.setScalarElement(minusOne);

  // The weights form a square matrix with six rows more than there are joints: 7 joints give 13 by
  // 13 with 0.1 along the diagonal, and a free object with 0 joints still gets 6 by 6.
  unsigned int const size = dof + 6;
  OxExpressionDiagonalMatrix rateWeights;
  rateWeights.setRowSize(size);
  rateWeights.setColumnSize(size);
  rateWeights.setDiagonal(OxXmlVectorType<OxXmlBasicType<double> >(size, theJointRateWeight));
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(core);

  OxXmlVectorType<OxXmlBasicType<double> > column(theErrorColumnRows, theEndEffectorErrorWeight);
  // Starts where the first six weights end, so the column never has fewer than six rows. A set
  // with hardDoc() of 8 gives six weights of 10.0 and two of 1.0; one with 3 adds nothing and
  // keeps the six.
  for (unsigned int k = theErrorColumnRows; k < set.hardDoc(); ++k) column.pushBack(theExtraConstraintWeight);
  OxExpressionGeneralColumn errorWeights;
  errorWeights.setColumn(column);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorWeights);
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);

  OxControlExpressionContainer container;
  container.setTopElement(errorFilter);
  return container;
}

}  // namespace

OxSimulationExpander::OxSimulationExpander() = default;

// The base has to be named: a written copy constructor that leaves it out would default-construct
// the base and lose its state.
OxSimulationExpander::OxSimulationExpander(OxSimulationExpander const& other) : OxXmlCompoundType(other) {}

OxSimulationExpander::~OxSimulationExpander() = default;

OxSimulationExpander& OxSimulationExpander::operator=(OxSimulationExpander const& other) {
  if (this != &other) OxXmlCompoundType::operator=(other);
  return *this;
}

OxXmlObject* OxSimulationExpander::clone() const { return new OxSimulationExpander(*this); }

OxXmlObject* OxSimulationExpander::newObject() const { return new OxSimulationExpander(); }

// Compares the dynamic types before the cast, so null or an object of another class gives false
// and the static_cast is reached only when it is valid.
bool OxSimulationExpander::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSimulationExpander const*>(other);
}

bool OxSimulationExpander::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSimulationExpander.xml", classToken());
}

// Registers nothing, because the class has no members of its own to write or read.
void OxSimulationExpander::registerComponents() {}

OxToken OxSimulationExpander::token() const { return classToken(); }

OxToken const& OxSimulationExpander::classToken() { return OxConvertSim::OxSimulationExpanderToken; }

bool OxSimulationExpander::operator==(OxSimulationExpander const& other) const {
  return OxXmlCompoundType::operator==(other);
}

// Takes the manipulator up two levels with the physical expander, first to a stated system and
// then to a visualizable one, and joins the common path there.
bool OxSimulationExpander::convertIndividualManipulatorToSimulation(OxIndividualManipulator const& manipulator,
                                                                    OxSystemSimulation& simulation) const {
  OxPhysicalSystemExpander const physical;
  OxStatedSystem stated;
  physical.convertIndividualManipulatorToStatedSystem(manipulator, stated);
  OxVisualizableStatedSystem document;
  physical.convertStatedSystemToVisualizableStatedSystem(stated, document);
  convertVisualizableStatedSystemToSimulation(document, simulation);
  return true;
}

// The central conversion, which the other two end in. It sets the stated system, controllers, time
// step and visualization parameters on the given simulation without clearing it first.
bool OxSimulationExpander::convertVisualizableStatedSystemToSimulation(OxVisualizableStatedSystem const& document,
                                                                       OxSystemSimulation& simulation) const {
  // A reference into the document, which must therefore stay alive and unchanged during the
  // conversion.
  OxStatedSystem const& stated = document.statedSystem();
  OxPositionControlSystem positionControl;
  OxVelocityControlSystem velocityControl;
  // Velocity control is filled before it is placed into position control, and that in turn is
  // finished before it goes to the simulation.
  buildVelocityControlSystem(stated, velocityControl);
  positionControl.setVelocityControlSystem(velocityControl);
  positionControl.setTimeStep(theTimeStep);
  positionControl.setMaxIterations(thePositionControlIterations);
  positionControl.setUseTwoPasses(true);
  simulation.setStatedAndPositionControlSystem(stated, positionControl);

  OxJointControllerSystemContainer jointControllers;
  buildJointController(stated, jointControllers);
  simulation.setJointControllerSystemContainer(jointControllers);
  simulation.setDynamicSimulatorSystem(OxDynamicSimulatorSystem::testObject());
  // The simulator and the joint controllers are set up but dynamic simulation is off, so the
  // result starts without it and a caller switches it on through this flag.
  simulation.setDynamicallySimulate(false);
  simulation.setVisualizationParameters(document.visualizationParameters());
  simulation.setTimeStep(theTimeStep);
  return true;
}

bool OxSimulationExpander::convertExtentToSimulation(OxBasePhysicalExtent const& extent,
                                                     OxSystemSimulation& simulation) const {
  OxPhysicalSystemExpander const physical;
  OxVisualizableStatedSystem document;
  // On failure only the local document has been touched, so the caller's simulation keeps its
  // content.
  if (!physical.convertExtentToVisualizableStatedSystem(extent, document)) return false;
  convertVisualizableStatedSystemToSimulation(document, simulation);
  return true;
}

// Collects one description and one velocity entry per manipulator in local containers and gives
// them to the system together after the loop. With no manipulators both are empty.
bool OxSimulationExpander::buildVelocityControlSystem(OxStatedSystem const& stated,
                                                      OxVelocityControlSystem& system) const {
  system.setStatedSystem(&stated);
  OxVelocityControlSystem::Descriptions descriptions;
  OxVelocityControlSystem::EndEffectorVelocities velocities;
  for (OxIndividualManipulator const& manipulator : stated.system().manipulators().vectorContainer()) {
    OxManipulatorLink::LinkPointerVector leaves;
    manipulator.collectLeafLinks(leaves);
    // A branching manipulator is controlled at its first leaf only. Without any leaf links the
    // manipulator's own label stands in, so the end-effector still has a link identifier.
    std::string const leafLabel = leaves.empty() ? manipulator.label() : leaves.front()->label();
    unsigned int const dof = manipulator.jointDof();

    OxIndividualVelocityControlDescription description;
    // A free object moves its base: the description must not hold it fixed.
    if (dof == 0) description.setIsFixedBase(false);
    // The same set goes into the description and into the expression, whose weight column is sized
    // from it; the two must not be built from different sets.
    OxEndEffectorSet const set = endEffectorSetFor(dof, leafLabel);
    description.setEndEffectorSet(set);
    description.setControlExpression(controlExpressionFor(dof, set));
    descriptions.pushBack(description);

    // Pushed for each manipulator, also for one joint where the end-effector set is empty, so that
    // velocities and descriptions keep the same length.
    OxManipulatorEndEffectorVelocity::Lists lists;
    lists.resize(1);
    velocities.pushBack(OxManipulatorEndEffectorVelocity(lists));
  }
  system.setControlDescriptions(descriptions);
  system.setEndEffectorVelocities(velocities);
  system.setSystemTimeStep(theTimeStep);
  // Comes last, when the stated system, descriptions, velocities and time step it may draw on are
  // all in place.
  system.initializeEndEffectorVelocities();
  return true;
}

// Gives each joint the same servo settings, stored under the label of the joint's link. The result
// is false when a joint index has no link, but the container is filled in either case.
bool OxSimulationExpander::buildJointController(OxStatedSystem const& stated,
                                                OxJointControllerSystemContainer& container) const {
  OxJointControllerSystem controllerSystem;
  OxManipulatorJointControllerVector controllers;
  // Made once outside the loops, as the settings do not depend on the joint.
  OxIndividualJointController const servo = OxIndividualJointController::testObject();
  bool result = true;
  for (OxIndividualManipulator const& manipulator : stated.system().manipulators().vectorContainer()) {
    OxManipulatorJointController controller;
    controller.setIsOn(true);
    OxManipulatorJointController::CollectionMap collection;
    // A free object has no joints, so the loop does not run; its controller is still added with an
    // empty collection, which keeps the controllers in step with the manipulators.
    for (unsigned int j = 0; j < manipulator.jointDof(); ++j) {
      OxManipulatorLink const* link = manipulator.linkByIndex(j);
      if (link == nullptr) {
        result = false;
        // Skips only this joint: the manipulator's other joints still get their servos.
        continue;
      }
      collection.add(link->label(), servo);
    }
    controller.setJointControllerCollection(collection);
    controller.setIsOn(true);
    controllers.pushBack(controller);
  }
  controllerSystem.setVariableManipulatorJointControllers(controllers);
  container.setTopElement(controllerSystem);
  return result;
}
