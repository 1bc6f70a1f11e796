/*
 * Implements one link of a manipulator tree: its joint, mass, shapes and the child links it holds
 * by value. Because children live inside their parent's vector, copying, moving or growing that
 * vector changes addresses, so those operations end by setting parent pointers again and
 * rebuilding the lists that point into the shapes. A link shows either its own shapes or those of
 * another link, found through resolvedShapeLink(). Sharing is set up in order: mapLinks() numbers
 * the links and collects labels, useReferencesWherePossible() replaces equal shapes by a label,
 * and setLinkReferences() turns labels into pointers. Setters for mass or kinematics also refresh
 * the mass properties kept in the DH frame.
 */
#include "manipulator/model/oxManipulatorLink.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematics.h"
#include "manipulator/model/oxSelfTestChecks.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Returned by lookupCollisionAvoidanceMetric() when the link has no shape or its surface
// properties give no value.
double const OxManipulatorLink::m_theDefaultCollisionAvoidanceMetric = 1.0;

namespace {

/// Depth of the link being read in the tree being read on this thread.
thread_local unsigned int t_readDepth = 0;

// Lets physicalExtent() return a reference even when there is no shape to take one from. The
// static is built on first use and lives until the program ends, so the reference stays valid.
OxBasePhysicalExtent const& dummyPhysicalExtent() {
  static OxPolyPhysicalExtent const theEmptyExtent;
  return theEmptyExtent;
}

}  // namespace

// A new link is its own shape source, which is how resolvedShapeLink() recognises the end of a
// reference chain. The DH-frame mass is copied from m_massProperties, so the class has to declare
// that member first.
OxManipulatorLink::OxManipulatorLink()
    : m_massProperties(OxRigidBodyMassProperties::nullObject()),
      m_massPropertiesInDHFrame(m_massProperties),
      m_shapeSource(this) {
  m_jointActuator.setManipulatorLink(this);
}

// Copies the whole subtree. Pointers into the other link's shapes are not taken over but rebuilt
// by mapShapes(), and the copy starts as its own shape source. If it refers to another link's
// shapes, only the label comes along, and setLinkReferences() must run on the new tree to find
// that link again.
OxManipulatorLink::OxManipulatorLink(OxManipulatorLink const& other)
    : OxXmlCompoundType(other),
      m_label(other.m_label),
      m_linkKinematicsContainer(other.m_linkKinematicsContainer),
      m_childLinks(other.m_childLinks),
      m_shapeContainer(other.m_shapeContainer),
      m_jointActuator(other.m_jointActuator),
      m_massProperties(other.m_massProperties),
      m_springProperties(other.m_springProperties),
      m_damperProperties(other.m_damperProperties),
      m_linkReferenceDescription(other.m_linkReferenceDescription),
      m_isDeformable(other.m_isDeformable),
      m_deformedShapeIndexVec(other.m_deformedShapeIndexVec),
      m_parentLink(other.m_parentLink),
      m_linkIndex(other.m_linkIndex),
      m_massPropertiesInDHFrame(other.m_massPropertiesInDHFrame),
      m_numShapes(other.m_numShapes),
      m_shapeSource(this) {
  adoptChildren();
  mapShapes();
  m_jointActuator.setManipulatorLink(this);
}

// Only the shapes and the child links are really moved; the remaining members are copied. The
// child links are left out of the initialiser list because takeChildLinksFrom() swaps them over in
// the body, once this link is otherwise complete.
OxManipulatorLink::OxManipulatorLink(OxManipulatorLink&& other)
    : OxXmlCompoundType(other),
      m_label(other.m_label),
      m_linkKinematicsContainer(other.m_linkKinematicsContainer),
      m_shapeContainer(std::move(other.m_shapeContainer)),
      m_jointActuator(other.m_jointActuator),
      m_massProperties(other.m_massProperties),
      m_springProperties(other.m_springProperties),
      m_damperProperties(other.m_damperProperties),
      m_linkReferenceDescription(other.m_linkReferenceDescription),
      m_isDeformable(other.m_isDeformable),
      m_deformedShapeIndexVec(other.m_deformedShapeIndexVec),
      m_parentLink(other.m_parentLink),
      m_linkIndex(other.m_linkIndex),
      m_massPropertiesInDHFrame(other.m_massPropertiesInDHFrame),
      m_numShapes(other.m_numShapes),
      m_shapeSource(this) {
  // The query data of `other` was made from the shapes it no longer holds.
  other.m_queryData.reset();
  // Both links rebuild their lists: the source so that it keeps no pointers to shapes that went
  // away, this one so that indices and back pointers name the new owner.
  other.mapShapes();
  mapShapes();
  m_jointActuator.setManipulatorLink(this);
  takeChildLinksFrom(other);
}

OxManipulatorLink& OxManipulatorLink::operator=(OxManipulatorLink&& other) {
  if (&other == this) return *this;
  // Lifting the shapes out first means that the member-wise copy below meets a container already
  // emptied by the move, and so does not duplicate them. They go into this link afterwards,
  // followed by mapShapes().
  OxShapeContainer shapes(std::move(other.m_shapeContainer));
  other.m_queryData.reset();
  other.mapShapes();
  copyAllButChildLinksFrom(other);
  m_shapeContainer = std::move(shapes);
  mapShapes();
  // Comes last because it destroys this link's former children, and the source may be one of them
  // or lie below one.
  takeChildLinksFrom(other);
  return *this;
}

OxManipulatorLink::~OxManipulatorLink() = default;

// Takes over the children without copying a subtree. The source's vector is emptied into a local
// first, and the final swap leaves this link's former children in that local. They die only when
// the function returns, after the last read of the source.
void OxManipulatorLink::takeChildLinksFrom(OxManipulatorLink& other) {
  std::vector<OxManipulatorLink> taken;
  taken.swap(other.m_childLinks.vectorContainer());
  // The vector's flags as a copy's.
  static_cast<OxXmlObject&>(m_childLinks) = other.m_childLinks;
  m_childLinks.vectorContainer().swap(taken);
  // Swapping vectors keeps the elements at their addresses, so parent pointers below the first
  // level still hold. Only the direct children have a new parent, which adoptChildren() sets.
  resetTakenOverChildren();
  adoptChildren();
}

// Brings taken-over links to the state of fresh copies at every depth: own shapes as source, no
// manipulator, no query data and newly built shape lists. Otherwise they would keep pointers into
// the tree they came from.
void OxManipulatorLink::resetTakenOverChildren() {
  for (OxManipulatorLink& child : m_childLinks.vectorContainer()) {
    child.m_shapeSource = &child;
    child.m_manipulator = nullptr;
    child.m_queryData.reset();
    child.mapShapes();
    child.resetTakenOverChildren();
  }
}

