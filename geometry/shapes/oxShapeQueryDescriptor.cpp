/*
 * Sets up, copies, compares and registers the description of a query between two shapes. A new
 * descriptor asks for the distance but not the intersection volume, and has no shapes until the
 * caller sets them. Copies share the shape pointers and duplicate the rest. Three wrapped values
 * are registered for XML; the remaining members travel only by copy.
 */
#include "geometry/shapes/oxShapeQueryDescriptor.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Both link keys start from this one value, so default-built descriptors agree in their keys.
OxLinkStateCacheKey const theDefaultLinkKey(0, -1);

}  // namespace

// Members missing from this list take their initialisers in the class: minimum distance 0.0,
// precision 0 and null shape pointers.
OxShapeQueryDescriptor::OxShapeQueryDescriptor()
    : m_computeDistance(true),
      m_computeIntersectionVolume(false),
      m_processingMode(1u),
      m_shape1LinkKey(theDefaultLinkKey),
      m_shape2LinkKey(theDefaultLinkKey) {}

// Every member is listed by hand. One left out would silently take its default in the copy, and
// clone() would lose it as well.
OxShapeQueryDescriptor::OxShapeQueryDescriptor(OxShapeQueryDescriptor const& other)
    : OxXmlCompoundType(other),
      m_computeDistance(other.m_computeDistance),
      m_computeIntersectionVolume(other.m_computeIntersectionVolume),
      m_processingMode(other.m_processingMode),
      m_minimumDistance(other.m_minimumDistance),
      m_distanceQueryPrecision(other.m_distanceQueryPrecision),
      m_xform(other.m_xform),
      m_shape1LinkKey(other.m_shape1LinkKey),
      m_shape2LinkKey(other.m_shape2LinkKey),
      m_shape1(other.m_shape1),
      m_shape2(other.m_shape2) {}

OxShapeQueryDescriptor::~OxShapeQueryDescriptor() = default;

// The old shape pointers are simply overwritten; nothing is deleted, since the descriptor does not
// own the shapes.
OxShapeQueryDescriptor& OxShapeQueryDescriptor::operator=(OxShapeQueryDescriptor const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_computeDistance = other.m_computeDistance;
    m_computeIntersectionVolume = other.m_computeIntersectionVolume;
    m_processingMode = other.m_processingMode;
    m_minimumDistance = other.m_minimumDistance;
    m_distanceQueryPrecision = other.m_distanceQueryPrecision;
    m_xform = other.m_xform;
    m_shape1LinkKey = other.m_shape1LinkKey;
    m_shape2LinkKey = other.m_shape2LinkKey;
    m_shape1 = other.m_shape1;
    m_shape2 = other.m_shape2;
  }
  return *this;
}

OxXmlObject* OxShapeQueryDescriptor::clone() const { return new OxShapeQueryDescriptor(*this); }

OxXmlObject* OxShapeQueryDescriptor::newObject() const { return new OxShapeQueryDescriptor(); }

bool OxShapeQueryDescriptor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapeQueryDescriptor const*>(other);
}

// The test object is default built, so the registered values it starts with are true, false and 1.
bool OxShapeQueryDescriptor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxShapeQueryDescriptor.xml",
                                  OxGeom::OxShapeQueryDescriptorToken);
}

bool OxShapeQueryDescriptor::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxShapeQueryDescriptor::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxShapeQueryDescriptor::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Hands over addresses of this object's own members, so a registration refers to this instance
// alone and must not be used after it is gone.
void OxShapeQueryDescriptor::registerComponents() {
  registerComponent(OxGeom::OxComputeDistanceFlagToken, &m_computeDistance);
  registerComponent(OxGeom::OxComputeIntersectionVolumeFlagToken, &m_computeIntersectionVolume);
  registerComponent(OxGeom::OxProcessingModeToken, &m_processingMode);
}

// The minimum distance is compared with no tolerance: 0.1 + 0.2 and 0.3 differ as doubles, so
// descriptors holding them are unequal. A NaN there makes a descriptor unequal even to itself.
bool OxShapeQueryDescriptor::operator==(OxShapeQueryDescriptor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_minimumDistance == other.m_minimumDistance &&
         m_computeDistance == other.m_computeDistance &&
         m_computeIntersectionVolume == other.m_computeIntersectionVolume &&
         m_processingMode == other.m_processingMode &&
         m_distanceQueryPrecision == other.m_distanceQueryPrecision && m_xform == other.m_xform &&
         m_shape1 == other.m_shape1 && m_shape2 == other.m_shape2 &&
         m_shape1LinkKey == other.m_shape1LinkKey && m_shape2LinkKey == other.m_shape2LinkKey;
}
