// The buckyball: a truncated-icosahedron frame of 90 free capsule rods, one
// per edge, joined at the 60 vertices by springs and dampers, dropped at
// rest over a ground box with penalty contact and friction; position
// control off.
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxTruncatedIcosahedron.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxFrictionalContact.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "simulation/viewer/oxViewerParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// Also the index of the ground: the rods take manipulators 0 to 89, one per edge, and the ground
// is pushed after them as number 90.
unsigned int const theRods = 90;
// Scales the frame's vertices to the demo's size. The 0.2 in theHalfRod is half of this 0.4, so
// change the two together; otherwise the rod ends no longer meet at the vertices.
double const theVertexScale = 0.4;
/// Half the scaled edge: a rod runs from (-h, 0, 0) to (h, 0, 0).
double const theHalfRod = 0.2 * OxTruncatedIcosahedron::edgeLength();

struct Surface {
  double ambient[4];
  double diffuse[4];
  double specular[4];
  double emission[4];
  double shininess;
  double tension;
};

Surface const theMetal = {
    {0.3, 0.3, 0.5, 0.8}, {0.7, 0.7, 0.8, 1.0}, {0.4, 0.2, 0.4, 1.0}, {0.2, 0.2, 0.3, 1.0}, 10.7, 0.5};
Surface const theGround = {
    {0.1, 0.1, 0.1, 0.1}, {0.6, 0.6, 0.6, 0.6}, {0.1, 0.1, 0.1, 0.1}, {0.6, 0.5, 0.1, 1.0}, 0.7, 1.0};

/// The surfaces map holding the one property set `name`.
OxShape::SurfaceMap surfaces(std::string const& name, Surface const& s) {
  using namespace OxManip;
  // The rows must stay in the order of `values` below, and the columns in the red, green, blue,
  // alpha order of the Surface arrays, because the loop pairs them by index alone.
  std::string const* const keys[4][4] = {
      {&OxAmbientRedToken, &OxAmbientGreenToken, &OxAmbientBlueToken, &OxAmbientAlphaToken},
      {&OxDiffuseRedToken, &OxDiffuseGreenToken, &OxDiffuseBlueToken, &OxDiffuseAlphaToken},
      {&OxSpecularRedToken, &OxSpecularGreenToken, &OxSpecularBlueToken, &OxSpecularAlphaToken},
      {&OxEmissionRedToken, &OxEmissionGreenToken, &OxEmissionBlueToken, &OxEmissionAlphaToken}};
  double const* const values[4] = {s.ambient, s.diffuse, s.specular, s.emission};
  OxDataMap properties;
  for (int kind = 0; kind < 4; ++kind)
    for (int channel = 0; channel < 4; ++channel) properties.add(*keys[kind][channel], values[kind][channel]);
  properties.add(OxShininessToken, s.shininess);
  properties.add(OxSurfaceTensionSpringConstantToken, s.tension);
  OxShape::SurfaceMap map;
  // The name is the key of the set. Both callers give their shape the same name through
  // setSurfaceProperty, so a renamed surface must change in both places.
  map.add(OxXmlBasicType<std::string>(name), properties);
  return map;
}

OxIndividualManipulator rodTemplate() {
  OxShape::SurfaceMap const metal = surfaces("metal", theMetal);
  // The segment is centred on the origin and lies along x. A pose made of the edge's midpoint and
  // alongEdge() therefore puts its two ends on the two vertices.
  OxCapsule rod(OxLineSegment(OxVector(theHalfRod, 0.0, 0.0), OxVector(-theHalfRod, 0.0, 0.0)), 0.015);
  rod.setSurfaceProperty("metal");
  rod.setSurfaces(metal);
  OxIndividualManipulator manipulator;
  manipulator.setLabel("link");
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::identity());
  manipulator.setShape(rod);
  manipulator.setIsFixedBase(false);
  manipulator.setMassProperties(OxRigidBodyMassProperties::uniformSolidCapsule(1.1, rod));
  return manipulator;
}