// Copies values only. Child links, parent pointer, shape source, manipulator and shape lists are
// left to the caller, since each depends on where this link sits. A new member of the class has to
// be added here as well as to both constructors and operator==.
void OxManipulatorLink::copyMembersFrom(OxManipulatorLink const& other) {
  OxXmlCompoundType::operator=(other);
  m_label.value() = other.m_label.value();
  m_linkKinematicsContainer = other.m_linkKinematicsContainer;
  m_shapeContainer = other.m_shapeContainer;
  m_jointActuator = other.m_jointActuator;
  // Binds the actuator to this link again, whatever link the assigned one was bound to.
  m_jointActuator.setManipulatorLink(this);
  m_massProperties = other.m_massProperties;
  m_springProperties = other.m_springProperties;
  m_damperProperties = other.m_damperProperties;
  m_linkReferenceDescription = other.m_linkReferenceDescription;
  m_isDeformable.value() = other.m_isDeformable.value();
  m_deformedShapeIndexVec = other.m_deformedShapeIndexVec;
  m_linkIndex = other.m_linkIndex;
  m_massPropertiesInDHFrame = other.m_massPropertiesInDHFrame;
  // Copied explicitly because mapShapes() returns before it counts when the link refers to another
  // link's shapes.
  m_numShapes = other.m_numShapes;
}

void OxManipulatorLink::copyAllButChildLinksFrom(OxManipulatorLink const& other) {
  if (&other == this) {
    m_childLinks.clear();
    return;
  }
  // The parent pointer stays: this link keeps its place in its own tree,
  // and the manipulator's mapping does not set parents again.
  copyMembersFrom(other);
  // The source's shape pointer may lead into another tree, so this link falls back to itself until
  // setLinkReferences() resolves the label again.
  m_shapeSource = this;
  mapShapes();
}

namespace {

/// Whether `children` is the child vector of one of `links` or of a link
/// below them (so also whether a link lies there: its own child vector does).
bool holdsChildVector(OxManipulatorLink::LinkVector const& links,
                      OxManipulatorLink::LinkVector const* children) {
  // Compares addresses, not contents: two equal but separate vectors do not match. The search goes
  // depth first and stops at the first hit.
  for (OxManipulatorLink const& child : links.vectorContainer())
    if (&child.childLinks() == children || holdsChildVector(child.childLinks(), children)) return true;
  return false;
}

}  // namespace

OxManipulatorLink& OxManipulatorLink::operator=(OxManipulatorLink const& other) {
  if (&other == this) return *this;
  if (holdsChildVector(m_childLinks, &other.m_childLinks)) {
    // Assigning the children would overwrite `other` while it is read.
    OxManipulatorLink const copy(other);
    // The local copy lies outside this tree, so the second call takes the ordinary path below and
    // the recursion ends there.
    return *this = copy;
  }
  copyAllButChildLinksFrom(other);
  m_childLinks = other.m_childLinks;
  adoptChildren();
  return *this;
}

// Compares what the link holds, not where it sits: link index, parent, manipulator and resolved
// shape source play no part. The shape containers compared are the links' own, while
// numberOfShapes() counts the shapes each link actually shows, including shared ones.
bool OxManipulatorLink::operator==(OxManipulatorLink const& other) const {
  return OxXmlCompoundType::operator==(other) && m_label.value() == other.m_label.value() &&
         m_linkKinematicsContainer == other.m_linkKinematicsContainer && m_childLinks == other.m_childLinks &&
         m_shapeContainer == other.m_shapeContainer && m_jointActuator == other.m_jointActuator &&
         m_massProperties == other.m_massProperties && m_springProperties == other.m_springProperties &&
         m_damperProperties == other.m_damperProperties &&
         m_linkReferenceDescription == other.m_linkReferenceDescription &&
         m_massPropertiesInDHFrame == other.m_massPropertiesInDHFrame &&
         numberOfShapes() == other.numberOfShapes() &&
         m_isDeformable.value() == other.m_isDeformable.value() &&
         m_deformedShapeIndexVec == other.m_deformedShapeIndexVec;
}

OxToken const& OxManipulatorLink::classToken() { return OxManip::OxManipulatorLinkToken; }

OxManipulatorLink OxManipulatorLink::testObject() {
  OxManipulatorLink link;
  link.setLinkKinematicsContainer(OxLinkKinematicsContainer::testObject());
  link.setJointActuator(OxJointActuator::testObject());
  link.setLabel("testLabel1");
  link.setMassProperties(OxRigidBodyMassProperties::testObject());
  link.setShapeContainer(OxShapeContainer::testObject2());
  // The child is copied before the link has children of its own, so the sample tree has exactly
  // two links, labelled testLabel1 and testLabel2.
  OxManipulatorLink child(link);
  child.setLabel("testLabel2");
  LinkVector children;
  children.pushBack(child);
  link.setChildLinks(children);
  link.mapShapes();
  return link;
}

OxXmlObject* OxManipulatorLink::clone() const { return new OxManipulatorLink(*this); }

OxXmlObject* OxManipulatorLink::newObject() const { return new OxManipulatorLink(); }

bool OxManipulatorLink::equality(OxXmlObject const* other) const {
  auto const* link = dynamic_cast<OxManipulatorLink const*>(other);
  return link != nullptr && *this == *link;
}

// Each check is written with "&& ok" at the end, so its calls run even after an earlier failure.
// Later steps rely on the changes made by those calls.
bool OxManipulatorLink::selfTest() const {
  OxManipulatorLink a = testObject();
  bool ok = OxXml::roundTripSelfTest(a, "OxManipulatorLink.xml", classToken());

  // The sample shape keeps its fidelity chain: mesh, capsule, sphere,
  // numbered 0, 1, 2 in the link's proximity database.
  OxShape const* s0 = a.shapeContainer().topElement();
  OxShape const* s1 = s0 ? s0->lowerFidelityRepresentation() : nullptr;
  OxShape const* s2 = s1 ? s1->lowerFidelityRepresentation() : nullptr;
  ok = s0 && s0->proximityDatabaseIndex() == 0 && s0->type() <= 2 && s1 &&
       s1->proximityDatabaseIndex() == 1 && s1->type() == 4 && s2 && s2->proximityDatabaseIndex() == 2 &&
       s2->type() == 3 && ok;
  // Lookup hands out the stored shape, not a copy.
  ok = s0 && a.shapeByIdentifier("testIdentifier1") == s0 && ok;
  ok = a.numShapesInPhysicalRepresentation() == 1 && ok;

  // A union as the shape shows its three spheres.
  a.setShape(OxExtentUnion::testObject());
  unsigned int const n = a.numShapesInPhysicalRepresentation();
  ok = n == 3 && ok;
  for (unsigned int i = 0; i < n; ++i) {
    OxShape const* shape = a.shapeByIndex(i);
    ok = shape && shape->type() == 3 && ok;
  }

  // Properties replaced by label, on the link itself and on its child.
  OxManipulatorLink b;
  // Gives b the label and properties of a, so that b differs from a only in the joint limit set
  // next. Replacing by label does not copy the label, so the child keeps testLabel2 in the second
  // round.
  a.copyLinkProperties(b);
  OxJointActuator actuator = OxJointActuator::testObject();
  actuator.setLowerLimit(-1000);
  b.setJointActuator(actuator);
  ok = a.replaceLinkProperties("testLabel1", b, false) && ok;
  ok = OxXml::withinTolerance(a.jointActuator().lowerLimit(), -1000, 1e-12) && ok;
  actuator.setLowerLimit(-500);
  b.setJointActuator(actuator);
  ok = a.replaceLinkProperties("testLabel2", b, false) && ok;
  ok = a.childLinks().size() > 0 && ok;
  if (a.childLinks().size() > 0)
    ok = OxXml::withinTolerance(a.childLinks()[0].jointActuator().lowerLimit(), -500, 1e-12) && ok;
  // A label that no link of the tree has changes nothing.
  return !a.replaceLinkProperties("noSuchLink", b, false) && ok;
}

