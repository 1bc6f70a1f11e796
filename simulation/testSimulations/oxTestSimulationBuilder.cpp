// The builder itself and the construction helpers that the test and demo
// simulations share: box links, the textured ground box, the base-only
// control description and the six-link arm's physics properties.
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"

OxTestSimulationBuilder::OxTestSimulationBuilder() = default;

// The simulation is the builder's only state. The copy gets one of its own, while pointers handed
// out earlier still refer to the simulation of the builder they came from.
OxTestSimulationBuilder::OxTestSimulationBuilder(OxTestSimulationBuilder const& other)
    : m_simulation(other.m_simulation) {}

// The member is overwritten in place, so a pointer that this builder returned earlier shows the
// assigned simulation afterwards.
OxTestSimulationBuilder& OxTestSimulationBuilder::operator=(OxTestSimulationBuilder const& other) {
  if (this != &other) m_simulation = other.m_simulation;
  return *this;
}

bool OxTestSimulationBuilder::operator==(OxTestSimulationBuilder const& other) const {
  return m_simulation == other.m_simulation;
}

OxTestSimulationBuilder::~OxTestSimulationBuilder() = default;

void OxTestSimulationBuilder::createBoxShapedManipulatorLink(double const& x, double const& y,
                                                             double const& z, std::string const& label,
                                                             OxDataMap const& surface,
                                                             OxManipulatorLink& link) {
  OxBox box = OxBox::unitCube(surface);
  // The extents are half lengths measured from the centre: a box of full length x = 0.4 gets 0.2
  // here.
  box.setExtents(OxVector(0.5 * x, 0.5 * y, 0.5 * z));
  link.setShape(box);
  // Has to come after setShape(), because the estimate is made from the link's shape.
  link.estimateMassProperties();
  link.setLabel(label);
}

OxEndEffectorSet OxTestSimulationBuilder::leafLinkEndEffectors(OxIndividualManipulator const& manipulator,
                                                               unsigned int count) {
  OxManipulatorLink::LinkPointerVector leaves;
  manipulator.collectLeafLinks(leaves);
  OxVector const offset(0.0, 0.0, 0.25);
  OxEndEffectorSet set;
  // Stops at whichever runs out first, the count or the leaves. A count of 3 on five leaves gives
  // point, frame, point; a count of 4 on two leaves gives point, frame.
  for (unsigned int i = 0; i < count && i < leaves.size(); ++i) {
    if (i % 2 == 0) {
      OxPointEndEffector point;
      point.setLinkIdentifier(leaves[i]->label());
      point.setPoint(offset);
      set.addEndEffector(point);
    } else {
      OxFrameEndEffector frame;
      frame.setLinkIdentifier(leaves[i]->label());
      frame.setFrame(OxCoordinateSystemTransformation(offset));
      set.addEndEffector(frame);
    }
  }
  return set;
}

OxIndividualVelocityControlDescription OxTestSimulationBuilder::buildBaseOnlyManipControlSystem(
    std::string const& linkIdentifier) const {
  // The filter is completed before it goes into the frame, and the frame before it goes into the
  // set, so each receiver gets the final values.
  OxGeneralMotionFilter filter;
  filter.setAngularWeight(0.2);
  filter.setThreshold(10.0);
  filter.setLinearGain(1000.0);
  filter.setAngularGain(1000.0);
  OxFrameEndEffector frame;
  frame.setLinkIdentifier(linkIdentifier);
  frame.setFrame(OxCoordinateSystemTransformation(OxVector(0.1, 0.0, 0.0)));
  frame.setMotionFilter(filter);
  OxEndEffectorSet set;
  set.addEndEffector(frame);

  OxControlExpressionCore core;
  core.setMatrixElement(OxControlExpressionMassMatrix());
  core.setVectorElement(OxControlExpressionJointLimitAvoidance());
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(1.0));
  OxExpressionGeneralColumn rateWeights;
  // Six weights, one for each degree of freedom of a free base. A manipulator with joints of its
  // own would have more rates than this column has entries.
  rateWeights.assign(6, 0.1);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(core);
  OxExpressionGeneralColumn errorWeights;
  // Also six, but for another reason: these weigh the error components of the single frame
  // end-effector, three linear and three angular. A second end-effector would need a longer
  // column.
  errorWeights.assign(6, 1.0);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorWeights);
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);
  OxControlExpressionContainer expression;
  // The error filter is the top, so evaluation passes through it to the rate filter and from there
  // to the core.
  expression.setTopElement(errorFilter);

  OxIndividualVelocityControlDescription description;
  description.setControlExpression(expression);
  description.setEndEffectorSet(set);
  description.setIsFixedBase(false);
  description.setIsOn(true);
  return description;
}