// The box lengths 2.0, 0.03 and 2.0 appear again in the mass properties below and must be kept
// equal to them. The thin side lies along y, the up axis of the demo.
OxIndividualManipulator groundPlane() {
  OxShape::SurfaceMap const ground = surfaces("ground-plane", theGround);
  OxXmlVectorVector axes;
  axes.pushBack(OxVector(1.0, 0.0, 0.0));
  axes.pushBack(OxVector(0.0, 1.0, 0.0));
  axes.pushBack(OxVector(0.0, 0.0, 1.0));
  OxBox box(OxVector(0.0, 0.0, 0.0), axes, OxVector(2.0, 0.03, 2.0));
  box.setSurfaceProperty("ground-plane");
  box.setSurfaces(ground);
  OxIndividualManipulator manipulator;
  manipulator.setLabel("ground-plane");
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::identity());
  manipulator.setShape(box);
  manipulator.setIsFixedBase(true);
  manipulator.setMassProperties(
      OxRigidBodyMassProperties::uniformSolidAxisAlignedRectangularPrism(10.0, 2.0, 0.03, 2.0));
  manipulator.setSurfaces(ground);
  return manipulator;
}

/// The orientation whose x axis runs along `along`. The two rods parallel
/// to the up axis build their frame on the x axis instead, where the cross
/// product with the up axis vanishes.
OxOrientation alongEdge(OxVector const& along) {
  // The two vertices must differ, since a zero vector has no direction to normalise.
  OxVector const x = along.unitVector();
  OxVector y = x.cross(OxVector(0.0, 1.0, 0.0));
  // The test is on the squared length, so 1e-24 means a cross product shorter than 1e-12. For x =
  // (0, 1, 0) the first product is zero and the second gives y = (0, 0, -1), from which the third
  // column becomes (-1, 0, 0).
  if (y.magSquared() < 1e-24) y = x.cross(OxVector(1.0, 0.0, 0.0));
  y = y.unitVector();
  OxOrientation d;
  // Taking the third column as x cross y makes the frame right-handed, as a rotation needs; y
  // cross x would give a mirror image.
  d.setFromDcmColumns(x, y, x.cross(y));
  return d;
}

/// The translation of a rod's vertex end: vertex 0 lies at (-h, 0, 0).
OxCoordinateSystemTransformation vertexEnd(bool isFirstVertex) {
  // The orientation is left at its default. The second frame of a spring has it replaced by the
  // caller, while the first frame keeps it.
  return OxCoordinateSystemTransformation(OxVector(isFirstVertex ? -theHalfRod : theHalfRod, 0.0, 0.0),
                                          OxOrientation());
}

}  // namespace