bool OxManipulatorLink::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxManipulatorLink::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxManipulatorLink));
  registerComponent(OxManip::OxIdentifierToken, &m_label);
  registerComponent(OxManip::OxLinkKinematicsContainerToken, &m_linkKinematicsContainer);
  registerComponent(OxManip::OxChildLinksToken, &m_childLinks);
  registerComponent(OxGeom::OxShapeContainerToken, &m_shapeContainer);
  registerComponent(OxManip::OxCompositeJointActuatorToken, &m_jointActuator);
  registerComponent(OxManip::OxMassPropertiesToken, &m_massProperties);
  registerComponent(OxManip::OxSpringPropertiesToken, &m_springProperties);
  registerComponent(OxManip::OxDamperPropertiesToken, &m_damperProperties);
  registerComponent(OxManip::OxLinkReferenceDescriptionToken, &m_linkReferenceDescription);
  registerComponent(OxManip::OxIsDeformableToken, &m_isDeformable);
  registerComponent(OxManip::OxDeformedShapeIndexVecToken, &m_deformedShapeIndexVec);
  // These two members are only a way in for older elements: finishRead() moves their contents into
  // m_jointActuator and resets them, so they hold nothing between reads.
  registerComponentReadOnly(OxManip::OxJointActuatorToken, &m_oldJointActuator);
  registerComponentReadOnly(OxManip::OxJointActuatorContainerToken, &m_oldJointActuatorContainer);
}

bool OxManipulatorLink::read(OxXmlReader& reader) {
  if (t_readDepth >= maxTreeReadDepth()) {
    // Every level is read, copied and mapped recursively: a hostile
    // document must not exhaust the stack.
    Ox::Print::instance().write(4, "OxManipulatorLink::read(): links nested deeper than %u on line %d\n",
                                maxTreeReadDepth(), reader.lineCountOfFile());
    if (reader.mode() != 3) reader.nextMatchingEndTag();
    return false;
  }
  // Counts the levels now open on this thread, so with a limit of 3 the depths 0, 1 and 2 are read
  // and a link below them is refused. The counter goes down again before finishRead(), whether or
  // not the read succeeded.
  ++t_readDepth;
  bool const result = OxXmlCompoundType::read(reader);
  --t_readDepth;
  // Runs after a failed read too, so that the shape lists and parent pointers match whatever
  // members the reader did fill.
  finishRead();
  return result;
}

// Restores everything derived from the members that were just read. The DH-frame mass needs both
// mass and kinematics, so it can be computed only after the whole element is in.
void OxManipulatorLink::finishRead() {
  mapShapes();
  adoptChildren();
  updateDHMassProperties();
  // Converted once: a later read of this object must not convert them again.
  // Documents seldom hold either, and a default one converts nothing.
  static OxOldJointActuator const theDefaultOld;
  if (!(m_oldJointActuator == theDefaultOld)) {
    m_jointActuator.setFromOldJointActuator(m_oldJointActuator);
    m_oldJointActuator = OxOldJointActuator();
  }
  // Handled after the single old actuator, so when a document holds both, the one in the container
  // is applied last. An element of another type is dropped without conversion.
  if (OxBaseJointActuator const* held = m_oldJointActuatorContainer.element()) {
    if (!held->equality(&theDefaultOld))
      if (auto const* old = dynamic_cast<OxOldJointActuator const*>(held))
        m_jointActuator.setFromOldJointActuator(*old);
    m_oldJointActuatorContainer = OxJointActuatorContainer();
  }
  m_jointActuator.setManipulatorLink(this);
}

bool OxManipulatorLink::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Sets the parent of the direct children only; deeper links had theirs set when their own parent
// was built. It must follow anything that adds, replaces or relocates children, because parent
// pointers are plain addresses.
void OxManipulatorLink::adoptChildren() {
  for (OxManipulatorLink& child : m_childLinks.vectorContainer()) child.m_parentLink = this;
}

// ---------------------------------------------------------------------------
// Members.

std::string const& OxManipulatorLink::label() const { return m_label.value(); }

void OxManipulatorLink::setLabel(std::string const& label) { m_label.value() = label; }

// Appends to this link and each link below it, so labels that were distinct within the subtree
// stay distinct.
void OxManipulatorLink::appendToAllLabels(std::string const& suffix) {
  setLabel(label() + suffix);
  for (OxManipulatorLink& child : m_childLinks.vectorContainer()) child.appendToAllLabels(suffix);
}

bool OxManipulatorLink::deformable() const { return m_isDeformable.value(); }

void OxManipulatorLink::setDeformable(bool const& deformable) { m_isDeformable.value() = deformable; }

OxLinkKinematicsContainer const& OxManipulatorLink::linkKinematicsContainer() const {
  return m_linkKinematicsContainer;
}

// The DH-frame mass properties depend on the primary frame, so each setter that can change the
// frame recomputes them. The same holds for setLinkKinematics(), setPrimaryFrame() and
// setMassProperties().
void OxManipulatorLink::setLinkKinematicsContainer(OxLinkKinematicsContainer const& container) {
  m_linkKinematicsContainer = container;
  updateDHMassProperties();
}

void OxManipulatorLink::setLinkKinematics(OxLinkKinematics const& kinematics) {
  m_linkKinematicsContainer.setTopElement(kinematics);
  updateDHMassProperties();
}

OxManipulatorLink::LinkVector const& OxManipulatorLink::childLinks() const { return m_childLinks; }

// Handles three cases: links that belong to a link further down are copied first, this link's own
// vector is left alone, and anything else is assigned directly. In each case the parents are set
// afterwards.
bool OxManipulatorLink::setChildLinks(LinkVector const& links) {
  if (holdsChildVector(m_childLinks, &links)) {
    // Assigning would overwrite `links` while it is read.
    LinkVector const copy(links);
    m_childLinks = copy;
  } else if (&links != &m_childLinks) {
    m_childLinks = links;
  }
  adoptChildren();
  return true;
}

