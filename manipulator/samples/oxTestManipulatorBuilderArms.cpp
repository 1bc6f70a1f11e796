// The articulated sample manipulators and the box meshes of their bodies.

#include <cmath>

#include "foundCore/oxOrientation.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

typedef OxShape::SurfaceMap SurfaceMap;
typedef OxSampleParts::Colour Colour;

double const thePi = 3.14159265358979323846;

// Colour constants are filled by position, an array of sixteen numbers followed by a single one,
// so the order of the values matters.
Colour const theFlyingBase = {{0.7, 0.7, 0.7, 1, 0.5, 0.5, 0.55, 1, 0.05, 0.05, 0.05, 1, 0.05, 0.05, 0.05, 1},
                              0};
Colour const theFlyingFins = {{0.3, 0.3, 0.3, 1, 0.4, 0.4, 0.4, 1, 0.1, 0.1, 0.1, 1, 0.1, 0.1, 0.1, 1}, 0};
Colour const theFlyingBase2 = {{0.6, 0.6, 0.6, 1, 0.5, 0.5, 0.5, 1, 0, 0, 0, 1, 0.05, 0.05, 0.05, 1}, 0};
Colour const theFlyingFins2 = {{0.3, 0.3, 0.3, 1, 0.4, 0.4, 0.4, 1, 0.2, 0.2, 0.2, 1, 0.1, 0.1, 0.1, 1}, 0};
Colour const theLinkBox3 = {{0.5, 0.4, 0.4, 1, 0.45, 0.4, 0.45, 1, 0, 0, 0, 1, 0.02, 0, 0, 1}, 0};
Colour const theLinkBox4 = {{0.4, 0.4, 0.4, 1, 0.35, 0.4, 0.35, 1, 0, 0, 0, 1, 0.02, 0, 0, 1}, 0};
Colour const theLinkBox5 = {{0.2, 0.2, 0.2, 1, 0.35, 0.4, 0.35, 1, 0, 0, 0, 1, 0.02, 0, 0, 1}, 0};
Colour const theLinkBox6 = {{0.2, 0.2, 0.2, 1, 0.45, 0.4, 0.45, 1, 0, 0, 0, 1, 0.02, 0, 0, 1}, 0};

// `name` has to be the same string that addBox later gets as `surface`; otherwise the polygons
// refer to a key this map doesn't hold.
SurfaceMap surfaces(char const* name, Colour const& colour) {
  return SurfaceMap(OxXmlBasicType<std::string>(name), OxSampleParts::colourMap(colour));
}

// Two keys let one mesh carry two colours: the flying bases put the hull box under "base" and the
// fin boxes under "fins".
SurfaceMap baseAndFins(Colour const& base, Colour const& fins) {
  SurfaceMap result = surfaces("base", base);
  result.add(OxXmlBasicType<std::string>("fins"), OxSampleParts::colourMap(fins));
  return result;
}

/// Boxes centred at the origin under "base", one per rotation about x.
OxPolyPhysicalExtent linkBox(Colour const& colour, double lx, double ly, double lz,
                             std::initializer_list<double> xRotations) {
  OxPolyPhysicalExtent mesh;
  mesh.setSurfaces(surfaces("base", colour));
  for (double angle : xRotations) {
    OxVector centre(0.0, 0.0, 0.0);
    // A quarter turn about x swaps the roles of ly and lz: a 0.5 x 1.0 x 0.12 box turned by pi/2
    // measures 0.12 along y and 1.0 along z.
    OxOrientation orientation = angle == 0.0 ? OxOrientation() : OxOrientation::xRotation(angle);
    // addBox takes the centre and orientation by non-const reference, hence the named locals. With
    // several angles the boxes share this centre and pass through one another, so {pi/2, 0} gives
    // a cross of two plates.
    OxTestManipulatorBuilder::addBox(mesh, OxXmlBasicType<std::string>("base"), centre, orientation, lx, ly,
                                     lz);
  }
  return mesh;
}

