/*
 * Carries the settings that guide tree building as a plain value that can be copied, compared and
 * cloned. Copying, assignment and equality each handle the base first and then the settings one by
 * one. No setting is registered as a component, so these values travel between objects through
 * copies.
 */
#include "geometry/convex/oxBbTreeHeuristic.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxBBTreeHeuristic::OxBBTreeHeuristic() = default;

OxBBTreeHeuristic::OxBBTreeHeuristic(OxBBTreeHeuristic const& other)
    : OxXmlCompoundType(other),
      m_MaxTreeDepth(other.m_MaxTreeDepth),
      m_MinPrimitiveCount(other.m_MinPrimitiveCount),
      m_TargetPrimitiveCount(other.m_TargetPrimitiveCount),
      m_MinimumError(other.m_MinimumError) {}

OxBBTreeHeuristic::~OxBBTreeHeuristic() = default;

OxBBTreeHeuristic& OxBBTreeHeuristic::operator=(OxBBTreeHeuristic const& other) {
  if (this == &other) return *this;
  OxXmlCompoundType::operator=(other);
  m_MaxTreeDepth = other.m_MaxTreeDepth;
  m_MinPrimitiveCount = other.m_MinPrimitiveCount;
  m_TargetPrimitiveCount = other.m_TargetPrimitiveCount;
  m_MinimumError = other.m_MinimumError;
  return *this;
}

// The settings are listed by hand here, in the copy constructor and in the assignment. One added
// to the class must go into all three, or copies would lose it and unequal heuristics would
// compare equal.
bool OxBBTreeHeuristic::operator==(OxBBTreeHeuristic const& other) const {
  return OxXmlCompoundType::operator==(other) && m_MaxTreeDepth.value() == other.m_MaxTreeDepth.value() &&
         m_MinPrimitiveCount.value() == other.m_MinPrimitiveCount.value() &&
         m_TargetPrimitiveCount.value() == other.m_TargetPrimitiveCount.value() &&
         m_MinimumError == other.m_MinimumError;
}

// Goes through the copy constructor, so the settings come along, while newObject starts from the
// defaults. The caller owns either result.
OxXmlObject* OxBBTreeHeuristic::clone() const { return new OxBBTreeHeuristic(*this); }
OxXmlObject* OxBBTreeHeuristic::newObject() const { return new OxBBTreeHeuristic(); }

// The type test guards the cast and makes objects of different dynamic types unequal, whatever
// their settings.
bool OxBBTreeHeuristic::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxBBTreeHeuristic const*>(other);
}

// The rules are chosen by the code that builds a tree, never by a document.
void OxBBTreeHeuristic::registerComponents() {}

bool OxBBTreeHeuristic::selfTest() const {
  // The default heuristic, as the trees use it when given none.
  return OxXml::roundTripSelfTest(OxBBTreeHeuristic(), "OxBBTreeHeuristic.xml",
                                  OxGeom::OxBbTreeHeuristicToken, OxXml::OxRoundTripChecks::WithoutCopy);
}