void OxManipulatorLink::addChild(OxManipulatorLink const& link) {
  std::vector<OxManipulatorLink>& children = m_childLinks.vectorContainer();
  if (children.size() < children.capacity() || children.empty()) {
    // Nothing moves, so `link` stays whole even when it lies in this tree.
    children.push_back(link);
  } else {
    // `link` may be one of the children: copied before they move.
    OxManipulatorLink copy(link);
    // Called before the push so that spare capacity is certain. The push then relocates nothing,
    // and the existing subtrees are moved once instead of being copied.
    growChildLinks();
    children.push_back(std::move(copy));
  }
  adoptChildren();
}

void OxManipulatorLink::addChild(OxManipulatorLink&& link) {
  // Moving is used only when both objects are exactly of this class. If either is of a derived
  // class the copying overload does the work, and the argument keeps its contents.
  if (typeid(*this) != typeid(OxManipulatorLink) || typeid(link) != typeid(OxManipulatorLink)) {
    addChild(static_cast<OxManipulatorLink const&>(link));
    return;
  }
  std::vector<OxManipulatorLink>& children = m_childLinks.vectorContainer();
  if (children.size() < children.capacity() || children.empty()) {
    children.push_back(std::move(link));
  } else {
    // The argument may be one of the children that growChildLinks() is about to move, so its
    // contents are taken out beforehand.
    OxManipulatorLink taken(std::move(link));
    growChildLinks();
    children.push_back(std::move(taken));
  }
  adoptChildren();
}

void OxManipulatorLink::growChildLinks() {
  // The vector itself would grow by copying whole subtrees, since the links'
  // move may throw (their other members copy).
  std::vector<OxManipulatorLink>& children = m_childLinks.vectorContainer();
  std::vector<OxManipulatorLink> grown;
  // Doubling keeps repeated additions cheap and the extra one covers an empty vector: 3 children
  // give room for 7, none give room for 1.
  grown.reserve(2 * children.size() + 1);
  // Each move constructor sets the parents of the grandchildren to the new address. The children's
  // own parent pointers are left to the caller, which ends with adoptChildren().
  for (OxManipulatorLink& child : children) grown.push_back(std::move(child));
  children.swap(grown);
}

void OxManipulatorLink::clearChildLinks() { m_childLinks.clear(); }

// Follows the first child at each level, ignoring its siblings. Adding C to a chain A, B hangs it
// below B; on a branched tree it lands at the end of the first branch.
void OxManipulatorLink::addLinkToEndOfChain(OxManipulatorLink const& link) {
  if (m_childLinks.size() == 0)
    addChild(link);
  else
    m_childLinks[0].addLinkToEndOfChain(link);
}

// Same path as the copying overload, but walked in a loop, and the link is moved in with its
// subtree.
void OxManipulatorLink::addLinkToEndOfChain(OxManipulatorLink&& link) {
  OxManipulatorLink* end = this;
  while (end->m_childLinks.size() > 0) end = &end->m_childLinks.vectorContainer()[0];
  // The end has no child, so growing its vector moves no link.
  end->m_childLinks.vectorContainer().push_back(std::move(link));
  end->adoptChildren();
}

// Always gives a valid reference. An empty container and a top shape that yields no extent both
// lead to the message and the shared empty mesh.
OxBasePhysicalExtent const& OxManipulatorLink::physicalExtent() const {
  OxShape const* top = shapeContainer().topElement();
  OxBasePhysicalExtent const* extent = top ? top->physicalExtent() : nullptr;
  if (!extent) {
    Ox::Print::instance().write(4, "OxManipulatorLink::physicalExtent()-->empty shape container\n");
    return dummyPhysicalExtent();
  }
  return *extent;
}

// The shapes this link shows, which may belong to another link. Use memberShapeContainer() for the
// link's own container, which useReferencesWherePossible() leaves empty on a link that shares.
OxShapeContainer const& OxManipulatorLink::shapeContainer() const {
  return resolvedShapeLink().m_shapeContainer;
}

OxShapeContainer const& OxManipulatorLink::memberShapeContainer() const { return m_shapeContainer; }

void OxManipulatorLink::setShapeContainer(OxShapeContainer const& container) {
  if (&container != &m_shapeContainer) {
    // `container` may belong to a link whose shapes this one replaces.
    OxShapeContainer copy(container);
    m_shapeContainer = copy;
  }
  // Remaps even when the container passed in is the link's own. While the link is marked as
  // shape-referenced, mapping only clears the lists and shapeContainer() goes on following the
  // source, so a caller that wants the new shapes shown has to drop the reference first.
  mapShapes();
}

void OxManipulatorLink::setShapeContainer(OxShapeContainer&& container) {
  if (&container != &m_shapeContainer) m_shapeContainer = std::move(container);
  mapShapes();
}

void OxManipulatorLink::setShape(OxShape const& shape) {
  m_shapeContainer.setTopElement(shape);
  mapShapes();
}

// Turns the link into a plain carrier of one shape, with default kinematics, sample actuator and
// mass, and the label "shape". Child links, springs and dampers stay as they were.
void OxManipulatorLink::setFromShape(OxShape const& shape) {
  setShape(shape);
  setLinkKinematicsContainer(OxLinkKinematicsContainer());
  setJointActuator(OxJointActuator::testObject());
  setLabel("shape");
  setMassProperties(OxRigidBodyMassProperties::testObject());
}

// Uses only the top shape; an empty container changes nothing.
void OxManipulatorLink::setFromShapeContainer(OxShapeContainer const& container) {
  if (OxShape const* top = container.topElement()) setFromShape(*top);
}

OxCoordinateSystemTransformation const& OxManipulatorLink::primaryFrame() const {
  return m_linkKinematicsContainer.primaryFrame();
}

void OxManipulatorLink::setPrimaryFrame(OxCoordinateSystemTransformation const& frame) {
  m_linkKinematicsContainer.setPrimaryFrame(frame);
  updateDHMassProperties();
}

OxJointActuator const& OxManipulatorLink::jointActuator() const { return m_jointActuator; }

void OxManipulatorLink::setJointActuator(OxJointActuator const& actuator) {
  m_jointActuator = actuator;
  m_jointActuator.setManipulatorLink(this);
}

// Only shapes that are themselves meshes are rounded; others fail the cast and are passed over.
// Shapes come from the resolved source, so rounding through a link that shares them changes what
// the other link shows too.
void OxManipulatorLink::truncateValues(double tolerance) {
  for (unsigned int i = 0; i < numShapesInPhysicalRepresentation(); ++i) {
    OxShape const* shape = getNthNonBoundingShape(i);
    // The shapes are this link's (or the one it shares them with); the
    // lookup hands them out read-only.
    if (auto* extent = dynamic_cast<OxBasePhysicalExtent*>(const_cast<OxShape*>(shape)))
      extent->truncateValues(tolerance);
  }
}