using OxSampleParts::defaultManipulatorSurfaces;

// Theta is left unset. It is the joint variable of a rotational joint, but a constant of a
// prismatic one, so a caller asking for Prismatic has to set it, as finnedBody does.
OxDenavitHartenberg paul(unsigned int jointType, double alpha, double d) {
  OxDenavitHartenberg dh;
  dh.setJointType(jointType);
  dh.setDhType(OxDenavitHartenberg::Paul);
  dh.setDhAlpha(OxAngle(alpha));
  dh.setDhD(d);
  dh.setDhA(0.0);
  return dh;
}

/// Mass, second moment about the centre of mass, then moved to `offset`.
OxRigidBodyMassProperties massAt(OxNonNegReal mass, OxSecondMoment const& moment, OxVector const& offset) {
  OxRigidBodyMassProperties result;
  result.set(mass, OxVector(0.0, 0.0, 0.0), moment, true);
  result.transformBy(offset);
  return result;
}

// The actuator comes in by value, so the caller's object keeps its old limits and only the
// returned one carries the new range.
OxJointActuator limited(OxJointActuator actuator, double lower, double upper) {
  actuator.setLowerLimit(lower);
  actuator.setUpperLimit(upper);
  return actuator;
}

/// One actuator serving two links, its limits changed in between: `first`
/// takes its copy with limits of +-0.06, `second` with +-0.2.
void sharedActuator(OxJointActuator& first, OxJointActuator& second) {
  OxJointActuator actuator = limited(OxJointActuator::testObject(), -0.06, 0.06);
  first = actuator;
  second = limited(actuator, -0.2, 0.2);
}

/// The actuator of the high-DOF and bifurcating samples.
OxJointActuator limitedActuator() {
  OxJointActuator actuator;
  actuator.setLowerLimit(-thePi);
  actuator.setUpperLimit(thePi);
  actuator.setGearRatio(30.0);
  actuator.setFrictionCoefficient(0.1);
  actuator.setInertia(0.0);
  return actuator;
}

// Working on a copy keeps the pattern as it was, so one pattern can supply several links of a tree
// that differ just in label.
OxManipulatorLink relabelled(OxManipulatorLink const& link, unsigned int number) {
  OxManipulatorLink copy(link);
  copy.setLabel(OxSampleParts::linkLabel(number));
  return copy;
}

OxManipulatorLink::LinkVector alone(OxManipulatorLink const& link) {
  OxManipulatorLink::LinkVector links;
  links.pushBack(link);
  return links;
}

/// The pattern trees end alike: `root` becomes the only child link, then
/// the bounding sphere and the capsule bounding volumes are fitted.
OxIndividualManipulator const& finishWithCapsules(OxIndividualManipulator& manipulator,
                                                  OxManipulatorLink const& root) {
  // The tree has to be in place before the two fitting calls, because they work on the links the
  // manipulator holds at that moment.
  manipulator.setChildLinks(alone(root));
  manipulator.fitAbsoluteBoundingSphere();
  manipulator.addCapsuleBoundingVolumeToLinks();
  return manipulator;
}

}  // namespace

