/*
 * Holds a shape and its primary frame, registered by token as XML components, and leaves it to
 * derived classes to compute where they sit in the system. Reading and writing add nothing to the
 * base class.
 */
#include "manipulator/model/oxBaseGeneralBoundObject.h"

#include "geometry/shapes/oxShape.h"
#include "manipulator/oxManipTokens.h"

OxBaseGeneralBoundObject::OxBaseGeneralBoundObject(OxBaseGeneralBoundObject const& other)
    : OxXmlCompoundType(other),
      m_shapeContainer(other.m_shapeContainer),
      m_primaryFrame(other.m_primaryFrame) {}

OxBaseGeneralBoundObject& OxBaseGeneralBoundObject::operator=(OxBaseGeneralBoundObject const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_shapeContainer = other.m_shapeContainer;
    m_primaryFrame = other.m_primaryFrame;
  }
  return *this;
}

OxBaseGeneralBoundObject::~OxBaseGeneralBoundObject() = default;

// The base part is compared first; a difference there or in the shape ends the test before the
// frames are compared.
bool OxBaseGeneralBoundObject::operator==(OxBaseGeneralBoundObject const& other) const {
  return OxXmlCompoundType::operator==(other) && m_shapeContainer == other.m_shapeContainer &&
         m_primaryFrame == other.m_primaryFrame;
}

bool OxBaseGeneralBoundObject::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxBaseGeneralBoundObject::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxBaseGeneralBoundObject::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The registered addresses point into this very object, so they hold only while it lives. A
// derived override has to call this one too, or the shape and the frame go unregistered.
void OxBaseGeneralBoundObject::registerComponents() {
  registerComponent(OxManip::OxGeneralBoundObjectShapeContainerToken, &m_shapeContainer);
  registerComponent(OxManip::OxPrimaryFrameToken, &m_primaryFrame);
}

OxShape const* OxBaseGeneralBoundObject::shape() const { return m_shapeContainer.topElement(); }

void OxBaseGeneralBoundObject::setShape(OxShape const& shape) { m_shapeContainer.setTopElement(shape); }

OxCoordinateSystemTransformation const& OxBaseGeneralBoundObject::primaryFrame() const {
  return m_primaryFrame;
}

void OxBaseGeneralBoundObject::setPrimaryFrame(OxCoordinateSystemTransformation const& frame) {
  m_primaryFrame = frame;
}