OxRigidBodyMassProperties const& OxManipulatorLink::massProperties() const { return m_massProperties; }

void OxManipulatorLink::setMassProperties(OxRigidBodyMassProperties const& properties) {
  m_massProperties = properties;
  updateDHMassProperties();
}

OxSpringProperties const& OxManipulatorLink::springProperties() const { return m_springProperties; }

void OxManipulatorLink::setSpringProperties(OxSpringProperties const& properties) {
  m_springProperties = properties;
}

OxDamperProperties const& OxManipulatorLink::damperProperties() const { return m_damperProperties; }

void OxManipulatorLink::setDamperProperties(OxDamperProperties const& properties) {
  m_damperProperties = properties;
}

OxLinkReferenceDescription const& OxManipulatorLink::linkReferenceDescription() const {
  return m_linkReferenceDescription;
}

void OxManipulatorLink::setLinkReferenceDescription(OxLinkReferenceDescription const& description) {
  m_linkReferenceDescription = description;
}

OxRigidBodyMassProperties const& OxManipulatorLink::massPropertiesInDHFrame() const {
  return m_massPropertiesInDHFrame;
}

void OxManipulatorLink::updateDHMassProperties() {
  // Moved in place rather than through a copy made and dropped for every link.
  OxRigidBodyMassProperties& moved = m_massPropertiesInDHFrame;
  moved = m_massProperties;
  moved.transformBy(m_linkKinematicsContainer.primaryFrame());
  OxVector const& h = moved.firstMoment();
  OxSecondMoment const& j = moved.secondMoment();
  bool finite = true;
  // Checks the mass, the three first moments and the six second moments. One infinity or NaN among
  // the ten is enough to discard the transformed set.
  for (double v : {moved.mass().value(), h.x, h.y, h.z, j.jxx(), j.jyy(), j.jzz(), j.jxy(), j.jxz(), j.jyz()})
    finite = finite && std::isfinite(v);
  if (!finite) {
    // NaN would make the link unequal even to its own copy; an extreme frame
    // keeps the properties of the primary frame and says so.
    Ox::Print::instance().write(
        4,
        "OxManipulatorLink::updateDHMassProperties-->the primary frame of link \"%s\" "
        "overflows the mass properties; they are kept in the link's own frame\n",
        label().c_str());
    m_massPropertiesInDHFrame = m_massProperties;
  }
}

// Moves the body within the link and leaves the kinematics alone. The transformation is taken by
// value, so an argument that refers into this link cannot change while the members are being
// updated.
void OxManipulatorLink::transformComponentsBy(OxCoordinateSystemTransformation transformation) {
  m_massProperties.transformBy(transformation);
  m_shapeContainer.transformBy(transformation);
  updateDHMassProperties();
}

OxManipulatorLink const* OxManipulatorLink::parentLink() const { return m_parentLink; }

void OxManipulatorLink::setParentLink(OxManipulatorLink const* link) { m_parentLink = link; }

std::uint32_t OxManipulatorLink::linkIndex() const { return m_linkIndex; }

OxManipulatorLink::IndexVector const& OxManipulatorLink::deformedShapeIndexVec() const {
  return m_deformedShapeIndexVec;
}

OxManipulatorLink::IndexVector& OxManipulatorLink::deformedShapeIndexVec() { return m_deformedShapeIndexVec; }

void OxManipulatorLink::setDeformedShapeIndexVec(IndexVector const& indices) {
  m_deformedShapeIndexVec = indices;
}

unsigned int OxManipulatorLink::subtreeLinkCount() const {
  unsigned int count = 1;
  for (OxManipulatorLink const& child : m_childLinks.vectorContainer()) count += child.subtreeLinkCount();
  return count;
}

// Falls back to the default of 1.0 at each step that finds nothing: no shape, no properties under
// the shape's surface name, or no such entry. The value is read into a separate variable so that a
// failed lookup leaves the result alone.
double OxManipulatorLink::lookupCollisionAvoidanceMetric() const {
  double metric = m_theDefaultCollisionAvoidanceMetric;
  OxShape const* top = shapeContainer().topElement();
  if (!top) return metric;
  OxDataMap const* properties = nullptr;
  if (top->lookup(top->surfaceProperty(), properties) && properties) {
    double value = 0.0;
    if (properties->lookup("oxCollisionAvoidanceMetric", value)) metric = value;
  }
  return metric;
}

// ---------------------------------------------------------------------------
// Tree and mapping.

bool OxManipulatorLink::mapLinks(LinkPointerVector& links, LinkLabelMap& labels) {
  // The index is the link's position in a walk that visits a parent before its children. For a
  // root with children B and D, where B has child C, the order is root 0, B 1, C 2, D 3.
  m_linkIndex = static_cast<std::uint32_t>(links.size());
  links.push_back(this);
  // With duplicate labels the link visited last takes the entry, so references by that label lead
  // to it.
  labels[label()] = this;
  bool result = true;
  for (OxManipulatorLink& child : m_childLinks.vectorContainer())
    result = child.mapLinks(links, labels) && result;
  return result;
}

// Adds the ends of the branches from left to right. A link without children counts as its own
// leaf, so the list gains at least one entry.
void OxManipulatorLink::collectLeafLinks(LinkPointerVector& leaves) const {
  if (m_childLinks.size() == 0) {
    leaves.push_back(this);
    return;
  }
  for (OxManipulatorLink const& child : m_childLinks.vectorContainer()) child.collectLeafLinks(leaves);
}

bool OxManipulatorLink::setLinkReferences(LinkLabelMap const& labels) {
  // Starts from the link itself, so a missing label leaves it on its own shapes. The target may in
  // turn refer to another link; that chain is followed later by resolvedShapeLink().
  m_shapeSource = this;
  if (m_linkReferenceDescription.isShapeReferenced()) {
    std::string const& referenced = m_linkReferenceDescription.referencedLinkLabel();
    auto const it = labels.find(referenced);
    if (it != labels.end() && it->second)
      m_shapeSource = it->second;
    else
      Ox::Print::instance().write(4,
                                  "OxManipulatorLink::setLinkReference(): could not find link with label %s "
                                  "for referencing.  Using self.",
                                  referenced.c_str());
  }
  for (OxManipulatorLink& child : m_childLinks.vectorContainer()) child.setLinkReferences(labels);
  return true;
}

