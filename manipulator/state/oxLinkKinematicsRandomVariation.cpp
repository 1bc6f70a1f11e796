/*
 * Draws random rigid offsets and applies them to the inboard frame of a link's kinematics. The two
 * sigmas are the stored, written state; an offset is drawn from them on request and not kept.
 * getRandomLinkKinematics() builds on getRandomLinkKinematicsOffset(), so an override of the
 * latter also changes the former. Drawing leaves this object as it was but moves the random
 * generator on.
 */
#include "manipulator/state/oxLinkKinematicsRandomVariation.h"

#include <typeinfo>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxLinkKinematics.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxLinkKinematicsRandomVariation::OxLinkKinematicsRandomVariation(OxLinkKinematicsRandomVariation const& other)
    : OxXmlCompoundType(other), m_translation(other.m_translation), m_angle(other.m_angle) {}

OxLinkKinematicsRandomVariation& OxLinkKinematicsRandomVariation::operator=(
    OxLinkKinematicsRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_translation = other.m_translation;
    m_angle = other.m_angle;
  }
  return *this;
}

OxXmlObject* OxLinkKinematicsRandomVariation::clone() const {
  return new OxLinkKinematicsRandomVariation(*this);
}

OxXmlObject* OxLinkKinematicsRandomVariation::newObject() const {
  return new OxLinkKinematicsRandomVariation();
}

bool OxLinkKinematicsRandomVariation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkKinematicsRandomVariation const*>(other);
}

bool OxLinkKinematicsRandomVariation::operator==(OxLinkKinematicsRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_translation == other.m_translation &&
         m_angle == other.m_angle;
}

// Only the two sigmas are registered, so a document holds the spread and not a drawn offset.
void OxLinkKinematicsRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxLinkKinematicsRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxTranslationRandomVariationToken, &m_translation);
  registerComponent(OxManip::OxAngleRandomVariationToken, &m_angle);
}

OxLinkKinematicsRandomVariation OxLinkKinematicsRandomVariation::testObject() {
  OxLinkKinematicsRandomVariation variation;
  variation.setTranslationOneSigma(0.01);
  // One degree in radians, pi / 180, because the angle sigma is held in radians.
  variation.setAngleOneSigma(0.017453292519943295);
  return variation;
}

// Reads the sigmas through their virtual getters, so a derived class that overrides those changes
// the spread of the draw.
void OxLinkKinematicsRandomVariation::getRandomLinkKinematicsOffset(
    OxCoordinateSystemTransformation& offset) const {
  offset = OxRandomVariationDetail::randomRigidOffset(translationOneSigma(), angleOneSigma());
}

// When result is also the source, repeated calls add up: each offset moves the frame left by the
// call before. To vary about a fixed nominal, keep a separate source.
void OxLinkKinematicsRandomVariation::getRandomLinkKinematics(OxLinkKinematics const& source,
                                                              OxLinkKinematics& result) const {
  OxCoordinateSystemTransformation offset;
  getRandomLinkKinematicsOffset(offset);
  // The qualified call runs the shared class's own assignment, whatever kind result is. It has to
  // precede the frame change, which it would otherwise overwrite.
  if (&result != &source) result.OxLinkKinematics::operator=(source);
  result.changeInboardFrameBy(offset);
}

bool OxLinkKinematicsRandomVariation::selfTest() const {
  OxLinkKinematicsRandomVariation const sample = testObject();
  bool const ok = OxXml::roundTripSelfTest(sample, "OxLinkKinematicsRandomVariation.xml",
                                           OxManip::OxLinkKinematicsRandomVariationToken);
  // The draw need only complete; its value is not judged.
  OxRandomVariationDetail::SeededDraws const seeded(OxRandomVariationDetail::selfTestSeed);
  // The seeded object is a named local, so it lives until the function returns and spans the draw.
  OxCoordinateSystemTransformation offset;
  sample.getRandomLinkKinematicsOffset(offset);
  return ok;
}
