// The planar walking robot and the quadrilateral-joint samples.

#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCylinder.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

double const thePi = 3.14159265358979323846;

// One row of the table below, filled by position, so a field that is moved or inserted here needs
// the same change in each row.
struct WalkingLink {
  char const* label;
  unsigned int jointType;
  double alpha, d, a, theta;
  double limit;       // the limits are -limit and +limit
  // Also the switch between the two kinds of link: at 0, walkingLink() gives the link neither
  // shape nor mass and does not read the mass fields that follow.
  double capsuleEnd;  // x of the capsule's end point 1; 0 for no shape
  // The moments jxx, jyy and jzz are entered with the centre of mass at the origin; comX then
  // shifts the body along x.
  double mass, jxx, jyy, jzz, comX;
};

// planar5LinkWalkingRobot() joins the links by row number, so the order of the rows is part of the
// robot's structure. The left leg repeats the right one with the sign of d reversed, which puts
// the legs on opposite sides. Each shin has a = 0.3918, the length of the thigh's capsule, so the
// two must change together.
WalkingLink const theWalkingLinks[7] = {
    {"constraint0", 1, thePi / 2, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0},
    {"constraint1", 1, thePi / 2, 0, 0, thePi / 2, 10, 0, 0, 0, 0, 0, 0},
    {"torso", 0, thePi / 2, 0, 0.8, 0, 2 * thePi, -0.8, 50, 0.001, 1.5, 1.5, -0.2868},
    {"rightThigh", 0, thePi, 0.1, 0, 0, 2 * thePi, 0.3918, 5.676, 0.001, 0.09592, 0.09592, 0.1898},
    {"rightShin", 0, 0, 0.1, 0.3918, 0, 2 * thePi, 0.381, 6.8952, 0.001, 0.1535, 0.1535, 0.2384},
    {"leftThigh", 0, thePi, -0.1, 0, 0, 2 * thePi, 0.3918, 5.676, 0.001, 0.09592, 0.09592, 0.1898},
    {"leftShin", 0, 0, -0.1, 0.3918, 0, 2 * thePi, 0.381, 6.8952, 0.001, 0.1535, 0.1535, 0.2384},
};

// Turns one row into a link without children; the caller joins the links. The label is set early
// because the joint limits are filed under link.label().
OxManipulatorLink walkingLink(WalkingLink const& w, OxJointActuator const& actuator) {
  OxDenavitHartenberg dh;
  dh.setJointType(w.jointType);
  dh.setDhType(OxDenavitHartenberg::Craig);
  dh.setDhAlpha(OxAngle(w.alpha));
  dh.setDhD(w.d);
  dh.setDhA(w.a);
  dh.setDhTheta(OxAngle(w.theta));
  OxManipulatorLink link;
  link.setLabel(w.label);
  link.setLinkKinematics(dh);
  link.setJointActuator(actuator);
  // The flag picks the bound: true goes with the lower limit, false with the upper. A row with
  // limit 10 allows -10 to 10.
  link.setJointLimit(link.label(), true, -w.limit);
  link.setJointLimit(link.label(), false, w.limit);
  OxRigidBodyMassProperties mass;
  // An exact comparison works because the value is a literal 0 from the table and not a computed
  // result.
  if (w.capsuleEnd == 0.0) {
    // The constraint links stay massless: no repair.
    mass.set(OxNonNegReal(0.0), OxVector(), OxSecondMoment(), false);
  } else {
    mass.set(w.mass, OxVector(0.0, 0.0, 0.0), OxSecondMoment(w.jxx, w.jyy, w.jzz, 0, 0, 0), true);
    // The shift must follow set(), which places the mass at the origin. The torso's centre of mass
    // ends up at x = -0.2868, inside its capsule from 0 to -0.8.
    mass.transformBy(OxVector::xVector(w.comX));
    OxCapsule capsule;
    capsule.setRadius(0.05);
    capsule.setLineSegment(OxLineSegment(OxVector(0.0, 0.0, 0.0), OxVector(w.capsuleEnd, 0.0, 0.0)));
    link.setShape(capsule);
  }
  link.setMassProperties(mass);
  return link;
}

OxCylinder cylinder(double radius, OxVector const& end0, OxVector const& end1) {
  return OxCylinder(OxLineSegment(end0, end1), radius);
}

// The bound type is chosen by the template argument alone. Each object is tied to "link0", the
// label that quadrilateralSample() gives its link, so the two strings must stay equal.
template <class Bound>
void addBound(OxGeneralBoundObjectVector& objects, OxCylinder const& shape) {
  Bound object;
  object.setShape(shape);
  object.setlinkIdentifier("link0");
  objects.pushBack(object);
}

}  // namespace