// One index runs through the whole method: edge i of the frame is manipulator i, position i,
// velocity i and the i that the springs refer to. Anything added to the system has to come after
// the rods, as the ground does, to keep these numbers matching.
bool OxTestSimulationBuilder::buildBuckyballDemo() {
  OxTruncatedIcosahedron const frame;
  OxVector const centre(0.0, 0.43500000000000005, 0.0);
  // Applied to the midpoints and to the orientations alike, so the frame turns as one body about
  // its own centre before it is moved to `centre`.
  OxOrientation const tilt(1.0, 0.5, 0.1, 0.0);

  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0.0, 0.06, 0.0));
  OxManipulatorSystem system;
  system.setEnvironment(environment);
  OxManipulatorSystem::ManipulatorVector manipulators;
  OxIndividualManipulator rod = rodTemplate();
  for (unsigned int i = 0; i < theRods; ++i) {
    rod.setLabel("l-" + std::to_string(i));
    manipulators.pushBack(rod);
  }
  manipulators.pushBack(groundPlane());
  system.setManipulators(manipulators);

  // Rods that share a vertex touch there by design.
  OxSystemCollisionExclusionMap exclusions;
  // An edge meets two others at each of its ends, so four neighbours are excluded per rod. Without
  // this the contact forces would push against the springs that hold the joints together.
  for (unsigned int i = 0; i < theRods; ++i)
    for (unsigned int neighbour : frame.edgeNeighbors(i))
      exclusions.excludeManipulatorCollisionCandidates(i, neighbour);
  system.setCollisionExclusionMap(exclusions);

  OxManipulatorSystemState::PositionStates positions;
  OxManipulatorSystemState::VelocityStates velocities;
  std::vector<OxOrientation> orientations;
  for (unsigned int i = 0; i < theRods; ++i) {
    OxVector const a = theVertexScale * frame.edgeVertex(i, 0);
    OxVector const b = theVertexScale * frame.edgeVertex(i, 1);
    // The direction runs from vertex 0 to vertex 1, which puts vertex 0 at the rod's negative x
    // end, as vertexEnd() assumes. Swapping a and b here would attach the springs to the wrong
    // ends.
    orientations.push_back(tilt * alongEdge(b - a));
    OxPositionState position;
    // The rod's origin goes to the tilted midpoint of the edge. The scaled edge is 0.4 edge
    // lengths long and the rod reaches 0.2 to each side, so its ends fall on the vertices.
    position.setCoordSysXForm(
        OxCoordinateSystemTransformation(centre + 0.5 * (tilt * (a + b)), orientations[i]));
    positions.pushBack(position);
    velocities.pushBack(OxVelocityState());
  }
  // The ground's state comes last, in the same place as the ground has among the manipulators.
  OxPositionState ground;
  ground.setCoordSysXForm(OxCoordinateSystemTransformation::identity());
  positions.pushBack(ground);
  velocities.pushBack(OxVelocityState());
  OxManipulatorSystemState state;
  state.setPositionStates(positions);
  state.setVelocityStates(velocities);

  // Two springs at each vertex, from its first edge to the other two, their
  // frames coinciding at rest.
  OxLinkInteractionsVector interactions;
  interactions.pushBack(OxFrictionalContact::collision());
  // Wraps round to the second largest unsigned value, the index that stands for a manipulator's
  // base instead of one of its child links. The rods are bases without links.
  unsigned int const baseLink = static_cast<unsigned int>(-2);
  for (unsigned int v = 0; v < 60; ++v) {
    // The two lists run in parallel: firsts[j] tells whether v is vertex 0 of edges[j], and so
    // which end of that rod the spring holds.
    std::vector<unsigned int> const& edges = frame.vertexEdges(v);
    std::vector<bool> const& firsts = frame.vertexEdgeOrientations(v);
    // Two springs are enough to join three rods, as the second and third are tied to each other
    // through the first. Over 60 vertices this makes 120 springs.
    for (unsigned int j = 1; j <= 2; ++j) {
      OxSpringAndDamperBetweenLinks spring;
      spring.setManipulatorOneIndex(edges[0]);
      spring.setManipulatorTwoIndex(edges[j]);
      spring.setLinkOneIndex(baseLink);
      spring.setLinkTwoIndex(baseLink);
      spring.setFrameOffsetOne(vertexEnd(firsts[0]));
      OxCoordinateSystemTransformation two = vertexEnd(firsts[j]);
      // With R0 and Rj the orientations of the two rods, the second frame is turned by Rj * (Rj^-1
      // * R0) = R0 in the system, the same as the first. The angular spring thus starts without a
      // deflection, although the rods point in different directions.
      two.setOrientation(orientations[edges[j]].inverse() * orientations[edges[0]]);
      spring.setFrameOffsetTwo(two);
      spring.setAngularDamperConstant(0.0012);
      spring.setAngularSpringConstant(0.2);
      spring.setAngularSpringOffset(0.0);
      spring.setLinearDamperConstant(18.8);
      spring.setLinearSpringConstant(480.0);
      spring.setLinearSpringOffset(0.0);
      interactions.pushBack(spring);
    }
  }
  system.setLinkInteractionsVector(interactions);

  OxStatedSystem stated;
  stated.setSystem(system);
  stated.setState(state);
  OxVisualizableStatedSystem scene;
  scene.setStatedSystem(stated);
  OxSystemSimulation simulation;
  simulation.setFromVisualizableStatedSystem(scene);
  // `control` and `viewer` are copies, so a change to them takes effect only when they are set
  // back into the simulation.
  OxPositionControlSystem control = simulation.positionControlSystem();
  control.setIsOn(false);
  simulation.setPositionControlSystem(control);
  simulation.setDynamicallySimulate(true);
  OxViewerParameters viewer = simulation.viewerParameters();
  viewer.setTimeScaleFactor(0.1);
  simulation.setViewerParameters(viewer);

  Ox::Print::instance().write(4, "\t\tWrite buckyball dynamic simulation demo\n");
  return OxDemoFile::write(simulation, "buckyball.xml");
}
