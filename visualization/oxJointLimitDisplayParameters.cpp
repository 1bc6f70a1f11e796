/*
 * Adds one tolerance to the shared display options and leaves the inherited part of copying,
 * comparison and XML handling to the base class. read() and write() name no field of their own;
 * the tolerance reaches the base through registerComponents(), under its own token. The copy
 * constructor, assignment and operator== take the base part first and the tolerance after it.
 */
#include "visualization/oxJointLimitDisplayParameters.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxJointLimitDisplayParameters::OxJointLimitDisplayParameters() : m_tolerance(0.001) {}

OxJointLimitDisplayParameters::OxJointLimitDisplayParameters(OxJointLimitDisplayParameters const& other)
    : OxDisplayOptionsParameters(other), m_tolerance(other.m_tolerance) {}

OxJointLimitDisplayParameters::~OxJointLimitDisplayParameters() = default;

OxJointLimitDisplayParameters& OxJointLimitDisplayParameters::operator=(
    OxJointLimitDisplayParameters const& other) {
  if (this != &other) {
    // Without this call an assignment would change the tolerance alone, since the inherited
    // options are not named here.
    OxDisplayOptionsParameters::operator=(other);
    m_tolerance = other.m_tolerance;
  }
  return *this;
}

OxJointLimitDisplayParameters OxJointLimitDisplayParameters::testObject() {
  OxJointLimitDisplayParameters p;
  p.setFrequency(4.0);
  p.setIsOn(true);
  p.setPriority(5u);
  p.setUserColor(OxColor(1.0, 0.0, 0.5, 1.0));
  p.setUseUserColor(true);
  // A tenth of the constructor's 0.001, so the test object also differs from a default one in the
  // field this class adds.
  p.setTolerance(0.0001);
  return p;
}

OxXmlObject* OxJointLimitDisplayParameters::clone() const { return new OxJointLimitDisplayParameters(*this); }

OxXmlObject* OxJointLimitDisplayParameters::newObject() const { return new OxJointLimitDisplayParameters(); }

// The null test has to come first, because typeid on a dereferenced null pointer throws. The exact
// type match makes the cast valid, and an object of a further derived class compares unequal.
bool OxJointLimitDisplayParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxJointLimitDisplayParameters const*>(other);
}

bool OxJointLimitDisplayParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxJointLimitDisplayOptionParas.xml",
                                  OxVis::OxJointLimitDisplayOptionParasToken);
}

bool OxJointLimitDisplayParameters::xmlInit() { return OxDisplayOptionsParameters::xmlInit(); }

bool OxJointLimitDisplayParameters::read(OxXmlReader& reader) {
  return OxDisplayOptionsParameters::read(reader);
}

bool OxJointLimitDisplayParameters::write(OxXmlWriter& writer) const {
  return OxDisplayOptionsParameters::write(writer);
}

void OxJointLimitDisplayParameters::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxJointLimitDisplayParameters));
  // This override hides the base version, so the inherited options have to be registered by an
  // explicit call.
  OxDisplayOptionsParameters::registerComponents();
  registerComponent(OxVis::OxToleranceToken, &m_tolerance);
}

OxXmlBasicType<double> const& OxJointLimitDisplayParameters::tolerance() const { return m_tolerance; }

void OxJointLimitDisplayParameters::setTolerance(OxXmlBasicType<double> const& tolerance) {
  m_tolerance = tolerance;
}

bool OxJointLimitDisplayParameters::operator==(OxJointLimitDisplayParameters const& other) const {
  return OxDisplayOptionsParameters::operator==(other) && m_tolerance == other.m_tolerance;
}
