// The Kelsa arm of the demo data put on a linear rail, in code: a fixed box
// base, a prismatic rail joint and (second demo) a screw joint, then the
// arm's whole link tree, expanded into a simulation in the arm's own pose;
// and the arm that its own model puts on a rail, avoiding a floating sphere.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "convertSimulation/loaders/oxSimulationExpander.h"
#include "foundCore/oxAngle.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/demos/oxRailAvoidanceScene.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// The arc cosine of -1 is pi, which avoids relying on M_PI; the quarter turns below use it as
// thePi / 2.
double const thePi = std::acos(-1.0);

/// What the rail demo and the screw demo do differently.
struct Assembly {
  // Chooses the variant in three places: railJoint adds the screw link, armOf leaves the arm's
  // first joint as loaded, and assemble adds the constraint on the held joint.
  bool screw;
  char const* title;
  char const* modelFolder;
  char const* modelFile;
  // Half the rail's travel, applied with both signs: 0.75 lets the joint run from -0.75 to 0.75.
  // It must not be negative, or the lower limit would pass the upper one.
  double railLimit;
  char const* writeLine;
  char const* file;
};

// The initialisers are matched to the fields of Assembly by position, so a new or moved field has
// to be carried through both tables.
Assembly const theRail = {false,
                          "\tCreate Kel-sa rail demo\n",
                          "",
                          "/kelsa/kelsa.s3ds",
                          0.75,
                          "\t\tWrite XML File for Kel-sa Rail Demo\n",
                          "simulationKelsaOnRail.xml.gz"};
// The rail travel is shorter here, 0.5 to either side, and the screw joint below it adds a small
// range of its own.
Assembly const theScrew = {true,
                           "\tCreate prismatic/screw demo\n",
                           "kelsa",
                           "kelsa.s3ds",
                           0.5,
                           "\t\tWrite XML File for Rail/Screw Demo\n",
                           "simulationKelsaOnRailAndScrew.xml.gz"};

// Serves both as the constraint's link identifier and as its one label, so that the two name the
// same link. The name comes from the arm's model and has to follow it.
char const* const theHeldJoint = "S2.3DSbase";

/// A matt grey rail surface that glows a little yellow, stiff under
/// surface tension.
OxDataMap railSurface() {
  OxDataMap surface;
  for (std::string const& key : {OxManip::OxAmbientRedToken, OxManip::OxAmbientGreenToken,
                                 OxManip::OxAmbientBlueToken, OxManip::OxAmbientAlphaToken})
    surface.add(key, 0.1);
  // Equal red, green and blue values keep the reflected colour grey, so one loop can set them; the
  // emission channels differ and are therefore added one by one.
  for (std::string const& key : {OxManip::OxDiffuseRedToken, OxManip::OxDiffuseGreenToken,
                                 OxManip::OxDiffuseBlueToken, OxManip::OxDiffuseAlphaToken})
    surface.add(key, 0.6);
  for (std::string const& key : {OxManip::OxSpecularRedToken, OxManip::OxSpecularGreenToken,
                                 OxManip::OxSpecularBlueToken, OxManip::OxSpecularAlphaToken})
    surface.add(key, 0.1);
  surface.add(OxManip::OxEmissionRedToken, 0.6);
  surface.add(OxManip::OxEmissionGreenToken, 0.5);
  surface.add(OxManip::OxEmissionBlueToken, 0.1);
  surface.add(OxManip::OxEmissionAlphaToken, 1.0);
  surface.add(OxManip::OxShininessToken, 0.7);
  surface.add(OxManip::OxSurfaceTensionSpringConstantToken, 100000.0);
  return surface;
}

OxIndividualManipulator::SurfaceMap railSurfaces() {
  OxIndividualManipulator::SurfaceMap surfaces;
  // The key "rail" is the name that railBase gives its box as surface property; renaming one means
  // renaming the other.
  surfaces.add(OxXmlBasicType<std::string>(std::string("rail")), railSurface());
  return surfaces;
}

/// The fixed rail base: a box 0.3 by 0.2 by 2.0 beside the origin.
OxIndividualManipulator railBase() {
  OxIndividualManipulator base = OxIndividualManipulator::nullObject();
  base.setLabel("manipulator");
  base.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  OxIndividualManipulator::SurfaceMap const surfaces = railSurfaces();
  base.setSurfaces(surfaces);
  OxBox box;
  box.setSurfaceProperty("rail");
  box.setSurfaces(surfaces);
  // The extents are half lengths, so with the centre at x = -0.3 and 0.15 to either side the box
  // spans x from -0.45 to -0.15 and stays clear of the origin. Along z it reaches from -1.0 to
  // 1.0, which covers the rail's travel in both demos.
  box.setCenter(OxVector(-0.3, 0.0, 0.0));
  box.setExtents(OxVector(0.15, 0.1, 1.0));
  OxXmlVectorVector axes;
  axes.pushBack(OxVector(1.0, 0.0, 0.0));
  axes.pushBack(OxVector(0.0, 1.0, 0.0));
  axes.pushBack(OxVector(0.0, 0.0, 1.0));
  box.setAxes(axes);
  base.setShape(box);
  base.setIsFixedBase(true);
  base.setMassProperties(
      OxRigidBodyMassProperties::uniformSolidAxisAlignedRectangularPrism(1.0, 1.0, 0.15, 0.1));
  return base;
}