bool OxManipulatorLink::useReferencesWherePossible(LinkPointerVector const& links) {
  bool result = false;
  // Only links with a smaller index are candidates, so each reference made here points backwards
  // and such references cannot form a ring. This relies on the indices that mapLinks() gave for
  // the same list.
  std::size_t const n = std::min<std::size_t>(links.size(), m_linkIndex);
  OxShapeContainer const& own = shapeContainer();
  for (std::size_t i = 0; i < n; ++i) {
    OxManipulatorLink const* other = links[i];
    if (!other || other == this || other->linkReferenceDescription().isShapeReferenced()) continue;
    // Shapes are compared by value. When links 0, 1 and 2 have equal shapes, 1 refers to 0, and 2
    // also finds 0 first; link 1 would be skipped anyway because it no longer owns shapes.
    if (!(other->shapeContainer() == own)) continue;
    m_linkReferenceDescription.setReferencedLinkLabel(other->label());
    m_linkReferenceDescription.setIsShapeReferenced(true);
    // The lists point into the container, so they are cleared before it is emptied. Only the label
    // is stored here; setLinkReferences() has to follow before the link shows the other link's
    // shapes.
    m_shapeVector.clear();
    m_shapeByIdentifier.clear();
    m_shapeContainer = OxShapeContainer();
    result = true;
    break;
  }
  // The child is called before "|| result" is evaluated, so each subtree is searched even after a
  // match has been found.
  for (OxManipulatorLink& child : m_childLinks.vectorContainer())
    result = child.useReferencesWherePossible(links) || result;
  return result;
}

// ---------------------------------------------------------------------------
// Labels and editing.

void OxManipulatorLink::relabelSubtree(std::string const& prefix, unsigned int& counter) {
  setLabel(prefix + std::to_string(counter));
  ++counter;
  // The counter rises once after a label and once more before each child, so numbers go up in
  // steps of two. From 0, a link with two leaf children gets 0 and they get 2 and 4, leaving the
  // counter at 5.
  for (OxManipulatorLink& child : m_childLinks.vectorContainer()) {
    ++counter;
    child.relabelSubtree(prefix, counter);
  }
}

// Changes the first link with this label, parents before children, and stops there. False means
// that no link in the subtree has the label and nothing was changed.
bool OxManipulatorLink::setJointLimit(std::string const& label, bool lower, double value) {
  if (this->label() == label) {
    if (lower)
      m_jointActuator.setLowerLimit(value);
    else
      m_jointActuator.setUpperLimit(value);
    return true;
  }
  for (OxManipulatorLink& child : m_childLinks.vectorContainer())
    if (child.setJointLimit(label, lower, value)) return true;
  return false;
}

bool OxManipulatorLink::replaceLinkProperties(std::string const& label, OxManipulatorLink const& source,
                                              bool shapes) {
  if (this->label() == label) {
    // Copies first: `source` may be this link or one below it.
    OxDamperProperties const damper = source.damperProperties();
    OxJointActuator const actuator = source.jointActuator();
    OxLinkKinematicsContainer const kinematics = source.linkKinematicsContainer();
    OxRigidBodyMassProperties const mass = source.massProperties();
    OxSpringProperties const spring = source.springProperties();
    setDamperProperties(damper);
    setJointActuator(actuator);
    setLinkKinematicsContainer(kinematics);
    setMassProperties(mass);
    setSpringProperties(spring);
    if (shapes) {
      // Taken as the source shows them, so shapes it shares arrive as this link's own copy. The
      // reference flag must be off before setShapeContainer(), or mapShapes() would leave the
      // lists empty.
      OxShapeContainer const resolved = source.shapeContainer();
      m_linkReferenceDescription.setIsShapeReferenced(false);
      m_shapeSource = this;
      setShapeContainer(resolved);
    }
    return true;
  }
  for (OxManipulatorLink& child : m_childLinks.vectorContainer())
    if (child.replaceLinkProperties(label, source, shapes)) return true;
  return false;
}

// Copies the link without its children. The target receives the shapes this link shows as its own,
// so its reference flag is cleared and its source set to itself before they are stored. Copying
// onto itself does nothing.
void OxManipulatorLink::copyLinkProperties(OxManipulatorLink& target) const {
  if (&target == this) return;
  target.setLabel(label());
  target.setDamperProperties(damperProperties());
  target.setJointActuator(jointActuator());
  target.setLinkKinematicsContainer(linkKinematicsContainer());
  target.setMassProperties(massProperties());
  target.setSpringProperties(springProperties());
  target.setLinkReferenceDescription(linkReferenceDescription());
  if (target.m_linkReferenceDescription.isShapeReferenced())
    target.m_linkReferenceDescription.setIsShapeReferenced(false);
  target.m_shapeSource = &target;
  target.setShapeContainer(shapeContainer());
}

bool OxManipulatorLink::setSurfaces(std::string const& label, unsigned int shapeId,
                                    OxShape::SurfaceMap const& surfaces) {
  // A matching label is not enough: if the link has no shape with this number, the search goes on
  // through its children, where another link with the same label may have one.
  if (this->label() == label && setSurfacesByShapeID(shapeId, surfaces)) return true;
  for (OxManipulatorLink& child : m_childLinks.vectorContainer())
    if (child.setSurfaces(label, shapeId, surfaces)) return true;
  return false;
}

// The number is a position in the list built by mapShapes(). For a link that shares shapes the
// change is made on the owner's shape, so it shows on each link that refers to it.
bool OxManipulatorLink::setSurfacesByShapeID(unsigned int shapeId, OxShape::SurfaceMap const& surfaces) {
  OxManipulatorLink const* source = &resolvedShapeLink();
  if (shapeId >= source->m_shapeVector.size()) return false;
  source->m_shapeVector[shapeId]->setSurfaces(surfaces);
  return true;
}

bool OxManipulatorLink::setSurfaceProperties(std::string const& name, OxDataMap const& properties) {
  bool result = false;
  // Visits the link's own shapes only. A link that refers to another has an empty list and returns
  // false. The call comes before "|| result" so that each shape is tried after a success.
  for (OxShape* shape : m_shapeVector) result = shape->setSurfaceProperties(name, properties) || result;
  return result;
}

// ---------------------------------------------------------------------------
// Scaling and moving.

void OxManipulatorLink::scaleIndividualLinkBy(double factor) {
  // Scales the link's own container, not the resolved one. When scaleBy() runs over a tree, shared
  // shapes are therefore scaled once, by their owner, and not again by each link that refers to
  // them.
  m_shapeContainer.scaleBy(factor);
  m_massProperties.scaleBy(factor);
  m_linkKinematicsContainer.scaleBy(factor);
  // After the kinematics, whose primary frame scales with them.
  updateDHMassProperties();
  // How far the joint parameter is a length: a prismatic joint's limits and
  // rates scale with the link, a revolute joint's do not. NaN counts as some.
  double const p = m_linkKinematicsContainer.jointParameterScalability();
  // The second factor blends between full scaling and none. With factor 2, p = 1 gives 2 and p =
  // 0.5 gives 1.5; at p = 0 the actuator is not touched at all.
  if (p != 0.0) m_jointActuator.scaleBy(factor, factor * p + (1.0 - p));
}