// Appends one box to whatever the mesh already holds, so repeated calls build a compound body.
// Points and polygon groups are fetched, extended and set back. `lx`, `ly` and `lz` are full edge
// lengths along the box's own axes, which `orientation` turns before the box is moved to `c`.
void OxTestManipulatorBuilder::addBox(OxPolyPhysicalExtent& mesh, OxXmlBasicType<std::string> const& surface,
                                      OxVector& c, OxOrientation& orientation, double lx, double ly,
                                      double lz) {
  OxXmlVectorVector points = mesh.points();
  // Index of this box's first corner. The faces below count from it; without that offset a second
  // box, whose corners start at 8, would reuse the corners of the first.
  unsigned int const r = points.size();
  OxVector const hx = orientation * OxVector::xVector(lx / 2.0);
  OxVector const hy = orientation * OxVector::yVector(ly / 2.0);
  OxVector const hz = orientation * OxVector::zVector(lz / 2.0);
  // The corner order is tied to the face table below: the first four lie on the +x side, the last
  // four on the -x side, and corner r + 4 is corner r mirrored in x, as r + 5 is of r + 1 and so
  // on. Reordering these lines means rewriting the table.
  points.pushBack(c + hx + hy - hz);
  points.pushBack(c + hx + hy + hz);
  points.pushBack(c + hx - hy + hz);
  points.pushBack(c + hx - hy - hz);
  points.pushBack(c - hx + hy - hz);
  points.pushBack(c - hx + hy + hz);
  points.pushBack(c - hx - hy + hz);
  points.pushBack(c - hx - hy - hz);
  mesh.setPoints(points);

  OxPolyPhysicalExtent::SurfKeyPolyVecPairVector groups = mesh.surfKeyPolyVecPairVector();
  // Boxes with the same surface key gather in one group. When no group matches, `g` ends equal to
  // the size and a new group is opened there, so "base" followed by three "fins" boxes gives two
  // groups, of 6 and 18 polygons.
  unsigned int g = 0;
  while (g < groups.size() && groups[g].first().value() != surface.value()) ++g;
  if (g == groups.size()) {
    groups.resize(g + 1);
    groups[g].setFirst(surface);
  }
  OxPolyPhysicalExtent::PolygonVector polygons = groups[g].second();
  // Each face lists its corners counterclockwise as seen from outside, so the right-hand rule
  // gives outward normals. For the first face the edges run along +z and then -y, and their cross
  // product is +x. Changing the order within a row would turn that face inside out.
  unsigned int const faces[6][4] = {{r, r + 1, r + 2, r + 3},     {r + 4, r + 5, r + 1, r},
                                    {r + 6, r + 2, r + 1, r + 5}, {r + 3, r + 2, r + 6, r + 7},
                                    {r + 3, r + 7, r + 4, r},     {r + 4, r + 7, r + 6, r + 5}};
  for (auto const& face : faces) {
    OxPolygon polygon;
    polygon.setPointIndices(4, face[0], face[1], face[2], face[3]);
    polygons.pushBack(polygon);
  }
  // The polygons were extended in a local vector, so they go back into the group first and the
  // groups into the mesh after that.
  groups[g].setSecond(polygons);
  mesh.setSurfKeyPolyVecPairVector(groups);
}

// Builds a hull of L x W x H with two side fins and one upright fin, the fins centred at x = -sb.
// `fs` is the full span from one fin tip to the other and has to exceed W, since each side fin is
// (fs - W) / 2 wide.
void OxTestManipulatorBuilder::setFlyingBaseExtent(OxPolyPhysicalExtent& mesh, double L, double W, double H,
                                                   double fl, double fs, double ft, double th, double sb,
                                                   double fh) {
  mesh.setSurfaces(baseAndFins(theFlyingBase, theFlyingFins));
  OxOrientation identity(1.0, 0.0, 0.0, 0.0);
  OxVector body(0.0, 0.0, 0.0);
  addBox(mesh, OxXmlBasicType<std::string>("base"), body, identity, L, W, H);
  // Each side fin starts flush with the hull and ends at half the span. With W = 0.3 and fs = 0.6
  // the centre is at 0.225 and the width 0.15, so the fin covers y from 0.15 to 0.3. The tail
  // hangs down from fh: for fh = 0.05 and th = 0.3 it covers z from -0.25 to 0.05.
  OxVector right(-sb, -(W + fs) / 4.0, fh), left(-sb, (W + fs) / 4.0, fh), tail(-sb, 0.0, fh - th / 2.0);
  addBox(mesh, OxXmlBasicType<std::string>("fins"), right, identity, fl, (fs - W) / 2.0, ft);
  addBox(mesh, OxXmlBasicType<std::string>("fins"), left, identity, fl, (fs - W) / 2.0, ft);
  addBox(mesh, OxXmlBasicType<std::string>("fins"), tail, identity, fl, ft, th);
  // Several boxes joined in one mesh leave hollows between hull and fins, so the mesh must not be
  // treated as its own convex hull.
  mesh.setIsConvex(false);
}

