/*
 * Copies the deformable shapes of a source link and finds each copy again by the
 * proximity-database index of its original. init() fills the shape vector and the index map
 * together, and both getDeformableShape() forms go through morphedShape(), which reads the two.
 * The document holds the flags and the shapes but not the map, so a new object filled from a
 * document answers null for an id until init() or setLinkShapeToMorphedShapeMap() supplies the
 * map.
 */
#include "manipulator/model/oxDeformableManipulatorLink.h"

#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDeformableManipulatorLink::OxDeformableManipulatorLink() = default;

OxDeformableManipulatorLink::OxDeformableManipulatorLink(OxDeformableManipulatorLink const& other)
    : OxManipulatorLink(other),
      m_massPropertiesMorphed(other.m_massPropertiesMorphed),
      m_massPropertiesInDHFrameMorphed(other.m_massPropertiesInDHFrameMorphed),
      m_linkKinematicsMorphed(other.m_linkKinematicsMorphed),
      m_shapeMorphedVector(other.m_shapeMorphedVector),
      m_pLink(other.m_pLink),
      m_morphedShapeVector(other.m_morphedShapeVector),
      m_linkShapeToMorphedShapeMap(other.m_linkShapeToMorphedShapeMap) {}

OxDeformableManipulatorLink& OxDeformableManipulatorLink::operator=(
    OxDeformableManipulatorLink const& other) {
  if (&other == this) return *this;
  OxManipulatorLink::operator=(other);
  m_massPropertiesMorphed.value() = other.m_massPropertiesMorphed.value();
  m_massPropertiesInDHFrameMorphed.value() = other.m_massPropertiesInDHFrameMorphed.value();
  m_linkKinematicsMorphed.value() = other.m_linkKinematicsMorphed.value();
  m_shapeMorphedVector = other.m_shapeMorphedVector;
  // The pointer alone is copied: both objects then refer to the same source link.
  m_pLink = other.m_pLink;
  // Shapes and map are taken over together because the values of the map are positions in this
  // very vector.
  m_morphedShapeVector = other.m_morphedShapeVector;
  m_linkShapeToMorphedShapeMap = other.m_linkShapeToMorphedShapeMap;
  return *this;
}

OxDeformableManipulatorLink::~OxDeformableManipulatorLink() = default;

bool OxDeformableManipulatorLink::operator==(OxDeformableManipulatorLink const& other) const {
  return OxManipulatorLink::operator==(other) &&
         m_massPropertiesMorphed.value() == other.m_massPropertiesMorphed.value() &&
         m_massPropertiesInDHFrameMorphed.value() == other.m_massPropertiesInDHFrameMorphed.value() &&
         m_linkKinematicsMorphed.value() == other.m_linkKinematicsMorphed.value() &&
         m_shapeMorphedVector == other.m_shapeMorphedVector &&
         m_morphedShapeVector == other.m_morphedShapeVector;
}

OxToken const& OxDeformableManipulatorLink::classToken() { return OxManip::OxDeformableManipulatorLinkToken; }

OxDeformableManipulatorLink OxDeformableManipulatorLink::testObject() {
  OxDeformableManipulatorLink link;
  link.setLinkKinematicsMorphed(true);
  OxShapeVector shapes;
  shapes.pushBack(OxCapsule::testObject());
  shapes.pushBack(OxSphere::testObject());
  // Only the vector is set, so the map stays empty and morphedShape() finds neither shape by an
  // id.
  link.setMorphedShapeVector(shapes);
  return link;
}

OxXmlObject* OxDeformableManipulatorLink::clone() const { return new OxDeformableManipulatorLink(*this); }

OxXmlObject* OxDeformableManipulatorLink::newObject() const { return new OxDeformableManipulatorLink(); }

bool OxDeformableManipulatorLink::equality(OxXmlObject const* other) const {
  auto const* link = dynamic_cast<OxDeformableManipulatorLink const*>(other);
  return link != nullptr && *this == *link;
}

bool OxDeformableManipulatorLink::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDeformableManipulatorLink.xml", OxManip::OxDeformableManipulatorLinkToken);
}

bool OxDeformableManipulatorLink::xmlInit() { return OxManipulatorLink::xmlInit(); }

void OxDeformableManipulatorLink::registerComponents() {
  OxManipulatorLink::registerComponents();
  registerComponent(OxManip::OxMassPropertiesMorphedToken, &m_massPropertiesMorphed);
  registerComponent(OxManip::OxMassPropertiesInDHFrameMorphedToken, &m_massPropertiesInDHFrameMorphed);
  registerComponent(OxManip::OxLinkKinematicsMorphedToken, &m_linkKinematicsMorphed);
  registerComponent(OxManip::OxShapeMorphedVectorToken, &m_shapeMorphedVector);
  registerComponent(OxManip::OxMorphedShapeVectorToken, &m_morphedShapeVector);
}

OxShape const* OxDeformableManipulatorLink::morphedShape(unsigned int shapeId) const {
  auto const it = m_linkShapeToMorphedShapeMap.find(shapeId);
  // The second test is needed because the setters replace the vector and the map separately: with
  // id 7 mapped to position 2 and only two shapes held, 2 >= 2 gives null instead of a read past
  // the end.
  if (it == m_linkShapeToMorphedShapeMap.end() || it->second >= m_morphedShapeVector.size()) return nullptr;
  return &m_morphedShapeVector[it->second];
}

OxShape* OxDeformableManipulatorLink::getDeformableShape(unsigned int shapeId) {
  // Taking the const away is valid because this form runs on a non-const object, which owns the
  // shape.
  return const_cast<OxShape*>(morphedShape(shapeId));
}

OxShape const* OxDeformableManipulatorLink::getDeformableShape(unsigned int shapeId) const {
  return deformable() ? morphedShape(shapeId) : nullptr;
}

void OxDeformableManipulatorLink::init(OxManipulatorLink const* link) {
  if (!link) {
    Ox::Print::instance().write(4, "OxDeformableManipulatorLink::init() link pointer NULL. \n");
    return;
  }
  m_pLink = link;
  m_morphedShapeVector.clear();
  m_linkShapeToMorphedShapeMap.clear();
  unsigned int const n = link->numShapesInPhysicalRepresentation();
  for (unsigned int i = 0; i < n; ++i) {
    OxShape const* shape = link->getNthNonBoundingShape(i);
    if (!shape || !shape->deformable()) continue;
    // Taken before the append, so it is the position the copy is about to get. If only the second
    // and third of three shapes are deformable, with indices 14 and 15, the map becomes 14 to 0
    // and 15 to 1.
    std::uint32_t const position = m_morphedShapeVector.size();
    m_morphedShapeVector.pushBack(*shape);
    // emplace() leaves an existing entry alone, so of two shapes with the same index the first one
    // copied is the one found.
    m_linkShapeToMorphedShapeMap.emplace(shape->proximityDatabaseIndex(), position);
    // The const getDeformableShape() answers null until this flag is set.
    setDeformable(true);
  }
}
