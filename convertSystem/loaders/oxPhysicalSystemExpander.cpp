/*
 * Turns a mesh into a complete, viewable document through a chain of conversions: mesh to
 * manipulator, manipulator to stated system, stated system to document with camera and light. The
 * convertExtentTo... and convertIndividualManipulatorTo... shortcuts build the intermediate object
 * locally and hand it to the next step. Manipulators come in through a copying or a moving
 * overload, and both meet in completeStatedSystem, which adds environment and contact forces and
 * gives the system away. The expander has no state of its own, so what a step produces depends on
 * its arguments, the constants here and any override.
 */
#include "convertSystem/loaders/oxPhysicalSystemExpander.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>

#include "convertSystem/oxConvertTokens.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"
#include "xml/oxSelfTestRoundTrip.h"

// Multiplied by the volume of the bounding capsule, not of the mesh: a capsule of 0.002 cubic
// metres gives a base of 1.5 kg.
double const OxPhysicalSystemExpander::m_theBaseDensity = 750.0;
double const OxPhysicalSystemExpander::m_theLinkDensity = 750.000001;

namespace {

/// The eye lies on +z of the bounding sphere's centre.
OxVector const theViewDirection(0.0, 0.0, 1.0);
// Sets the camera distance as well as the lens: the factor 1 / 0.5 = 2 times the diameter 2r puts
// the eye 4r from the centre, so changing this value moves the eye too.
double const theFieldOfView = 0.5;
/// Keeps the eye-distance division finite for a zero field of view.
double const theSmallestFieldOfView = 1e-300;

}  // namespace

OxPhysicalSystemExpander::OxPhysicalSystemExpander() = default;

OxPhysicalSystemExpander::OxPhysicalSystemExpander(OxPhysicalSystemExpander const& other)
    : OxXmlCompoundType(other) {}

OxPhysicalSystemExpander::~OxPhysicalSystemExpander() = default;

OxPhysicalSystemExpander& OxPhysicalSystemExpander::operator=(OxPhysicalSystemExpander const& other) {
  if (this != &other) OxXmlCompoundType::operator=(other);
  return *this;
}

OxXmlObject* OxPhysicalSystemExpander::clone() const { return new OxPhysicalSystemExpander(*this); }

OxXmlObject* OxPhysicalSystemExpander::newObject() const { return new OxPhysicalSystemExpander(); }

// The type test comes before the cast, which is only valid for an object of this type. Null and an
// object of another dynamic type, a derived expander included, compare unequal to a plain
// expander.
bool OxPhysicalSystemExpander::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPhysicalSystemExpander const*>(other);
}

bool OxPhysicalSystemExpander::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxPhysicalSystemExpander.xml", classToken());
}

bool OxPhysicalSystemExpander::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxPhysicalSystemExpander::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxPhysicalSystemExpander::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxPhysicalSystemExpander::registerComponents() {}

// The mesh is treated as if it filled its bounding capsule, so a thin or hollow mesh gets the mass
// and inertia of the solid capsule around it. Both the base and the link conversions take their
// mass from here and differ only in the density they pass.
OxRigidBodyMassProperties OxPhysicalSystemExpander::capsuleMassProperties(OxBasePhysicalExtent const& extent,
                                                                          double density) {
  OxCapsule const* capsule = extent.capsuleBoundingVolume();
  // Without a bounding capsule a default one is used at density 0, so callers still receive a mass
  // properties object and need no special case.
  if (capsule == nullptr) return OxRigidBodyMassProperties::uniformSolidCapsule(0.0, OxCapsule());
  OxRigidBodyMassProperties mass =
      OxRigidBodyMassProperties::uniformSolidCapsule(capsule->volume() * density, *capsule);
  // Far from the origin the shift onto the capsule can round the second
  // moment out of positive definiteness; repaired here as a read would
  // repair it, the link writes a document that reads back the same.
  mass.makeValid();
  return mass;
}

OxToken OxPhysicalSystemExpander::token() const { return classToken(); }