void OxManipulatorLink::scaleBy(double factor) {
  scaleIndividualLinkBy(factor);
  for (OxManipulatorLink& child : m_childLinks.vectorContainer()) child.scaleBy(factor);
}

bool OxManipulatorLink::transformLinkTreeBy(OxCoordinateSystemTransformation const& transformation) {
  return m_linkKinematicsContainer.transformBy(transformation);
}

// ---------------------------------------------------------------------------
// Shapes.

OxManipulatorLink const& OxManipulatorLink::resolvedShapeLink() const {
  // Follows the chain of shape references; a cycle (which only a damaged
  // tree can hold) falls back to the link's own shapes instead of looping.
  OxManipulatorLink const* slow = this;
  OxManipulatorLink const* fast = this;
  // One pointer takes two steps while the other takes one. For A to B to A they meet at A in the
  // second round and the link's own shapes are used; without that test the loop would never end.
  while (fast->m_shapeSource != fast) {
    fast = fast->m_shapeSource;
    // Needed before the second step. For A to B, with B its own source, going on would leave both
    // pointers on B, and the test below would take a plain reference for a cycle.
    if (fast->m_shapeSource == fast) break;
    fast = fast->m_shapeSource;
    slow = slow->m_shapeSource;
    if (slow == fast) return *this;
  }
  return *fast;
}

// Rebuilds the number and identifier lists, which hold raw pointers into m_shapeContainer, so it
// must follow any replacement of the shapes. The chain from the top shape to its simpler versions
// is numbered from 0. A link that refers to another keeps empty lists and its old count.
bool OxManipulatorLink::mapShapes() {
  m_shapeVector.clear();
  m_shapeByIdentifier.clear();
  if (m_linkReferenceDescription.isShapeReferenced()) return true;
  unsigned int counter = 0;
  if (OxShape* top = m_shapeContainer.topElement()) {
    top->setIndexAndBackPointer(counter, this, m_shapeByIdentifier, m_shapeVector);
    unsigned int level = 0;
    top->mapBVHLevel(level);
    // Only ever switches the flag on: replacing a deformable shape by a rigid one leaves it set
    // until setDeformable(false).
    if (top->deformable()) m_isDeformable.value() = true;
  }
  m_numShapes = counter;
  return true;
}

// Walks the chain of ever simpler versions and adds up each level, so the result follows the
// shapes themselves. numShapes() instead returns the count stored by the last mapping or by
// setNumShapes().
unsigned int OxManipulatorLink::numberOfShapes() const {
  unsigned int count = 0;
  for (OxShape const* shape = shapeContainer().topElement(); shape;
       shape = shape->lowerFidelityRepresentation())
    count += shape->numberOfShapes();
  return count;
}

// Numbers refer to the link that owns the shapes; one past the end gives null. The pointer belongs
// to that link and is good only until its shapes are replaced.
OxShape const* OxManipulatorLink::shapeByIndex(unsigned int index) const {
  OxManipulatorLink const& source = resolvedShapeLink();
  return index < source.m_shapeVector.size() ? source.m_shapeVector[index] : nullptr;
}

OxShape const* OxManipulatorLink::shapeByIdentifier(std::string const& identifier) const {
  OxManipulatorLink const& source = resolvedShapeLink();
  auto const it = source.m_shapeByIdentifier.find(identifier);
  return it == source.m_shapeByIdentifier.end() ? nullptr : it->second;
}

void OxManipulatorLink::setNumShapes(unsigned int count) { m_numShapes = count; }

unsigned int OxManipulatorLink::numShapes() const { return resolvedShapeLink().m_numShapes; }

// Counts only the most detailed level and ignores simpler versions: a mesh backed by a capsule and
// a sphere counts as 1, a union of three spheres as 3.
unsigned int OxManipulatorLink::numShapesInPhysicalRepresentation() const {
  OxShape const* top = shapeContainer().topElement();
  if (!top) return 0;
  if (top->type() == OxShape::OxUnionType) {
    auto const* shapes = dynamic_cast<OxExtentUnion const*>(top);
    return shapes ? shapes->numShapesInUnion() : 0;
  }
  return 1;
}

OxShape const* OxManipulatorLink::getNthNonBoundingShape(unsigned int n) const {
  OxShape const* top = shapeContainer().topElement();
  if (!top) return nullptr;
  // A single shape is returned for whatever n is passed, so a caller has to bound n by
  // numShapesInPhysicalRepresentation().
  if (top->type() != OxShape::OxUnionType) return top;
  auto const* shapes = dynamic_cast<OxExtentUnion const*>(top);
  unsigned int counter = 0;
  return shapes ? shapes->getNthNonBoundingShape(n, counter) : nullptr;
}

// The shape is asked first, so its properties take precedence over the manipulator's under the
// same name. A link that shows no shape returns false without asking the manipulator.
bool OxManipulatorLink::lookup(std::string const& name, OxDataMap const*& properties) const {
  OxShape const* top = shapeContainer().topElement();
  if (!top) return false;
  if (top->lookup(name, properties)) return true;
  if (m_manipulator) return m_manipulator->lookup(name, properties);
  return false;
}

void OxManipulatorLink::optimizeForRendering() {}

void OxManipulatorLink::recursiveOptimizeForRendering() {
  optimizeForRendering();
  for (OxManipulatorLink& child : m_childLinks.vectorContainer()) child.recursiveOptimizeForRendering();
}

// Available on a const link because the data is derived, not part of its value. It is built from
// the shapes, which is why moving the shapes away resets it.
OxShapeQueryData& OxManipulatorLink::queryData() const {
  return *m_queryData.obtain([] { return new OxShapeQueryData(); });
}

OxIndividualManipulator const* OxManipulatorLink::manipulator() const { return m_manipulator; }

void OxManipulatorLink::setManipulatorPointer(OxIndividualManipulator const* manipulator) const {
  m_manipulator = manipulator;
}

// Limit on how far the joint can carry this link's frame, given the actuator. Without kinematics
// the frame adds no distance.
double OxManipulatorLink::upperBoundExtentDistance() const {
  OxLinkKinematics const* kinematics = m_linkKinematicsContainer.topElement();
  return kinematics ? kinematics->upperBoundDhFrameDistance(m_jointActuator) : 0.0;
}

