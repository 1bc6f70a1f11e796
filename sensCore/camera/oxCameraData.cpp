/*
 * Copies, compares and empties what a camera hands out: its images and its identifier. No
 * component is registered, so a trip through a document carries neither, and copying and
 * comparison have to name both members themselves.
 */
#include "sensCore/camera/oxCameraData.h"

#include <typeinfo>

#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxCameraData::OxCameraData(OxCameraData const& other)
    : OxXmlCompoundType(other), m_images(other.m_images), m_cameraId(other.m_cameraId) {}

OxCameraData& OxCameraData::operator=(OxCameraData const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_images = other.m_images;
    m_cameraId = other.m_cameraId;
  }
  return *this;
}

OxCameraData::~OxCameraData() = default;

// The exact type match comes before the cast, so the cast is valid and an object of a derived
// class never equals a plain one.
bool OxCameraData::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCameraData const*>(other);
}

bool OxCameraData::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxCameraData.xml", OxSensorCore::OxCameraDataToken);
}

// The images and the identifier are run-time data of a camera, not part of
// its description.
void OxCameraData::registerComponents() {}

void OxCameraData::pushBack(OxImage const& image) { m_images.pushBack(image); }

void OxCameraData::reserve(unsigned int count) { m_images.reserve(count); }

// Only the images go; the identifier keeps its value.
void OxCameraData::clear() { m_images.clear(); }

bool OxCameraData::operator==(OxCameraData const& other) const {
  return OxXmlCompoundType::operator==(other) && m_images == other.m_images && m_cameraId == other.m_cameraId;
}
