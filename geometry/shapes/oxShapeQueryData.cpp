/*
 * Carries a query's descriptor and result through copying, comparison and the XML interface.
 * Copying and comparing delegate to the two members' own operators, so what counts as equal is
 * decided there. XML reading and writing go straight to the base class, and neither member is
 * registered with it.
 */
#include "geometry/shapes/oxShapeQueryData.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxShapeQueryData::OxShapeQueryData(OxShapeQueryData const& other)
    : OxXmlCompoundType(other), m_descriptor(other.m_descriptor), m_result(other.m_result) {}

OxShapeQueryData::~OxShapeQueryData() = default;

OxShapeQueryData& OxShapeQueryData::operator=(OxShapeQueryData const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_descriptor = other.m_descriptor;
    m_result = other.m_result;
  }
  return *this;
}

OxXmlObject* OxShapeQueryData::clone() const { return new OxShapeQueryData(*this); }

OxXmlObject* OxShapeQueryData::newObject() const { return new OxShapeQueryData(); }

// A derived class that inherits this passes the type test against its own kind, but only the
// members known here are then compared; it needs its own override to include more.
bool OxShapeQueryData::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapeQueryData const*>(other);
}

bool OxShapeQueryData::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxShapeQueryData.xml", OxGeom::OxShapeQueryDataToken);
}

bool OxShapeQueryData::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxShapeQueryData::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxShapeQueryData::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxShapeQueryData::registerComponents() {}

// The answer counts as well as the question: the same descriptor with a different result compares
// unequal.
bool OxShapeQueryData::operator==(OxShapeQueryData const& other) const {
  return OxXmlCompoundType::operator==(other) && m_descriptor == other.m_descriptor &&
         m_result == other.m_result;
}