namespace {

// One map holds both the drawing values of the ground (colours, shininess, texture) and a physical
// one, the spring constant at the end. Changing that last entry therefore affects forces and not
// the picture.
OxDataMap groundSurface() {
  OxDataMap surface;
  surface.add(OxManip::OxAmbientRedToken, 0.1);
  surface.add(OxManip::OxAmbientGreenToken, 0.1);
  surface.add(OxManip::OxAmbientBlueToken, 0.1);
  surface.add(OxManip::OxAmbientAlphaToken, 1.0);
  surface.add(OxManip::OxDiffuseRedToken, 0.7);
  surface.add(OxManip::OxDiffuseGreenToken, 0.6);
  surface.add(OxManip::OxDiffuseBlueToken, 0.6);
  surface.add(OxManip::OxDiffuseAlphaToken, 1.0);
  surface.add(OxManip::OxSpecularRedToken, 0.1);
  surface.add(OxManip::OxSpecularGreenToken, 0.1);
  surface.add(OxManip::OxSpecularBlueToken, 0.1);
  surface.add(OxManip::OxSpecularAlphaToken, 1.0);
  surface.add(OxManip::OxEmissionRedToken, 0.5);
  surface.add(OxManip::OxEmissionGreenToken, 0.4);
  surface.add(OxManip::OxEmissionBlueToken, 0.3);
  surface.add(OxManip::OxEmissionAlphaToken, 1.0);
  surface.add(OxManip::OxShininessToken, 0.1);
  // The literal is wrapped so that add() receives a string and not a bare character pointer.
  surface.add(OxManip::OxTextureFilenameToken, std::string("ground.jpg"));
  surface.add(OxManip::OxSurfaceTensionSpringConstantToken, 100000.0);
  return surface;
}

}  // namespace

OxIndividualManipulator OxTestSimulationBuilder::groundBox(double thickness, double halfWidth) {
  // This key joins three places: the surface map, the extent's default surface and each triangle.
  // All have to use the same text for the triangles to find their colours and texture.
  std::string const key("ground-plane");
  double const w = halfWidth;
  // The box is centred on y = -0.5. A thickness of 0.1 gives top = -0.45 and bottom = -0.55.
  double const top = -0.5 + 0.5 * thickness;
  double const bottom = -0.5 - 0.5 * thickness;

  OxIndividualManipulator ground = OxIndividualManipulator::nullObject();
  ground.setLabel("ground");
  ground.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());

  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(key), groundSurface());
  OxPolyPhysicalExtent extent;
  extent.setSurfaces(surfaces);
  extent.setSurfaceProperty(key);

  // Points 0 to 3 go round the top and 4 to 7 round the bottom, with point i + 4 straight below
  // point i. The triangle table refers to these positions, so reordering the points means
  // rewriting the table.
  OxXmlVectorVector points;
  points.pushBack(OxVector(w, top, w));
  points.pushBack(OxVector(w, top, -w));
  points.pushBack(OxVector(-w, top, -w));
  points.pushBack(OxVector(-w, top, w));
  points.pushBack(OxVector(w, bottom, w));
  points.pushBack(OxVector(w, bottom, -w));
  points.pushBack(OxVector(-w, bottom, -w));
  points.pushBack(OxVector(-w, bottom, w));
  extent.setPoints(points);

  // The four corners of the texture square, in order round its edge; the triangles pick from them
  // by index.
  OxBasePhysicalExtent::RasterMapPoints raster;
  raster.pushBack(OxPlanarVector(0.0, 0.0));
  raster.pushBack(OxPlanarVector(0.0, 1.0));
  raster.pushBack(OxPlanarVector(1.0, 1.0));
  raster.pushBack(OxPlanarVector(1.0, 0.0));
  extent.setRasterMapPoints(raster);

  // Two triangles a face; the first of each pair takes texture points 0, 1,
  // 2 and the second 2, 3, 0, so that each face shows the whole texture.
  unsigned int const triangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {4, 7, 6}, {6, 5, 4}, {7, 3, 2}, {2, 6, 7},
                                         {3, 7, 4}, {4, 0, 3}, {0, 4, 5}, {5, 1, 0}, {1, 5, 6}, {6, 2, 1}};
  // With positive sizes, each triangle runs counter-clockwise as seen from outside. For {0, 1, 2}
  // the cross product of the edges is (0, 4 * w * w, 0), which points up out of the top. Reversing
  // the indices of a triangle would turn a normal computed from them inwards.
  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  for (unsigned int i = 0; i < 12; ++i) {
    OxPolygonWithKey triangle;
    triangle.setSurfaceKey(key);
    // The leading 3 is the number of indices that follow.
    triangle.setPointIndices(3, triangles[i][0], triangles[i][1], triangles[i][2]);
    if (i % 2 == 0) {
      triangle.setRasterMapIndices(3, 0u, 1u, 2u);
    } else {
      triangle.setRasterMapIndices(3, 2u, 3u, 0u);
    }
    polygons.pushBack(triangle);
  }
  // The extent's own normal list is still empty: it computes one per face.
  extent.setNormalsAndPolygons(extent.normals(), polygons);
  extent.setIsConvex(true);

  // Three corners fix the rectangle: a start, one end along x and one along z. It spans the box's
  // full 2w by 2w at mid-height.
  OxRectangle rectangle;
  rectangle.setFromPoints(OxVector(-w, -0.5, -w), OxVector(w, -0.5, -w), OxVector(-w, -0.5, w));
  OxLozenge bound;
  bound.setRectangle(rectangle);
  // A lozenge is the rectangle swept by a sphere. Half the thickness makes it just reach the top
  // and bottom faces, 0.05 either way for a thickness of 0.1, and stand out by the same amount
  // beyond the sides, so the whole box lies within it.
  bound.setRadius(0.5 * thickness);
  extent.addExplicitBoundingVolume(bound);

  ground.setShape(extent);
  ground.setIsFixedBase(true);
  return ground;
}