/// Unit mass, inertia 2 about every axis, its centre moved by `offset`.
OxRigidBodyMassProperties jointLinkMass(OxVector const& offset) {
  OxRigidBodyMassProperties mass;
  mass.set(OxNonNegReal(1.0), OxVector(0.0, 0.0, 0.0), OxSecondMoment(2.0, 2.0, 2.0, 0.0, 0.0, 0.0), true);
  // The centre of mass starts at the origin, so the shift puts it exactly at `offset`, for example
  // 0.25 along z for the rail link.
  mass.transformBy(offset);
  return mass;
}

/// The prismatic rail joint "rail-type", with the screw joint "screw-type"
/// (a metal capsule) below it in the screw demo.
OxManipulatorLink railJoint(Assembly const& assembly) {
  OxManipulatorLink rail;
  rail.setLabel("rail-type");
  OxDenavitHartenberg slide;
  slide.setJointType(1);
  // Zero alpha, d and a give the joint no fixed twist or offset of its own; the motion along the
  // rail comes from the joint value alone.
  slide.setDhAlpha(OxAngle(0.0));
  slide.setDhD(0.0);
  slide.setDhA(0.0);
  rail.setLinkKinematics(slide);
  // The test object supplies the remaining actuator settings; just the two position limits are
  // chosen here.
  OxJointActuator actuator = OxJointActuator::testObject();
  actuator.setLowerLimit(-assembly.railLimit);
  actuator.setUpperLimit(assembly.railLimit);
  rail.setJointActuator(actuator);
  rail.setMassProperties(jointLinkMass(OxVector(0.0, 0.0, 0.25)));
  // The rail link gets an extent with no geometry put into it; the visible rail is the box of the
  // base.
  rail.setShape(OxPolyPhysicalExtent());
  // In the rail demo the link goes back without a child, so the arm is later joined straight to
  // the rail.
  if (!assembly.screw) return rail;

  OxManipulatorLink screw;
  screw.setLabel("screw-type");
  OxScrewTypeLink thread;
  thread.setPitch(5.0);
  // This is the same quarter turn about y that armOf gives the arm's first joint in the rail demo.
  // Here the screw carries it, which is why armOf leaves the arm unchanged in the screw demo.
  thread.setPrecursor(
      OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0), OxOrientation::yRotation(thePi / 2)));
  screw.setLinkKinematics(thread);
  // The actuator object is used again with new limits, so its other settings match the rail's. The
  // range is lopsided but contains 0, the position that setPose gives the screw.
  actuator.setLowerLimit(-0.035);
  actuator.setUpperLimit(0.1);
  screw.setJointActuator(actuator);
  screw.setMassProperties(jointLinkMass(OxVector(0.0, 0.25, 0.0)));
  // The segment from 0.3 below the link's origin up to it.
  OxVector const centre(0.0, 0.0, 0.0);
  OxOrientation turn;
  // Three zero angles make `turn` the identity, so the second endpoint comes out as end0 + (centre
  // - end0): (0, 0, -0.3) plus (0, 0, 0.3) is the origin. Other angles would swing the segment
  // about end0 and keep its length of 0.3.
  turn.setFrom321Euler(0.0, 0.0, 0.0);
  OxVector const end0 = centre + OxVector(0.0, 0.0, -0.3);
  OxLineSegment axis;
  axis.setEndpoint0(end0);
  axis.setEndpoint1(end0 + turn * (centre - end0));
  OxCapsule capsule;
  capsule.setSurfaceProperty("metal");
  capsule.setSurfaces(railSurfaces());
  capsule.setLineSegment(axis);
  capsule.setRadius(0.05);
  screw.setShape(capsule);
  // The screw is attached last, when its kinematics, limits, mass and shape are complete, so the
  // order is right whether or not the child is copied.
  rail.addChild(screw);
  return rail;
}