namespace {

// Looking at the vertices is enough: distance from a point is greatest at a corner of a flat face,
// never inside it. A mesh without points gives 0.
double farthestMeshPoint(OxBasePhysicalExtent const& mesh) {
  double farthest = 0.0;
  OxXmlVectorVector const& points = mesh.points();
  for (unsigned int i = 0; i < points.size(); ++i) farthest = std::max(farthest, points[i].mag());
  return farthest;
}

/// The box spanned by the support points along the axes holds a convex
/// shape, and the box's farthest corner bounds it.
double supportBoxBound(OxShape const& shape) {
  double corner[3];
  OxVector const axes[3] = {OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)};
  for (int k = 0; k < 3; ++k) {
    // The support points give the largest and smallest coordinate along the axis. A shape reaching
    // from -3 to 1 in x gives 1 and -3, so its half-size about the origin is taken as 3.
    double const up = shape.supportPoint(axes[k]).dot(axes[k]);
    double const down = shape.supportPoint(-axes[k]).dot(axes[k]);
    corner[k] = std::max(std::fabs(up), std::fabs(down));
  }
  return OxVector(corner[0], corner[1], corner[2]).mag();
}

/// Farthest point from the origin of a circle of `radius` about `centre` in
/// the plane normal to the unit vector `axis`.
double farthestRimPoint(OxVector const& centre, OxVector const& axis, double radius) {
  double const along = centre.dot(axis);
  // Splits the centre into a part along the axis and a part across it; the farthest rim point lies
  // straight outwards. Centre (3, 0, 4), axis z and radius 1 give 4 along and 3 + 1 across, so
  // about 5.66.
  double const across = (centre - axis * along).mag() + radius;
  return std::sqrt(along * along + across * across);
}

/// An upper bound of the distance from the origin of the points of `shape`.
/// Round primitives are bounded from their closed forms: their meshes grow
/// fourfold with each detail level, and building one to bound a distance
/// costs far more than the shape. Boxes, tetrahedra and meshes give their
/// points; unions the largest bound of their operands.
double farthestPointBound(OxShape const& top) {
  double farthest = 0.0;
  // Unions are unfolded on an explicit stack, so a deeply nested one does not use up the call
  // stack. Operands that are null are not pushed.
  std::vector<OxShape const*> pending(1, &top);
  while (!pending.empty()) {
    OxShape const& shape = *pending.back();
    pending.pop_back();
    double bound = 0.0;
    if (auto const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&shape)) {
      bound = farthestMeshPoint(*mesh);
    } else if (auto const* both = dynamic_cast<OxExtentUnion const*>(&shape)) {
      if (both->left()) pending.push_back(both->left());
      if (both->right()) pending.push_back(both->right());
    } else if (auto const* sphere = dynamic_cast<OxSphere const*>(&shape)) {
      // No point of a ball is farther away than its centre plus the radius: a centre at distance 5
      // with radius 2 gives 7.
      bound = sphere->center().mag() + sphere->radius();
    } else if (auto const* capsule = dynamic_cast<OxCapsule const*>(&shape)) {
      OxLineSegment const& axis = capsule->lineSegment();
      // The farthest point of a segment is one of its endpoints, and the round surface adds at
      // most the radius.
      bound = std::max(axis.endpoint0().mag(), axis.endpoint1().mag()) + capsule->radius();
    } else if (auto const* cylinder = dynamic_cast<OxCylinder const*>(&shape)) {
      OxLineSegment const& segment = cylinder->lineSegment();
      OxVector const axis = (segment.endpoint1() - segment.endpoint0()).unitVector();
      // A cylinder's farthest point lies on one of its two end rims, so this is tighter than
      // adding the radius to an endpoint's distance as for the capsule.
      bound = std::max(farthestRimPoint(segment.endpoint0(), axis, cylinder->radius()),
                       farthestRimPoint(segment.endpoint1(), axis, cylinder->radius()));
    } else if (shape.isConvex() && !dynamic_cast<OxBox const*>(&shape) &&
               !dynamic_cast<OxTetrahedron const*>(&shape)) {
      // Convex shapes without a closed form above are bounded without asking for their mesh. Boxes
      // and tetrahedra are kept out of this branch because their few corner points give a tighter
      // result.
      bound = supportBoxBound(shape);
    } else if (OxBasePhysicalExtent const* mesh = shape.physicalExtent()) {
      bound = farthestMeshPoint(*mesh);
    } else if (shape.isConvex()) {
      // Reached by a box or tetrahedron that yields no mesh; the looser support box still holds
      // it.
      bound = supportBoxBound(shape);
    }
    farthest = std::max(farthest, bound);
  }
  return farthest;
}

}  // namespace

double OxManipulatorLink::upperBoundSubmanipulatorExtentDistance() const {
  double children = 0.0;
  for (OxManipulatorLink const& child : childLinks().vectorContainer())
    children = std::max(children, child.upperBoundSubmanipulatorExtentDistance());
  OxShape const* top = shapeContainer().topElement();
  double const own = top ? farthestPointBound(*top) : 0.0;
  // Child results are measured from this link's frame, as is the own shape, so the larger of them
  // plus this frame's reach bounds the whole subtree. A tip with shape bound 1 and reach 2 gives
  // 3; a parent with 4 and 5 gives max(3, 4) + 5 = 9.
  return std::max(children, own) + upperBoundExtentDistance();
}

// Collects from the link's own container and does not follow a shape reference, so shared shapes
// are reported by their owner.
void OxManipulatorLink::boundingVolumes(std::vector<OxShape const*>& volumes, unsigned int level) const {
  if (OxShape const* top = m_shapeContainer.topElement()) top->boundingVolumes(volumes, level);
}

bool OxManipulatorLink::addBoundingVolume(OxShape::OxShapeValues const& kind) {
  return m_shapeContainer.addBoundingVolume(kind);
}

void OxManipulatorLink::deleteBoundingVolumes() {
  m_shapeContainer.deleteBoundingVolumes();
  // The lists may still name the volumes just removed, and the numbering has changed, so both are
  // built anew.
  mapShapes();
}

void OxManipulatorLink::deleteAllBoundingVolumes() {
  for (OxManipulatorLink& child : m_childLinks.vectorContainer()) child.deleteAllBoundingVolumes();
  deleteBoundingVolumes();
}

// Approximates the link by a solid capsule around its shape. Without any shape it reports this and
// uses the sample properties instead.
void OxManipulatorLink::estimateMassProperties() {
  OxShape const* top = shapeContainer().topElement();
  OxCapsule const* capsule = top ? top->capsuleBoundingVolume() : nullptr;
  if (!top) {
    Ox::Print::instance().write(4, "OxManipulatorLink::estimateMassProperties-->Shape container is empty\n");
    setMassProperties(OxRigidBodyMassProperties::testObject());
    return;
  }
  // A shape that gives no capsule leaves the mass properties as they are.
  if (!capsule) return;
  // The mass is 2700 times the capsule's volume, so a volume of 0.001 gives 2.7. Going through
  // setMassProperties() also refreshes the DH-frame copy.
  setMassProperties(OxRigidBodyMassProperties::uniformSolidCapsule(2700.0 * capsule->volume(), *capsule));
}
