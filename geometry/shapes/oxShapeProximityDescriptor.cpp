/*
 * Copies, compares and clones a descriptor of two shape keys and a stated-system pointer. Clone,
 * assignment and equality all come down to the copy constructor, operator= and operator== below,
 * which name the members one by one. A member added to the class has to be added to all three.
 */
#include "geometry/shapes/oxShapeProximityDescriptor.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// Copies the pointer, not the system behind it, so the system must outlive the copies too.
OxShapeProximityDescriptor::OxShapeProximityDescriptor(OxShapeProximityDescriptor const& other)
    : OxXmlCompoundType(other),
      m_key1(other.m_key1),
      m_key2(other.m_key2),
      m_statedSystem(other.m_statedSystem) {}

OxShapeProximityDescriptor::~OxShapeProximityDescriptor() = default;

OxShapeProximityDescriptor& OxShapeProximityDescriptor::operator=(OxShapeProximityDescriptor const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_key1 = other.m_key1;
    m_key2 = other.m_key2;
    m_statedSystem = other.m_statedSystem;
  }
  return *this;
}

OxXmlObject* OxShapeProximityDescriptor::clone() const { return new OxShapeProximityDescriptor(*this); }

OxXmlObject* OxShapeProximityDescriptor::newObject() const { return new OxShapeProximityDescriptor(); }

// The null test comes first because typeid on a dereferenced null pointer throws. Matching exact
// types makes the static_cast valid; a derived object never equals a base one.
bool OxShapeProximityDescriptor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapeProximityDescriptor const*>(other);
}

bool OxShapeProximityDescriptor::selfTest() const { return OxXml::copySelfTest(testObject()); }

bool OxShapeProximityDescriptor::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxShapeProximityDescriptor::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxShapeProximityDescriptor::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxShapeProximityDescriptor::registerComponents() {}

bool OxShapeProximityDescriptor::operator==(OxShapeProximityDescriptor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_key1 == other.m_key1 && m_key2 == other.m_key2 &&
         m_statedSystem == other.m_statedSystem;
}
