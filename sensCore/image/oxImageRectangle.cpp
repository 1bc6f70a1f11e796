/*
 * Models an axis-aligned rectangle by two real corners and answers questions about its size, the
 * points it contains, its overlap with a pixel and its distance from a point. The corners are its
 * only state, so sizes are worked out on demand and cannot go stale. registerComponents() hands
 * both corners to the XML base class, to which read() and write() pass their work. The geometric
 * tests count on ordered corners and do not check for them.
 */
#include "sensCore/image/oxImageRectangle.h"

#include <typeinfo>

#include "foundCore/oxMath.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxImageRectangle::OxImageRectangle(OxImagePoint const& topLeft, OxImagePoint const& bottomRight)
    : m_topLeft(topLeft), m_bottomRight(bottomRight) {}

// The block's bottom-right pixel belongs to the block, so 1 is added to reach its far edges:
// pixels (2, 2) to (4, 3) give corners (2, 2) and (5, 4), an area 3 wide and 2 high. Adding after
// the conversion to double keeps the largest unsigned coordinate from wrapping to 0.
OxImageRectangle::OxImageRectangle(OxImageBlock const& block)
    : m_topLeft(static_cast<double>(block.topLeft().x()), static_cast<double>(block.topLeft().y())),
      m_bottomRight(static_cast<double>(block.bottomRight().x()) + 1.0,
                    static_cast<double>(block.bottomRight().y()) + 1.0) {}

OxImageRectangle::OxImageRectangle(OxImageRectangle const& other)
    : OxXmlCompoundType(other), m_topLeft(other.m_topLeft), m_bottomRight(other.m_bottomRight) {}

OxImageRectangle& OxImageRectangle::operator=(OxImageRectangle const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_topLeft = other.m_topLeft;
    m_bottomRight = other.m_bottomRight;
  }
  return *this;
}

OxImageRectangle::~OxImageRectangle() = default;

OxXmlObject* OxImageRectangle::clone() const { return new OxImageRectangle(*this); }

OxXmlObject* OxImageRectangle::newObject() const { return new OxImageRectangle(); }

bool OxImageRectangle::equality(OxXmlObject const* other) const {
  // The null test has to precede typeid, which needs an object. Comparing exact types makes the
  // downcast valid and keeps a subclass object from equalling a plain rectangle.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxImageRectangle const*>(other);
}

bool OxImageRectangle::selfTest() const {
  using OxXml::withinTolerance;
  bool result =
      OxXml::roundTripSelfTest(testObject(), "OxImageRectangle.xml", OxSensorCore::OxImageRectangleToken);
  double const tolerance = 0.000001;
  struct Overlap {
    double left, top, right, bottom, expected;
  };
  for (Overlap const& c : {Overlap{0, 0, 1, 1, 1}, Overlap{0, 0.5, 10, 10, 0.5}, Overlap{-10, -10, 10, 10, 1},
                           Overlap{9, 9, 10, 10, 0}, Overlap{0.1, 0.1, 0.2, 0.2, 0.01}}) {
    OxImageRectangle r(OxImagePoint(c.left, c.top), OxImagePoint(c.right, c.bottom));
    // The new check stands left of && so that it still runs after an earlier one has failed.
    result = withinTolerance(r.overlapWith(OxPixel(0, 0)), c.expected, tolerance) && result;
  }
  OxImageRectangle r(OxImageBlock(OxPixel(2, 2), OxPixel(4, 3)));
  result = r == OxImageRectangle(OxImagePoint(2, 2), OxImagePoint(5, 4)) && result;
  // The centre of (2, 2)-(5, 4) is (3.5, 3); doubling the offsets of 1.5 and 1 from it gives (0.5,
  // 1) and (6.5, 5).
  r.scaleSelfBy(2);
  result = withinTolerance(r.topLeft().x(), 0.5, tolerance) &&
           withinTolerance(r.topLeft().y(), 1, tolerance) &&
           withinTolerance(r.bottomRight().x(), 6.5, tolerance) &&
           withinTolerance(r.bottomRight().y(), 5, tolerance) && result;
  result = !r.contains(OxImagePoint(0.2, 2)) && !r.contains(OxImagePoint(1.2, 10)) &&
           r.contains(OxImagePoint(1.2, 2)) && result;
  OxImageRectangle const unit(OxImagePoint(3, 3), OxImagePoint(4, 4));
  double const root2 = OxMath::sqrt(2.0);
  struct Distance {
    double x, y, expected;
  };
  // Four points off the corners, four off the sides and one inside: one for each return in
  // distanceTo().
  for (Distance const& c : {Distance{2, 2, root2}, Distance{2, 5, root2}, Distance{5, 2, root2},
                            Distance{5, 5, root2}, Distance{2, 3.5, 1}, Distance{5, 3.5, 1},
                            Distance{3.5, 2, 1}, Distance{3.5, 5, 1}, Distance{3.5, 3.5, 0}})
    result = withinTolerance(unit.distanceTo(OxImagePoint(c.x, c.y)), c.expected, 1e-10) && result;
  return result;
}

bool OxImageRectangle::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxImageRectangle::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxImageRectangle::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxImageRectangle::registerComponents() {
  registerComponent(OxSensorCore::OxTopLeftToken, &m_topLeft);
  registerComponent(OxSensorCore::OxBottomRightToken, &m_bottomRight);
}

