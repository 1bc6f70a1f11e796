#include "manipulator/model/oxQuadrilateralBoundObjects.h"

#include <memory>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"

OxQuadrilateralBoundObject::OxQuadrilateralBoundObject(OxQuadrilateralBoundObject const& other)
    : OxBaseGeneralBoundObject(other), m_linkIdentifier(other.m_linkIdentifier) {}

OxQuadrilateralBoundObject& OxQuadrilateralBoundObject::operator=(OxQuadrilateralBoundObject const& other) {
  if (this != &other) {
    OxBaseGeneralBoundObject::operator=(other);
    m_linkIdentifier = other.m_linkIdentifier;
  }
  return *this;
}

OxQuadrilateralBoundObject::~OxQuadrilateralBoundObject() = default;

bool OxQuadrilateralBoundObject::operator==(OxQuadrilateralBoundObject const& other) const {
  return OxBaseGeneralBoundObject::operator==(other) && m_linkIdentifier == other.m_linkIdentifier;
}

void OxQuadrilateralBoundObject::registerComponents() {
  OxBaseGeneralBoundObject::registerComponents();
  registerComponent(OxManip::OxLinkIndentifierToken, &m_linkIdentifier);
}

bool OxQuadrilateralBoundObject::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxQuadrilateralBoundObject const*>(other);
}

bool OxQuadrilateralBoundObject::selfTest() const {
  std::unique_ptr<OxQuadrilateralBoundObject> sample(static_cast<OxQuadrilateralBoundObject*>(newObject()));
  sample->setlinkIdentifier("fourBar");
  sample->setPrimaryFrame(OxCoordinateSystemTransformation::testObject());
  std::unique_ptr<OxXmlObject> copy(newObject());
  std::string buffer;
  return sample->writeToBuffer(buffer, token()) && copy->readFromBuffer(buffer) &&
         copy->equality(sample.get());
}

std::string const& OxQuadrilateralBoundObject::linkIdentifier() const { return m_linkIdentifier.value(); }

void OxQuadrilateralBoundObject::setlinkIdentifier(std::string const& label) {
  m_linkIdentifier.setValue(label);
}

OxToken const& OxQuadrilateralFixedSliderJointOAObject::classToken() {
  return OxManip::OxQuadrilateralFixedSliderJointOAObjectToken;
}

OxToken const& OxQuadrilateralFixedSliderJointCBObject::classToken() {
  return OxManip::OxQuadrilateralFixedSliderJointCBObjectToken;
}

OxToken const& OxQuadrilateralPivotedSliderJointBObject::classToken() {
  return OxManip::OxQuadrilateralPivotedSliderJointBObjectToken;
}

OxToken const& OxQuadrilateralPivotedSliderJointCObject::classToken() {
  return OxManip::OxQuadrilateralPivotedSliderJointCObjectToken;
}
