#include "sensCore/image/oxImageBlock.h"

#include <istream>
#include <ostream>
#include <typeinfo>

#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxImageBlock::OxImageBlock(OxPixel const& topLeft, OxPixel const& bottomRight)
    : m_topLeft(topLeft), m_bottomRight(bottomRight) {}

OxImageBlock::OxImageBlock(OxImageBlock const& other)
    : OxXmlCompoundType(other), m_topLeft(other.m_topLeft), m_bottomRight(other.m_bottomRight) {}

OxImageBlock& OxImageBlock::operator=(OxImageBlock const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_topLeft = other.m_topLeft;
    m_bottomRight = other.m_bottomRight;
  }
  return *this;
}

OxImageBlock::~OxImageBlock() = default;

OxXmlObject* OxImageBlock::clone() const { return new OxImageBlock(*this); }

OxXmlObject* OxImageBlock::newObject() const { return new OxImageBlock(); }

bool OxImageBlock::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxImageBlock const*>(other);
}

bool OxImageBlock::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxImageBlock.xml", OxSensorCore::OxImageBlockToken);
  OxImageBlock block(OxPixel(3, 3), OxPixel(5, 5));
  block.expandSelfToInclude(OxImageBlock(OxPixel(4, 4), OxPixel(7, 8)));
  result = block.topLeft() == OxPixel(3, 3) && block.bottomRight() == OxPixel(7, 8) && result;
  result = block.area() == 30 && result;
  result = !block.contains(OxPixel(0, 0)) && !block.contains(OxPixel(4, 20)) && result;
  return block.contains(OxPixel(3, 3)) && block.contains(OxPixel(7, 8)) && result;
}

bool OxImageBlock::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxImageBlock::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxImageBlock::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxImageBlock::registerComponents() {
  registerComponent(OxSensorCore::OxTopLeftToken, &m_topLeft);
  registerComponent(OxSensorCore::OxBottomRightToken, &m_bottomRight);
}

OxPixel const& OxImageBlock::topLeft() const { return m_topLeft; }
void OxImageBlock::setTopLeft(OxPixel const& pixel) { m_topLeft = pixel; }
OxPixel const& OxImageBlock::bottomRight() const { return m_bottomRight; }
void OxImageBlock::setBottomRight(OxPixel const& pixel) { m_bottomRight = pixel; }

void OxImageBlock::set(OxPixel topLeft, OxPixel bottomRight) {
  m_topLeft = topLeft;
  m_bottomRight = bottomRight;
}

unsigned int OxImageBlock::width() const { return m_bottomRight.x() - m_topLeft.x() + 1u; }

unsigned int OxImageBlock::height() const { return m_bottomRight.y() - m_topLeft.y() + 1u; }

unsigned int OxImageBlock::area() const { return width() * height(); }

bool OxImageBlock::contains(OxPixel const& pixel) const {
  return m_topLeft.x() <= pixel.x() && pixel.x() <= m_bottomRight.x() && m_topLeft.y() <= pixel.y() &&
         pixel.y() <= m_bottomRight.y();
}

void OxImageBlock::expandSelfToInclude(OxImageBlock const& other) {
  if (other.m_topLeft.x() < m_topLeft.x()) m_topLeft.setX(other.m_topLeft.x());
  if (other.m_topLeft.y() < m_topLeft.y()) m_topLeft.setY(other.m_topLeft.y());
  if (other.m_bottomRight.x() > m_bottomRight.x()) m_bottomRight.setX(other.m_bottomRight.x());
  if (other.m_bottomRight.y() > m_bottomRight.y()) m_bottomRight.setY(other.m_bottomRight.y());
}

bool OxImageBlock::writeBin(std::ostream& out) const {
  m_topLeft.writeBin(out);
  return m_bottomRight.writeBin(out);
}

bool OxImageBlock::readBin(std::istream& in) {
  // A truncated form leaves the block as it was.
  OxPixel topLeft;
  OxPixel bottomRight;
  if (!topLeft.readBin(in) || !bottomRight.readBin(in)) return false;
  set(topLeft, bottomRight);
  return true;
}

bool OxImageBlock::operator==(OxImageBlock const& other) const {
  return OxXmlCompoundType::operator==(other) && m_topLeft == other.m_topLeft &&
         m_bottomRight == other.m_bottomRight;
}
