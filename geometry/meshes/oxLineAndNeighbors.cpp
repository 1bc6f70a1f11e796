/*
 * Gives the edge record its value semantics and its place among the XML objects. Copying covers
 * the base part and the five members, the polymorphic equality narrows to the typed operator==,
 * and clone and newObject hand back heap objects that the caller owns. The member lists are
 * written out by hand, so a new member must be added to the copy constructor, the assignment and
 * the comparison alike.
 */
#include "geometry/meshes/oxLineAndNeighbors.h"

#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxLineAndNeighbors::OxLineAndNeighbors(OxLineAndNeighbors const& other)
    : OxXmlCompoundType(other),
      m_VertexIndex0(other.m_VertexIndex0),
      m_VertexIndex1(other.m_VertexIndex1),
      m_FacetIndexVector(other.m_FacetIndexVector),
      m_NormalVector(other.m_NormalVector),
      m_LineLength(other.m_LineLength) {}

OxLineAndNeighbors::~OxLineAndNeighbors() = default;

OxLineAndNeighbors& OxLineAndNeighbors::operator=(OxLineAndNeighbors const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_VertexIndex0 = other.m_VertexIndex0;
    m_VertexIndex1 = other.m_VertexIndex1;
    m_FacetIndexVector = other.m_FacetIndexVector;
    m_NormalVector = other.m_NormalVector;
    m_LineLength = other.m_LineLength;
  }
  return *this;
}

OxXmlObject* OxLineAndNeighbors::clone() const { return new OxLineAndNeighbors(*this); }

// Yields a default record whatever this one holds; clone is the call that keeps the values.
OxXmlObject* OxLineAndNeighbors::newObject() const { return new OxLineAndNeighbors(); }

bool OxLineAndNeighbors::selfTest() const {
  // The record writes none of its members: a default one reads back equal.
  return OxXml::roundTripSelfTest(OxLineAndNeighbors(), "OxLineAndNeighbors.xml",
                                  OxGeom::OxLineAndNeighborsToken, OxXml::OxRoundTripChecks::FileOnly);
}

bool OxLineAndNeighbors::xmlInit() { return OxXmlCompoundType::xmlInit(); }

// The null test must come first, since typeid of a dereferenced null pointer throws. The exact
// type match turns away derived classes too, and makes the static_cast valid.
bool OxLineAndNeighbors::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(OxLineAndNeighbors) &&
         *this == *static_cast<OxLineAndNeighbors const*>(other);
}

void OxLineAndNeighbors::registerComponents() {}

// Compares the record's own members only; the base part takes no part in the result.
bool OxLineAndNeighbors::operator==(OxLineAndNeighbors const& other) const {
  return m_VertexIndex0 == other.m_VertexIndex0 && m_VertexIndex1 == other.m_VertexIndex1 &&
         m_FacetIndexVector == other.m_FacetIndexVector && m_NormalVector == other.m_NormalVector &&
         m_LineLength == other.m_LineLength;
}

OxLineAndNeighbors OxLineAndNeighbors::testObject() {
  OxLineAndNeighbors line;
  line.setVertexIndex0(1);
  line.setVertexIndex1(2);
  FacetPairVector facets;
  facets.pushBack(FacetPair(0u, 3u));
  facets.pushBack(FacetPair(1u, 4u));
  line.setFacetIndexVector(facets);
  line.setNormalVector(OxVector(0, 0, 1));
  line.setLineLength(1.5);
  return line;
}