// Variant whose fins are two plates crossing on the hull's long axis, each `fw` wide from edge to
// edge.
void OxTestManipulatorBuilder::setFlyingBaseExtent2(OxPolyPhysicalExtent& mesh, double L, double W, double H,
                                                    double fl, double fw, double ft, double sb) {
  mesh.setSurfaces(baseAndFins(theFlyingBase2, theFlyingFins2));
  OxOrientation identity(1.0, 0.0, 0.0, 0.0);
  OxVector body(0.0, 0.0, 0.0), fins(-sb, 0.0, 0.0);
  addBox(mesh, OxXmlBasicType<std::string>("base"), body, identity, L, W, H);
  // The plates lie along the diagonals of the hull's cross section, so `fw` has to exceed that
  // diagonal for the fins to show. For a 0.3 x 0.3 hull half the diagonal is about 0.212, and fw =
  // 0.55 reaches 0.275, leaving some 0.063 outside each corner.
  OxOrientation up = OxOrientation::xRotation(thePi / 4.0), down = OxOrientation::xRotation(-thePi / 4.0);
  addBox(mesh, OxXmlBasicType<std::string>("fins"), fins, up, fl, fw, ft);
  addBox(mesh, OxXmlBasicType<std::string>("fins"), fins, down, fl, fw, ft);
  mesh.setIsConvex(false);
}

// Both links have mass 1; `j` is their larger second moment and `c` the distance of the centre of
// mass from the link's origin. The meshes don't depend on either value.
OxIndividualManipulator const& OxTestManipulatorBuilder::twoLinkObject(double j, double c) {
  OxSampleParts::startOnBaseMesh(m_manipulator, "articulated-object",
                                 OxCoordinateSystemTransformation::nullObject(), false);

  OxManipulatorLink first;
  first.setLinkKinematics(paul(OxDenavitHartenberg::Rotational, thePi / 2.0, 0.0));
  first.setJointActuator(OxJointActuator::testObject());
  first.setLabel("link1-type");
  // This link's mass lies along z, so the small moment stands in the z place and the offset is on
  // z. The second link lies along y, and there both move to y together.
  first.setMassProperties(massAt(1.0, OxSecondMoment(j, j, 0.00119952, 0, 0, 0), OxVector(0.0, 0.0, c)));
  OxPolyPhysicalExtent mesh1;
  setTestObjectLink1Extent(mesh1);
  first.setShape(mesh1);

  OxManipulatorLink second;
  second.setLinkKinematics(paul(OxDenavitHartenberg::Rotational, -thePi / 2.0, 0.5));
  second.setJointActuator(OxJointActuator::testObject());
  second.setMassProperties(massAt(1.0, OxSecondMoment(j, 0.00119952, j, 0, 0, 0), OxVector(0.0, c, 0.0)));
  OxPolyPhysicalExtent mesh2;
  setTestObjectLink2Extent(mesh2);
  second.setShape(mesh2);

  // The tree is built from a copy: "link1-type" stays on `first`, while the copy that goes into
  // the manipulator is "link-0".
  OxManipulatorLink link0(first);
  link0.setLabel("link-0");
  link0.addChild(second);
  m_manipulator.setChildLinks(alone(link0));
  // The map is derived from the manipulator's links, so it comes after setChildLinks; a later
  // change to the tree would leave it out of date.
  OxManipulatorSelfCollisionLinkMap map;
  map.buildMapFromSystem(m_manipulator);
  m_manipulator.setSelfCollisionLinkMap(map);
  return m_manipulator;
}

