/*
 * Gives the contact record its copying, comparison, registration and self test. Three lists of
 * members have to be kept in step by hand: the copy operations, operator== and
 * registerComponents(). The shape keys belong to the first list alone, so a copy is as usable to a
 * processor as its source.
 */
#include "simulation/deformation/oxDeformationProcessorInput.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// A hand-written copy constructor default-constructs what its list leaves out, so a new field
// forgotten here would come out of clone() with its default value.
OxDeformationProcessorInput::OxDeformationProcessorInput(OxDeformationProcessorInput const& other)
    : OxXmlCompoundType(other),
      m_pointA(other.m_pointA),
      m_pointB(other.m_pointB),
      m_transBToA(other.m_transBToA),
      m_pointIndexA(other.m_pointIndexA),
      m_pointIndexB(other.m_pointIndexB),
      m_resetDeformation(other.m_resetDeformation),
      m_accumulateDeformation(other.m_accumulateDeformation),
      m_prevPointA(other.m_prevPointA),
      m_prevPointB(other.m_prevPointB),
      m_shapeKeyA(other.m_shapeKeyA),
      m_shapeKeyB(other.m_shapeKeyB) {}

OxDeformationProcessorInput::~OxDeformationProcessorInput() = default;

OxDeformationProcessorInput& OxDeformationProcessorInput::operator=(OxDeformationProcessorInput const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_pointA = other.m_pointA;
    m_pointB = other.m_pointB;
    m_transBToA = other.m_transBToA;
    m_pointIndexA = other.m_pointIndexA;
    m_pointIndexB = other.m_pointIndexB;
    m_resetDeformation = other.m_resetDeformation;
    m_accumulateDeformation = other.m_accumulateDeformation;
    m_prevPointA = other.m_prevPointA;
    m_prevPointB = other.m_prevPointB;
    // The keys travel with an assignment although operator== ignores them: two inputs that compare
    // equal can still refer to different shapes.
    m_shapeKeyA = other.m_shapeKeyA;
    m_shapeKeyB = other.m_shapeKeyB;
  }
  return *this;
}

bool OxDeformationProcessorInput::operator==(OxDeformationProcessorInput const& other) const {
  return OxXmlCompoundType::operator==(other) && m_pointA == other.m_pointA && m_pointB == other.m_pointB &&
         m_transBToA == other.m_transBToA && m_pointIndexA == other.m_pointIndexA &&
         m_pointIndexB == other.m_pointIndexB && m_resetDeformation == other.m_resetDeformation &&
         m_accumulateDeformation == other.m_accumulateDeformation && m_prevPointA == other.m_prevPointA &&
         m_prevPointB == other.m_prevPointB;
}

// Null compares unequal. The exact type match makes the downcast valid and keeps an object of a
// derived class from equalling a plain input.
bool OxDeformationProcessorInput::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDeformationProcessorInput const*>(other);
}

OxToken const& OxDeformationProcessorInput::classToken() { return OxSim::OxDeformationProcessorInputToken; }

// Pairs each token with the address of a member of this very object. An input filled from a
// document still needs setShapeKeyA() and setShapeKeyB() before a processor can find the two
// meshes.
void OxDeformationProcessorInput::registerComponents() {
  registerComponent(OxSim::OxPointAToken, &m_pointA);
  registerComponent(OxSim::OxPointBToken, &m_pointB);
  registerComponent(OxSim::OxTransBToAToken, &m_transBToA);
  registerComponent(OxSim::OxPointIndexAToken, &m_pointIndexA);
  registerComponent(OxSim::OxPointIndexBToken, &m_pointIndexB);
  registerComponent(OxSim::OxResetDeformationToken, &m_resetDeformation);
  registerComponent(OxSim::OxAccumulateDeformationToken, &m_accumulateDeformation);
  registerComponent(OxSim::OxPrevPointAToken, &m_prevPointA);
  registerComponent(OxSim::OxPrevPointBToken, &m_prevPointB);
}

bool OxDeformationProcessorInput::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDeformationProcessorInput.xml", classToken());
}