/// The arm's first link with its subtree; in the rail demo its joint
/// frame turned a quarter about y and set off 0.035 along the joint axis.
/// False, with a message, when the arm has no link or (rail demo) its
/// first link has no Denavit-Hartenberg kinematics to change.
bool armOf(OxIndividualManipulator const& loaded, Assembly const& assembly, OxManipulatorLink& arm) {
  Ox::Print& print = Ox::Print::instance();
  if (loaded.childLinks().size() == 0) {
    print.write(4, "\t\tThe Kelsa arm has no link\n");
    return false;
  }
  // Takes the first child link alone: the loaded arm's own base, and any further branches on that
  // base, do not come along. `arm` is already filled if the kinematics check below fails, so
  // callers must go by the return value.
  arm = loaded.childLinks()[0];
  if (assembly.screw) return true;
  // The cast yields null for any other kind of kinematics as well as for an empty container, so
  // the one test below covers both.
  auto const* kinematics =
      dynamic_cast<OxDenavitHartenberg const*>(arm.linkKinematicsContainer().topElement());
  if (!kinematics) {
    print.write(4, "\t\tThe Kelsa arm's first link has no Denavit-Hartenberg kinematics\n");
    return false;
  }
  // Works on a copy, which keeps the joint's other parameters as loaded. The precursor and d are
  // replaced, not added to what the model had.
  OxDenavitHartenberg turned(*kinematics);
  turned.setPrecursor(
      OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0), OxOrientation::yRotation(thePi / 2)));
  turned.setDhD(-0.035);
  arm.setLinkKinematics(turned);
  return true;
}

/// Holds the arm joint "S2.3DSbase" at 0 after the expander's end-effectors.
void holdScrewArmJoint(OxSystemSimulation& simulation) {
  // Edits a copy of the set and stores it back at the end; without setEndEffectorSet the new
  // constraint would be lost. It needs the control description that the expander creates, so it
  // cannot run before the conversion.
  OxEndEffectorSet set =
      simulation.positionControlSystem().velocityControlSystem().activeControlDescription(0).endEffectorSet();
  OxLinearConstraintEndEffector hold;
  hold.setLinkIdentifier(theHeldJoint);
  OxEndEffector::StringVector labels;
  labels.pushBack(std::string(theHeldJoint));
  hold.setLinkLabels(labels);
  // Labels and weights are parallel lists, one weight for each label. With the single weight 1.0
  // the constraint reads 1.0 * q = 0.0, which only q = 0 meets.
  OxEndEffector::ValueVector weights;
  weights.pushBack(1.0);
  hold.setLinkWeights(weights);
  hold.setWeightedSum(0.0);
  set.addEndEffector(hold);
  simulation.setEndEffectorSet(set, 0);
}

/// The rail (and screw) joints at 0, the arm's joints as loaded, the base
/// turned so that the rail lies along the view. False, with a message, when
/// the loaded pose does not leave room for the rail's joints.
bool setPose(OxSystemSimulation const& model, OxSystemSimulation& simulation) {
  OxManipulatorSystemState::PositionStates const& loaded = model.statedSystem().state().positionStates();
  OxStatedSystem stated = simulation.statedSystem();
  OxManipulatorSystemState state = stated.state();
  OxManipulatorSystemState::PositionStates positions = state.positionStates();
  // The sizes are tested before element 0 is read. Equal joint counts are refused too, since at
  // least one joint must belong to the rail; this also keeps the unsigned subtraction below from
  // wrapping.
  if (loaded.size() == 0 || positions.size() == 0 ||
      loaded[0].jointPositions().size() >= positions[0].jointPositions().size()) {
    Ox::Print::instance().write(4, "\t\tThe Kelsa pose does not fit the arm on its rail\n");
    return false;
  }
  OxPositionState::JointVector const& k = loaded[0].jointPositions();
  OxPositionState::JointVector j = positions[0].jointPositions();
  unsigned int const railJoints = j.size() - k.size();
  // Relies on the rail's joints coming first in the chain. If the loaded arm has 7 joints and the
  // screw demo's chain 9, railJoints is 2: j[0] and j[1] become 0, j[2] takes k[0] and j[8] takes
  // k[6].
  for (unsigned int i = 0; i < j.size(); ++i) j[i].value() = i < railJoints ? 0.0 : k[i - railJoints].value();
  positions[0].setJointPositions(j);
  // Four parts of size 0.5 have squares that sum to 1, so this is a unit quaternion, a turn of 120
  // degrees. It is set on the base and so carries the whole chain with it.
  positions[0].coordSysXForm().setOrientation(OxOrientation(0.5, -0.5, -0.5, 0.5));
  // The state was taken apart into copies, so the changes go back from the inside out: positions
  // into state, state into stated system, stated system into simulation.
  state.setPositionStates(positions);
  stated.setState(state);
  simulation.setStatedSystem(stated);
  return true;
}