// The returned reference is to the builder's own manipulator, so the next sample built with the
// same builder replaces what it refers to.
OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator2() {
  return twoLinkObject(0.04224976, 0.25);
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator9() {
  return twoLinkObject(0.01101226, 0.125);
}

namespace {

/// The finned and sliding bodies: the base shape, then link 1 (prismatic)
/// and, unless `second` is null, link 2 under it.
void finnedBody(OxIndividualManipulator& manipulator, char const* label, OxPolyPhysicalExtent const& base,
                double alpha, OxJointActuator const& actuator1, OxPolyPhysicalExtent const& shape1,
                OxNonNegReal mass, OxManipulatorLink const* second) {
  // Assigning the null object first clears links, shape and settings left by a sample built
  // earlier with the same builder.
  manipulator = OxIndividualManipulator::nullObject();
  manipulator.setLabel(label);
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  manipulator.setShape(base);
  manipulator.setSurfaces(defaultManipulatorSurfaces());

  // The joint slides along z, and in the Paul convention `alpha` then turns the frame about x.
  // With pi/2 the next joint's axis stands at right angles to the slide; with 0 it stays parallel.
  OxDenavitHartenberg dh = paul(OxDenavitHartenberg::Prismatic, alpha, 0.0);
  dh.setDhTheta(OxAngle(0.0));
  OxManipulatorLink first;
  first.setLinkKinematics(dh);
  first.setJointActuator(actuator1);
  first.setLabel("link1-type");
  first.setMassProperties(massAt(mass, OxSecondMoment(2, 2, 2, 0, 0, 0), OxVector(0.0, 0.0, 0.25)));
  first.setShape(shape1);
  OxManipulatorLink link0(first);
  link0.setLabel("link-0");
  // The second link has to be complete and attached before link 0 goes into the manipulator on the
  // next line.
  if (second) link0.addChild(*second);
  manipulator.setChildLinks(alone(link0));
}

OxManipulatorLink secondFinnedLink(OxLinkKinematics const& kinematics, OxJointActuator const& actuator,
                                   OxPolyPhysicalExtent const& shape, OxNonNegReal mass) {
  OxManipulatorLink link;
  link.setLinkKinematics(kinematics);
  link.setJointActuator(actuator);
  link.setShape(shape);
  // The centre of mass sits on y here, while link 1 has it on z, both 0.25 from the link's origin.
  link.setMassProperties(massAt(mass, OxSecondMoment(2, 2, 2, 0, 0, 0), OxVector(0.0, 0.25, 0.0)));
  return link;
}

}  // namespace

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator3() {
  OxPolyPhysicalExtent base;
  setFlyingBaseExtent(base, 2.0, 0.3, 0.3, 0.5, 0.6, 0.08, 0.3, 0.7, 0.05);
  OxJointActuator first, actuator;
  sharedActuator(first, actuator);
  // `actuator` holds the wider range, +-0.2, for this rotational joint; the sliding link 1 gets
  // `first` with +-0.06. Swapping them would change both travels.
  OxManipulatorLink const second = secondFinnedLink(paul(OxDenavitHartenberg::Rotational, 0.0, 0.0), actuator,
                                                    linkBox(theLinkBox3, 0.5, 1.0, 0.12, {thePi / 2.0}), 1.0);
  // Link 1 gets a default mesh with no boxes added, so it brings the sliding joint and its mass,
  // and the visible plate belongs to link 2.
  finnedBody(m_manipulator, "flying-object", base, thePi / 2.0, first, OxPolyPhysicalExtent(), 1.0, &second);
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator4() {
  OxPolyPhysicalExtent base;
  setFlyingBaseExtent2(base, 2.0, 0.3, 0.3, 0.45, 0.55, 0.08, 0.7);
  // Two angles make two crossing plates, 0.4 long, 0.5 wide and 0.12 thick, one upright and one
  // flat.
  OxManipulatorLink const second =
      secondFinnedLink(paul(OxDenavitHartenberg::Rotational, 0.0, 0.0), OxJointActuator::testObject(),
                       linkBox(theLinkBox4, 0.4, 0.5, 0.12, {thePi / 2.0, 0.0}), 1.0);
  finnedBody(m_manipulator, "flying-object", base, thePi / 2.0, OxJointActuator::testObject(),
             OxPolyPhysicalExtent(), 1.0, &second);
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator5() {
  OxPolyPhysicalExtent base;
  OxVector centre(0.0, 0.0, 0.0);
  OxOrientation unrotated;
  // A bar along z, the direction in which link 1 slides because alpha is 0.
  addBox(base, OxXmlBasicType<std::string>("base"), centre, unrotated, 0.5, 0.5, 2.0);
  // The limits keep the slider on the bar: its centre moves to 0.6 at most and its half height is
  // 0.25, so it ends at 0.85, short of the bar's end at 1.0. Null for `second` makes link 1 the
  // last link.
  finnedBody(m_manipulator, "sliding-object", base, 0.0, limited(OxJointActuator::testObject(), -0.6, 0.6),
             linkBox(theLinkBox5, 0.75, 0.75, 0.5, {0.0}), 1.0, nullptr);
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator6() {
  OxPolyPhysicalExtent base;
  setFlyingBaseExtent(base, 2.0, 0.3, 0.3, 0.5, 0.5, 0.5, 0.3, 0.7, 0.05);
  OxJointActuator first, actuator;
  sharedActuator(first, actuator);
  OxScrewTypeLink screw;
  screw.setPitch(5.0);
  // A quarter turn about y brings the z axis into line with x, ahead of the screw motion itself.
  screw.setPrecursor(
      OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0), OxOrientation::yRotation(thePi / 2.0)));
  // The mass a default non-negative real holds, whatever the mass
  // properties then make of it.
  OxManipulatorLink const second =
      secondFinnedLink(screw, actuator, linkBox(theLinkBox6, 0.65, 0.65, 0.2, {0.0}), OxNonNegReal());
  finnedBody(m_manipulator, "flying-object", base, thePi / 2.0, first, OxPolyPhysicalExtent(), OxNonNegReal(),
             &second);
  return m_manipulator;
}

// Two branches of ten links and one extra link hang from a free base, giving labels 1 to 21. The
// base isn't set up by startOnBaseMesh here; it borrows mass and shape from pattern 1.
OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator7() {
  m_manipulator = OxIndividualManipulator::nullObject();
  m_manipulator.setLabel("manipulator");
  m_manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  m_manipulator.setSurfaces(defaultManipulatorSurfaces());
  SurfaceMap const metal = surfaces("metal", OxSampleParts::theMetal);
  OxManipulatorLink p[6];
  OxSampleParts::linkPatterns(p, OxJointActuator::testObject(), &metal);

  // One branch of ten links, labelled from `first` on, assembled from its
  // tips.
  auto branch = [&p](unsigned int first) {
    // Labels count up from a tip towards the root: l1 gets `first` and l10, the link returned,
    // gets `first` + 9. So branch(1) uses 1 to 10 and branch(11) uses 11 to 20, and the ranges
    // must not overlap.
    OxManipulatorLink l1 = relabelled(p[5], first);
    OxManipulatorLink l2 = relabelled(p[1], first + 1);
    l2.addChild(l1);
    OxManipulatorLink l3 = relabelled(p[0], first + 2);
    l3.addChild(l2);
    OxManipulatorLink l4 = relabelled(p[3], first + 3);
    l4.addChild(l3);
    OxManipulatorLink l5 = relabelled(p[0], first + 4);
    OxManipulatorLink l6 = relabelled(p[1], first + 5);
    l6.addChild(l5);
    OxManipulatorLink l7 = relabelled(p[0], first + 6);
    l7.addChild(l6);
    OxManipulatorLink l8 = relabelled(p[4], first + 7);
    l8.addChild(l7);
    // l9 is the fork. One arm runs l4, l3, l2, l1 and the other l8, l7, l6, l5; only the first
    // ends in the tip pattern p[5].
    OxManipulatorLink l9 = relabelled(p[2], first + 8);
    l9.addChild(l4);
    l9.addChild(l8);
    OxManipulatorLink l10 = relabelled(p[0], first + 9);
    l10.addChild(l9);
    return l10;
  };
  m_manipulator.setMassProperties(p[1].massProperties());
  m_manipulator.setShapeContainer(p[1].shapeContainer());
  m_manipulator.addChild(branch(1));

  // The second branch hangs one link further out than the first, below link 21.
  OxManipulatorLink link21 = relabelled(p[1], 21);
  link21.addChild(branch(11));
  // Link 21 keeps the mass and shape of pattern 1 but gets new kinematics: its precursor tilts the
  // frame a quarter turn about x before the Denavit-Hartenberg step applies, which sets its branch
  // apart from the first.
  OxDenavitHartenberg dh;
  dh.setJointType(OxDenavitHartenberg::Rotational);
  dh.setDhType(OxDenavitHartenberg::GeneralPaul);
  dh.setDhAlpha(OxAngle(-thePi / 2.0));
  dh.setDhD(0.5);
  dh.setDhA(0.0);
  OxCoordinateSystemTransformation precursor;
  precursor.setOrientation(OxOrientation::xRotation(thePi / 2.0));
  dh.setPrecursor(precursor);
  link21.setLinkKinematics(dh);
  m_manipulator.addChild(link21);
  // Fitted after both branches are attached, so the sphere takes in the whole tree.
  m_manipulator.fitAbsoluteBoundingSphere();
  m_manipulator.setIsFixedBase(false);
  return m_manipulator;
}

// An unbranched chain of 13 links, labelled 0 at the base to 12 at the tip.
OxIndividualManipulator const& OxTestManipulatorBuilder::highDofSerialManipulator() {
  OxSampleParts::startOnBaseMesh(m_manipulator, "manipulator", OxCoordinateSystemTransformation::testObject(),
                                 false);
  OxManipulatorLink p[6];
  OxSampleParts::linkPatterns(p, limitedActuator(), nullptr);
  OxManipulatorLink chain = relabelled(p[5], 12);
  // Each pass puts two links in front of the chain: n = 12 adds 11 and 10, and n = 2 adds 1 and 0.
  // `n` is unsigned, but it stops at 0 and never wraps, because the loop ends below 2.
  for (unsigned int n = 12; n >= 2; n -= 2) {
    OxManipulatorLink odd = relabelled(p[1], n - 1);
    odd.addChild(chain);
    chain = relabelled(p[0], n - 2);
    chain.addChild(odd);
  }
  return finishWithCapsules(m_manipulator, chain);
}

// Six links: 0, 1 and 2 in a row, then link 3 with links 4 and 5 as its two children. It is put
// together from the tips back to link 0, so each link has its children before it is attached
// itself.
OxIndividualManipulator const& OxTestManipulatorBuilder::simpleBifurcatingManipulator() {
  OxSampleParts::startOnBaseMesh(m_manipulator, "manipulator", OxCoordinateSystemTransformation::testObject(),
                                 false);
  OxManipulatorLink p[6];
  OxSampleParts::linkPatterns(p, limitedActuator(), nullptr);
  OxManipulatorLink link3 = relabelled(p[2], 3);
  link3.addChild(relabelled(p[3], 4));
  link3.addChild(relabelled(p[4], 5));
  OxManipulatorLink link2 = relabelled(p[0], 2);
  link2.addChild(link3);
  OxManipulatorLink link1 = relabelled(p[1], 1);
  link1.addChild(link2);
  OxManipulatorLink link0 = relabelled(p[0], 0);
  link0.addChild(link1);
  return finishWithCapsules(m_manipulator, link0);
}