OxToken const& OxPhysicalSystemExpander::classToken() { return OxConvert::OxPhysicalSystemExpanderToken; }

bool OxPhysicalSystemExpander::operator==(OxPhysicalSystemExpander const& other) const {
  return OxXmlCompoundType::operator==(other);
}

// Sets label, placement, mass and shape, and leaves everything else in the manipulator as the
// caller passed it. The moving variant below repeats these settings, so a change to one belongs in
// the other as well.
bool OxPhysicalSystemExpander::convertExtentToIndividualManipulator(
    OxBasePhysicalExtent const& extent, OxIndividualManipulator& manipulator) const {
  manipulator.setLabel("base");
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  manipulator.setMassProperties(capsuleMassProperties(extent, m_theBaseDensity));
  manipulator.setShape(extent);
  return true;
}

// The pointer must not be null, since it is dereferenced for the mass before anything else looks
// at it.
bool OxPhysicalSystemExpander::moveExtentIntoIndividualManipulator(
    std::unique_ptr<OxBasePhysicalExtent> extent, OxIndividualManipulator& manipulator) const {
  manipulator.setLabel("base");
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  // The mass has to be worked out before the release below; after that the unique_ptr is empty and
  // *extent would dereference null.
  manipulator.setMassProperties(capsuleMassProperties(*extent, m_theBaseDensity));
  OxShapeContainer shapes;
  // Ownership goes from the unique_ptr to the container, which is then moved into the manipulator,
  // so the mesh is not duplicated on the way.
  shapes.setAndDeleteTopElementPointer(extent.release());
  manipulator.setShapeContainer(std::move(shapes));
  return true;
}

// No placement is set here, unlike for the base: the link keeps whatever else the caller has put
// in it.
bool OxPhysicalSystemExpander::convertExtentToManipulatorLink(OxBasePhysicalExtent const& extent,
                                                              OxManipulatorLink& link) const {
  link.setLabel("link");
  link.setMassProperties(capsuleMassProperties(extent, m_theLinkDensity));
  link.setShape(extent);
  return true;
}

// Both calls are virtual, so an override of either the mesh step or the manipulator step takes
// effect here. The local manipulator is an lvalue, which selects the copying overload for the
// second step.
bool OxPhysicalSystemExpander::convertExtentToStatedSystem(OxBasePhysicalExtent const& extent,
                                                           OxStatedSystem& stated) const {
  OxIndividualManipulator manipulator;
  convertExtentToIndividualManipulator(extent, manipulator);
  return convertIndividualManipulatorToStatedSystem(manipulator, stated);
}

bool OxPhysicalSystemExpander::convertIndividualManipulatorToStatedSystem(
    OxIndividualManipulator const& manipulator, OxStatedSystem& stated) const {
  // Held by a raw pointer only until completeStatedSystem hands it to the stated system; it must
  // not be deleted here.
  OxManipulatorSystem* system = new OxManipulatorSystem();
  system->setFromIndividualManipulator(manipulator);
  completeStatedSystem(system, stated);
  return true;
}

// Not virtual itself, so it first asks whether a derived class might have replaced the copying
// form. If so it calls that form through std::as_const and the caller's manipulator is not moved
// from; otherwise the manipulator is given up to the new system.
bool OxPhysicalSystemExpander::convertIndividualManipulatorToStatedSystem(
    OxIndividualManipulator&& manipulator, OxStatedSystem& stated) const {
  if (!isExactlyThisExpander())
    return convertIndividualManipulatorToStatedSystem(std::as_const(manipulator), stated);
  OxManipulatorSystem* system = new OxManipulatorSystem();
  system->setFromIndividualManipulator(std::move(manipulator));
  completeStatedSystem(system, stated);
  return true;
}