namespace {

/// The fixed actuator values of the six-link arm, by link index.
struct ArmLink {
  char const* label;
  double gearRatio;
  double maxOutputRate;
  // Serves for both bounds of the actuator: link-1 gets torques from -259.9 to 259.9.
  double maxTorque;
  double mass;
};

// Row i belongs to the link that linkByIndex(i) returns, and the loop below runs over exactly
// these six rows.
ArmLink const theArmLinks[6] = {{"link-0", 113, 77.96, 113, 2.3},   {"link-1", 113, 67.08, 259.9, 3.9},
                                {"link-2", 113, 67.08, 259.9, 3.4}, {"link-3", 113, 67.88, 124.3, 2.2},
                                {"link-4", 128, 74.61, 32, 0.7},    {"link-5", 128, 74.61, 32, 0.6}};

}  // namespace

void OxTestSimulationBuilder::addPelmarPhysicsProperties(OxIndividualManipulator& manipulator) {
  // Starts from a copy so that the base keeps its shape and placement, and then strips the links.
  // The source is still read in the loop, which is why the result is built apart from it.
  OxIndividualManipulator chain = manipulator;
  chain.setLabel("base");
  chain.clearChildLinks();
  for (unsigned int i = 0; i < 6; ++i) {
    OxManipulatorLink const* original = manipulator.linkByIndex(i);
    // A missing index leaves no gap in the chain: without link 3, "link-4" is attached behind
    // "link-2", and the labels still follow the index.
    if (!original) continue;
    ArmLink const& values = theArmLinks[i];
    OxManipulatorLink link = *original;
    // The copy would otherwise bring its whole subtree along, and the later links would appear
    // twice, once as its children and once when appended themselves.
    link.clearChildLinks();
    OxJointActuator const& given = original->jointActuator();
    // The joint limits are carried over from the link's present actuator; the gear ratio, output
    // rate and torques come from the table.
    link.setJointActuator(OxJointActuator(0.001, 0.001, values.gearRatio, given.lowerLimit(),
                                          given.upperLimit(), values.maxOutputRate, 0.0, -values.maxTorque,
                                          values.maxTorque, 0.0, 0.0));
    // Spreads the table's mass evenly through the link's bounding capsule, so the centre of mass
    // and inertia depend on how that capsule was fitted.
    link.setMassProperties(OxRigidBodyMassProperties::uniformSolidCapsule(
        values.mass, *link.physicalExtent().capsuleBoundingVolume()));
    link.setLabel(values.label);
    chain.addLinkToEndOfChain(link);
  }
  // Must stay last: `original` and `given` point into the manipulator that this assignment
  // replaces.
  manipulator = chain;
}