OxImagePoint const& OxImageRectangle::topLeft() const { return m_topLeft; }
void OxImageRectangle::setTopLeft(OxImagePoint const& point) { m_topLeft = point; }
OxImagePoint const& OxImageRectangle::bottomRight() const { return m_bottomRight; }
void OxImageRectangle::setBottomRight(OxImagePoint const& point) { m_bottomRight = point; }

void OxImageRectangle::set(OxImagePoint topLeft, OxImagePoint bottomRight) {
  m_topLeft = topLeft;
  m_bottomRight = bottomRight;
}

// The result is signed: it turns negative when the corners are reversed along x.
double OxImageRectangle::width() const { return m_bottomRight.x() - m_topLeft.x(); }

double OxImageRectangle::height() const { return m_bottomRight.y() - m_topLeft.y(); }

double OxImageRectangle::area() const { return width() * height(); }

// Because all four edges count as inside, a point on the edge shared by two adjoining rectangles
// lies in both.
bool OxImageRectangle::contains(OxImagePoint const& point) const {
  return m_topLeft.x() <= point.x() && point.x() <= m_bottomRight.x() && m_topLeft.y() <= point.y() &&
         point.y() <= m_bottomRight.y();
}

double OxImageRectangle::overlapWith(OxPixel const& pixel) {
  double const x = static_cast<double>(pixel.x());
  double const y = static_cast<double>(pixel.y());
  // The far edges are formed on the unsigned coordinates, as the pixel's own.
  double const x1 = static_cast<double>(pixel.x() + 1u);
  double const y1 = static_cast<double>(pixel.y() + 1u);
  // The common part runs from the larger of the near edges to the smaller of the far ones. For the
  // rectangle (0, 0.5)-(10, 10) and pixel (0, 0) that is 0 to 1 across and 0.5 to 1 down, an area
  // of 0.5.
  double const left = m_topLeft.x() > x ? m_topLeft.x() : x;
  double const top = m_topLeft.y() > y ? m_topLeft.y() : y;
  double const right = m_bottomRight.x() < x1 ? m_bottomRight.x() : x1;
  double const bottom = m_bottomRight.y() < y1 ? m_bottomRight.y() : y1;
  // Both extents are tested before multiplying: for a pixel off in both directions they are both
  // negative, and their product would pass for a real area.
  if (right >= left && bottom >= top) return (right - left) * (bottom - top);
  return 0.0;
}

// Each coordinate moves outwards on its own, so the result is the smallest rectangle around both:
// (1, 2)-(3, 4) with (0, 3)-(2, 6) becomes (0, 2)-(3, 6).
void OxImageRectangle::expandSelfToInclude(OxImageRectangle const& other) {
  if (other.m_topLeft.x() < m_topLeft.x()) m_topLeft.setX(other.m_topLeft.x());
  if (other.m_topLeft.y() < m_topLeft.y()) m_topLeft.setY(other.m_topLeft.y());
  if (other.m_bottomRight.x() > m_bottomRight.x()) m_bottomRight.setX(other.m_bottomRight.x());
  if (other.m_bottomRight.y() > m_bottomRight.y()) m_bottomRight.setY(other.m_bottomRight.y());
}

void OxImageRectangle::scaleSelfBy(double factor) {
  double const cx = (m_topLeft.x() + m_bottomRight.x()) * 0.5;
  double const cy = (m_topLeft.y() + m_bottomRight.y()) * 0.5;
  // Both new corners are computed from the old ones before either is stored.
  OxImagePoint const topLeft(cx + factor * (m_topLeft.x() - cx), cy + factor * (m_topLeft.y() - cy));
  OxImagePoint const bottomRight(cx + factor * (m_bottomRight.x() - cx),
                                 cy + factor * (m_bottomRight.y() - cy));
  setTopLeft(topLeft);
  setBottomRight(bottomRight);
}

// The rectangle's edges divide the plane into nine fields. Beside a side only one coordinate
// counts; diagonally off a corner the distance to that corner does. From (2, 5) to the rectangle
// (3, 3)-(4, 4) both differences are 1, which gives the square root of 2.
double OxImageRectangle::distanceTo(OxImagePoint const& q) const {
  double const l = m_topLeft.x();
  double const t = m_topLeft.y();
  double const r = m_bottomRight.x();
  double const b = m_bottomRight.y();
  if (q.x() < l) {
    if (q.y() < t) return q.distanceTo(m_topLeft);
    // This corner mixes the left and bottom edges, so no stored point can be asked for the
    // distance.
    if (q.y() > b) return OxMath::sqrt((q.x() - l) * (q.x() - l) + (q.y() - b) * (q.y() - b));
    return l - q.x();
  }
  if (q.x() <= r) {
    if (q.y() < t) return t - q.y();
    if (q.y() > b) return q.y() - b;
    return 0.0;
  }
  if (q.y() < t) return OxMath::sqrt((q.x() - r) * (q.x() - r) + (q.y() - t) * (q.y() - t));
  if (q.y() > b) return q.distanceTo(m_bottomRight);
  return q.x() - r;
}

bool OxImageRectangle::operator==(OxImageRectangle const& other) const {
  return OxXmlCompoundType::operator==(other) && m_topLeft == other.m_topLeft &&
         m_bottomRight == other.m_bottomRight;
}