OxIndividualManipulator const& OxTestManipulatorBuilder::planar5LinkWalkingRobot() {
  m_manipulator = OxIndividualManipulator::nullObject();
  m_manipulator.setLabel("walkingRobot");
  m_manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::testObject());
  OxJointActuator const actuator;
  OxManipulatorLink links[7];
  for (unsigned int i = 0; i < 7; ++i) links[i] = walkingLink(theWalkingLinks[i], actuator);
  // Joined from the shins upwards, so a link already has its children when it goes into its
  // parent. Were a parent to keep a copy, a link attached to the original afterwards would be
  // missing from the robot. The result is constraint0, constraint1, torso, and from there two
  // branches of thigh and shin.
  links[3].addChild(links[4]);
  links[5].addChild(links[6]);
  links[2].addChild(links[3]);
  links[2].addChild(links[5]);
  links[1].addChild(links[2]);
  links[0].addChild(links[1]);
  OxManipulatorLink::LinkVector children;
  children.pushBack(links[0]);
  m_manipulator.setChildLinks(children);
  // A map of the seven links, pairing none: the null manipulator's would
  // leave the collision queries indices outside it.
  m_manipulator.buildSelfCollisionLinkMap();
  return m_manipulator;
}

// Builds both quadrilateral samples; `pivoted` selects the shapes, joint limits, bound objects and
// joint as one matching set, so a new variant has to settle all of them.
OxIndividualManipulator const& OxTestManipulatorBuilder::quadrilateralSample(bool pivoted) {
  // Built over a clean manipulator, like every other sample: building over
  // an earlier sample stacked a second "link0" into its chain.
  m_manipulator = OxIndividualManipulator::nullObject();
  OxVector const origin(0.0, 0.0, 0.0);
  if (pivoted)
    m_manipulator.setShape(cylinder(0.5, OxVector(0.1, 0.5, 0.0), OxVector(-0.2, 0.5, 0.0)));
  else
    m_manipulator.setShape(cylinder(0.5, origin, OxVector(-1.0, 0.0, 0.0)));
  m_manipulator.setLabel("base-link");

  OxManipulatorLink link;
  link.setShape(cylinder(pivoted ? 0.1 : 0.3, origin, OxVector(2.0, 0.0, 0.0)));
  link.setLabel("link0");
  link.setJointActuator(OxJointActuator::testObject());
  // The fixed variant moves between -0.5 and 0.3, the pivoted one between 0 and 0.5.
  link.setJointLimit(link.label(), true, pivoted ? 0.0 : -0.5);
  link.setJointLimit(link.label(), false, pivoted ? 0.5 : 0.3);

  OxGeneralBoundObjectVector objects;
  if (pivoted) {
    addBound<OxQuadrilateralPivotedSliderJointCObject>(objects,
                                                       cylinder(0.1, origin, OxVector(0.75, 0.0, 0.0)));
    addBound<OxQuadrilateralPivotedSliderJointBObject>(objects,
                                                       cylinder(0.05, origin, OxVector(-0.75, 0.0, 0.0)));
  } else {
    addBound<OxQuadrilateralFixedSliderJointCBObject>(objects,
                                                      cylinder(0.1, origin, OxVector(-1.0, 0.0, 0.0)));
    addBound<OxQuadrilateralFixedSliderJointOAObject>(objects,
                                                      cylinder(0.2, origin, OxVector(-1.5, 0.0, 0.0)));
  }

  OxQuadrilateralTypeLink joint =
      pivoted ? OxQuadrilateralTypeLink::testObject2() : OxQuadrilateralTypeLink::testObject();
  // The pivoted joint starts from testObject2() and has four lengths replaced; the fixed one is
  // used just as testObject() gives it. D1 and D2 add up to 1.0, the same as the nominal length.
  if (pivoted) {
    joint.setD1Length(0.5);
    joint.setD2Length(0.5);
    joint.setOppositeLength(1.0);
    joint.setNominalLength(1.0);
  }
  link.setLinkKinematics(joint);
  // The link is complete, kinematics included, before it joins the chain. The bound objects are
  // set after it, when the "link0" they refer to is present.
  m_manipulator.addLinkToEndOfChain(link);
  m_manipulator.setGeneralBoundObjects(objects);
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulatorWithQuadrilateralJoint() {
  return quadrilateralSample(false);
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulatorWithQuadrilateralJoint2() {
  return quadrilateralSample(true);
}