// Builds the chain from the base outwards, expands it, and then adjusts the result. Every false
// return has had its message printed, and `simulation` may then be half built, so the caller
// should drop it.
bool assemble(Assembly const& assembly, OxSystemSimulation const& model, OxSystemSimulation& simulation) {
  OxManipulatorSystem::ManipulatorVector const& manipulators = model.statedSystem().system().manipulators();
  if (manipulators.size() == 0) {
    Ox::Print::instance().write(4, "\t\tThe Kelsa model holds no manipulator\n");
    return false;
  }
  OxIndividualManipulator manipulator = railBase();
  OxManipulatorLink::LinkVector children;
  children.pushBack(railJoint(assembly));
  manipulator.setChildLinks(children);
  OxManipulatorLink arm;
  if (!armOf(manipulators[0], assembly, arm)) return false;
  // The arm goes below the last link so far: the rail in the rail demo, the screw in the screw
  // demo.
  manipulator.addLinkToEndOfChain(arm);

  // The constraint, the pose and the view are set after this step because they edit the simulation
  // it fills; setPose also needs the joint count of the expanded chain.
  OxSimulationExpander().convertIndividualManipulatorToSimulation(manipulator, simulation);
  if (assembly.screw) holdScrewArmJoint(simulation);
  if (!setPose(model, simulation)) return false;

  // Starts from the loaded model's view, so settings other than the eye point and the centre of
  // interest carry over.
  OxVisualizationParameters view = model.visualizationParameters();
  OxPovParameters pov = view.povParameters();
  pov.setEyepoint(OxVector(0.0, 0.0, 15.0));
  pov.setCenterOfInterest(OxVector(0.0, 0.3, 0.0));
  view.setPovParameters(pov);
  simulation.setVisualizationParameters(view);
  return true;
}

// Shared body of both rail demos. It stops at the first step that fails, so no file is written
// unless the model has loaded and the assembly is complete.
bool buildOnRail(Assembly const& assembly) {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "%s", assembly.title);
  OxSystemSimulation model;
  if (!OxDemoModel::load(model, assembly.modelFolder, assembly.modelFile)) {
    print.write(4, "\tCouldn't load Kelsa\n");
    return false;
  }
  print.write(4, "\t\tKelsa Loaded\n");
  OxSystemSimulation simulation;
  if (!assemble(assembly, model, simulation)) return false;
  print.write(4, "%s", assembly.writeLine);
  // Receives the simulation as read back from the file and is discarded on return; the caller gets
  // just the success flag.
  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(simulation, assembly.file, "\t\tRead File\n",
                                      "\tFile comparison failed\n", readBack);
}

/// The base against the wrist links 4 to 6, and the shoulder against the
/// hand.
bool kelsaPairs(OxIndividualManipulator const& robot, OxManipulatorSelfCollisionLinkMap& map) {
  Ox::Print& print = Ox::Print::instance();
  // Link indices count from 0, so index 6 needs at least seven links.
  if (robot.jointDof() < 7) {
    print.write(4, "\t\tThe Kelsa arm has %u links, the scene needs links 4 to 6\n", robot.jointDof());
    return false;
  }
  // Both labels are checked before the map is touched, so a failure here leaves the caller's map
  // as it was.
  for (char const* label : {"Base_S1.3DSbase", "H1.3DSbase"}) {
    if (!robot.linkByIdentifier(label)) {
      print.write(4, "\t\tThe Kelsa arm has no link %s\n", label);
      return false;
    }
  }
  // The cast wraps -2 to 4294967294, an index that stands for the base rather than a place in the
  // chain. The base's label is read from the robot, so it need not be spelled out here.
  std::string const base = robot.linkByIndex(static_cast<std::uint32_t>(-2))->label();
  for (std::uint32_t i : {6u, 5u, 4u})
    map.setLinkCollisionCanditateByIdentifier(base, robot.linkByIndex(i)->label(), true);
  map.setLinkCollisionCanditateByIdentifier("Base_S1.3DSbase", "H1.3DSbase", true);
  return true;
}

}  // namespace

// Supplies data only, matched by position to the fields of OxRailAvoidanceScene. kelsaPairs goes
// in as a function pointer, so the choice of collision pairs stays here while build() does the
// work.
bool OxTestSimulationBuilder::buildKelsaRailWithCollisionAvoidanceDemo() {
  OxRailAvoidanceScene const kelsa = {"\tCreate Kel-sa rail demo with collision avoidance region\n",
                                      "kelsaOnRail",
                                      "kelsa.s3ds",
                                      "\tCouldn't load Kelsa\n",
                                      "\t\tKelsa Loaded\n",
                                      "Kelsa",
                                      &kelsaPairs,
                                      true,
                                      OxVector(0.3, 0.3, 0.3),
                                      "\t\tWrite XML File for Kel-sa Rail Demo\n",
                                      "simulationKelsaOnRailWithCollisionAvoidance.xml.gz"};
  return kelsa.build();
}

bool OxTestSimulationBuilder::buildKelsaRailDemo() { return buildOnRail(theRail); }

bool OxTestSimulationBuilder::buildPrismaticScrewDemo() { return buildOnRail(theScrew); }
