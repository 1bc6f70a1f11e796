/*
 * Keeps the state that the camera kinds share: identifier, status, four image parameters and the
 * camera data that a derived class fills. Copying and comparison cover all of it, while
 * registration covers the identifier alone.
 */
#include "sensCore/camera/oxCameraInterface.h"

#include <algorithm>

#include "sensCore/oxSensCoreTokens.h"

OxCameraInterface::OxCameraInterface() : m_cameraId(0) {}

OxCameraInterface::OxCameraInterface(OxCameraInterface const& other)
    : OxBaseExpressionTreeElement(other),
      m_cameraData(other.m_cameraData),
      m_cameraId(other.m_cameraId),
      m_status(other.m_status) {
  // An array member cannot be initialised from another array in the list above, so its four values
  // are copied here.
  std::copy(other.m_imageParameters, other.m_imageParameters + 4, m_imageParameters);
}

OxCameraInterface& OxCameraInterface::operator=(OxCameraInterface const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    m_cameraData = other.m_cameraData;
    m_cameraId = other.m_cameraId;
    m_status = other.m_status;
    std::copy(other.m_imageParameters, other.m_imageParameters + 4, m_imageParameters);
  }
  return *this;
}

OxCameraInterface::~OxCameraInterface() = default;

void OxCameraInterface::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  registerComponent(OxSensorCore::OxCameraIdToken, &m_cameraId);
}

void OxCameraInterface::setImageParameters(std::uint32_t first, std::uint32_t second, std::uint32_t third,
                                           std::uint32_t fourth) {
  m_imageParameters[0] = first;
  m_imageParameters[1] = second;
  m_imageParameters[2] = third;
  m_imageParameters[3] = fourth;
}

// The held images count too: of two cameras with the same settings, one that has delivered images
// differs from one that holds none.
bool OxCameraInterface::operator==(OxCameraInterface const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) && m_cameraId.value() == other.m_cameraId.value() &&
         m_cameraData == other.m_cameraData && m_status == other.m_status &&
         std::equal(m_imageParameters, m_imageParameters + 4, other.m_imageParameters);
}
