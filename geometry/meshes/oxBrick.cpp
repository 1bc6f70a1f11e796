/*
 * Gives a brick its copying, comparison, cloning and self test, and registers its index list and
 * data value under their tokens.
 */
#include "geometry/meshes/oxBrick.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxBrick::OxBrick() = default;

OxBrick::OxBrick(OxBrick const& other)
    : OxXmlCompoundType(other), m_Indices(other.m_Indices), m_Data(other.m_Data) {}

OxBrick::~OxBrick() = default;

OxBrick& OxBrick::operator=(OxBrick const& other) {
  if (this == &other) return *this;
  OxXmlCompoundType::operator=(other);
  m_Indices = other.m_Indices;
  m_Data = other.m_Data;
  return *this;
}

// The sizes are compared first because the loop indexes both lists with one i. Order counts:
// indices 0, 1 and 1, 0 differ.
bool OxBrick::operator==(OxBrick const& other) const {
  if (m_Data.value() != other.m_Data.value() || m_Indices.size() != other.m_Indices.size()) return false;
  for (unsigned i = 0; i < m_Indices.size(); ++i)
    if (m_Indices[i].value() != other.m_Indices[i].value()) return false;
  return true;
}

OxXmlObject* OxBrick::clone() const { return new OxBrick(*this); }
OxXmlObject* OxBrick::newObject() const { return new OxBrick(); }

// The null test comes first, since typeid of a dereferenced null pointer throws. Requiring the
// exact type makes the static_cast valid.
bool OxBrick::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxBrick const*>(other);
}

bool OxBrick::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxBrick.xml", OxGeom::OxBrickToken);
}

void OxBrick::registerComponents() {
  registerComponent(OxGeom::OxBrickIndicesToken, &m_Indices);
  registerComponent(OxGeom::OxBrickDataToken, &m_Data);
}