// Shared by the copying and moving overloads so that both yield the same environment and contact
// model. The system must come from new and already hold its manipulator, because the state is made
// to fit it at the end.
void OxPhysicalSystemExpander::completeStatedSystem(OxManipulatorSystem* system, OxStatedSystem& stated) {
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0.0, 9.8, 0.0));
  system->setEnvironment(environment);

  // The contact model is built from the inside out: friction into the contact processor, that into
  // the container, that into the collision force, and that into the interactions vector. Each part
  // is finished before it is passed on, so the result does not depend on whether a setter copies.
  OxDissipativeForceProcessor friction;
  friction.setUseStaticFriction(true);
  friction.setUseViscousFriction(true);
  friction.setUseKineticFriction(true);
  // The coefficients come from the lookup tool's sample table and do not depend on the mesh.
  friction.setFrictionCoefficientLUT(OxFrictionCoefficientLookupTool::testObject());
  OxMassSpringCollisionForceProcessor contact;
  contact.setDissipativeForceProcessor(friction);
  contact.setUseFriction(true);
  OxCollisionForceContainer container;
  container.setTopElement(contact);
  OxLinkCollisionForce collisionForce;
  collisionForce.setCollisionForceContainer(container);
  OxLinkInteractionsVector interactions;
  interactions.pushBack(collisionForce);
  system->setLinkInteractionsVector(interactions);

  // Ownership passes to the stated system here, so the raw pointer is not used afterwards. The
  // state is added last because it has to match the system that has just been installed.
  stated.setAndDeleteSystemPointer(system);
  stated.addCompatibleState();
}

bool OxPhysicalSystemExpander::convertIndividualManipulatorToVisualizableStatedSystem(
    OxIndividualManipulator const& manipulator, OxVisualizableStatedSystem& document) const {
  OxStatedSystem stated;
  convertIndividualManipulatorToStatedSystem(manipulator, stated);
  return convertStatedSystemToVisualizableStatedSystem(stated, document);
}

bool OxPhysicalSystemExpander::convertIndividualManipulatorToVisualizableStatedSystem(
    OxIndividualManipulator&& manipulator, OxVisualizableStatedSystem& document) const {
  // The test is repeated here although the inner moving call makes it too: without it, an override
  // of the virtual manipulator-to-document step would be bypassed.
  if (!isExactlyThisExpander())
    return convertIndividualManipulatorToVisualizableStatedSystem(std::as_const(manipulator), document);
  OxStatedSystem stated;
  convertIndividualManipulatorToStatedSystem(std::move(manipulator), stated);
  return convertStatedSystemToVisualizableStatedSystem(stated, document);
}

// Compares the dynamic type, so a derived expander counts as different even if it overrides
// nothing; it then merely takes the copying path.
bool OxPhysicalSystemExpander::isExactlyThisExpander() const {
  return typeid(*this) == typeid(OxPhysicalSystemExpander);
}

bool OxPhysicalSystemExpander::convertExtentToVisualizableStatedSystem(
    OxBasePhysicalExtent const& extent, OxVisualizableStatedSystem& document) const {
  OxStatedSystem stated;
  convertExtentToStatedSystem(extent, stated);
  return convertStatedSystemToVisualizableStatedSystem(stated, document);
}

// The last step of every route to a document. The camera is fitted to the sphere around the whole
// system: with centre (1, 2, 3) and radius 0.5 the distance is 0.5 * 2 * 2 = 2, so the eye sits at
// (1, 2, 5) and looks at (1, 2, 3). A radius of 0 puts the eye on the centre itself.
bool OxPhysicalSystemExpander::convertStatedSystemToVisualizableStatedSystem(
    OxStatedSystem const& stated, OxVisualizableStatedSystem& document) const {
  document.setStatedSystem(stated);
  OxSphere const sphere = stated.absoluteBoundingSphere();
  OxVisualizationParameters parameters;
  OxPovParameters pov;
  double const distanceFactor = 1.0 / std::max(theFieldOfView, theSmallestFieldOfView);
  pov.setEyepoint(sphere.center() + theViewDirection * (sphere.radius() * 2.0 * distanceFactor));
  pov.setCenterOfInterest(sphere.center());
  pov.setFieldOfView(theFieldOfView);
  parameters.setPovParameters(pov);
  parameters.setLightParameters(OxLightParameters::testObject());
  document.setVisualizationParameters(parameters);
  return true;
}
