/*
 * Keeps the state of one surface mark as plain members behind virtual accessors, and supplies
 * copying, comparison and reset for it. Construction ends in init(), which goes through the
 * setters and covers the members other than the line width. The copy constructor, the assignment
 * and operator== each spell out the member list by hand, so a new member has to be added to all
 * three and given a start value. No setter checks its argument or touches another member, so the
 * order of calls is free, and raising the activation flag does not clear the drawn flag.
 */
#include "geometry/meshes/oxGeometryOverwriteDescriptor.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"

// The width gets its 0.0 here because init() leaves it alone. The call to init() is virtual, but
// during construction it runs this class's version, even when a derived object is being built.
OxGeometryOverwriteDescriptor::OxGeometryOverwriteDescriptor()
    : m_MarkedLinecolor(OxColor::nullObject()), m_MarkedLineWidth(0.0) {
  init();
}

// Copies the state as it stands and does not run init(): a copy of a descriptor that is activated
// and already drawn is itself activated and flagged as drawn.
OxGeometryOverwriteDescriptor::OxGeometryOverwriteDescriptor(OxGeometryOverwriteDescriptor const& other)
    : OxXmlCompoundType(other),
      m_IsActivatedForMarking(other.m_IsActivatedForMarking),
      m_MarkedLineEndpoints(other.m_MarkedLineEndpoints),
      m_MarkedUvCoordinates(other.m_MarkedUvCoordinates),
      m_MarkedLinecolor(other.m_MarkedLinecolor),
      m_MarkedLineWidth(other.m_MarkedLineWidth),
      m_UseTextureForMarkedLine(other.m_UseTextureForMarkedLine),
      m_OverWritten(other.m_OverWritten),
      m_TextureMarkingLevel(other.m_TextureMarkingLevel) {}

OxGeometryOverwriteDescriptor::~OxGeometryOverwriteDescriptor() = default;

OxGeometryOverwriteDescriptor& OxGeometryOverwriteDescriptor::operator=(
    OxGeometryOverwriteDescriptor const& other) {
  // Assigning an object to itself changes nothing, so the base and the members are skipped.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_IsActivatedForMarking = other.m_IsActivatedForMarking;
    m_MarkedLineEndpoints = other.m_MarkedLineEndpoints;
    m_MarkedUvCoordinates = other.m_MarkedUvCoordinates;
    m_MarkedLinecolor = other.m_MarkedLinecolor;
    m_MarkedLineWidth = other.m_MarkedLineWidth;
    m_UseTextureForMarkedLine = other.m_UseTextureForMarkedLine;
    m_OverWritten = other.m_OverWritten;
    m_TextureMarkingLevel = other.m_TextureMarkingLevel;
  }
  return *this;
}

OxXmlObject* OxGeometryOverwriteDescriptor::clone() const { return new OxGeometryOverwriteDescriptor(*this); }

OxXmlObject* OxGeometryOverwriteDescriptor::newObject() const { return new OxGeometryOverwriteDescriptor(); }

bool OxGeometryOverwriteDescriptor::selfTest() const {
  // The descriptor has no document of its own: a default one assigned and
  // copied.
  return OxXml::copySelfTest(OxGeometryOverwriteDescriptor());
}

// The null test must come first, because typeid on a dereferenced null pointer throws. The type
// must match exactly, so an object of a derived class is unequal even if its members agree; the
// static_cast relies on that test.
bool OxGeometryOverwriteDescriptor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(OxGeometryOverwriteDescriptor) &&
         *this == *static_cast<OxGeometryOverwriteDescriptor const*>(other);
}

void OxGeometryOverwriteDescriptor::registerComponents() {}

void OxGeometryOverwriteDescriptor::setIsActivatedForMarking(OxXmlBasicType<bool> const& activated) {
  m_IsActivatedForMarking = activated;
}

OxGeometryOverwriteDescriptor::EndPoints const& OxGeometryOverwriteDescriptor::markedLineEndpoints() const {
  return m_MarkedLineEndpoints;
}

void OxGeometryOverwriteDescriptor::setMarkedLineEndpoints(EndPoints const& endPoints) {
  m_MarkedLineEndpoints = endPoints;
}

OxGeometryOverwriteDescriptor::UvSegment const& OxGeometryOverwriteDescriptor::markedUvCoordinates() const {
  return m_MarkedUvCoordinates;
}

void OxGeometryOverwriteDescriptor::setMarkedUvCoordinates(UvSegment const& uv) {
  m_MarkedUvCoordinates = uv;
}

OxColor const& OxGeometryOverwriteDescriptor::markedLinecolor() const { return m_MarkedLinecolor; }

void OxGeometryOverwriteDescriptor::setMarkedLinecolor(OxColor const& color) { m_MarkedLinecolor = color; }

OxXmlBasicType<double> const& OxGeometryOverwriteDescriptor::markedLineWidth() const {
  return m_MarkedLineWidth;
}

void OxGeometryOverwriteDescriptor::setMarkedLineWidth(OxXmlBasicType<double> const& width) {
  m_MarkedLineWidth = width;
}

OxXmlBasicType<bool> const& OxGeometryOverwriteDescriptor::useTextureForMarkedLine() const {
  return m_UseTextureForMarkedLine;
}

void OxGeometryOverwriteDescriptor::setUseTextureForMarkedLine(OxXmlBasicType<bool> const& use) {
  m_UseTextureForMarkedLine = use;
}

OxXmlBasicType<unsigned> const& OxGeometryOverwriteDescriptor::textureMarkingLevel() const {
  return m_TextureMarkingLevel;
}

void OxGeometryOverwriteDescriptor::setTextureMarkingLevel(OxXmlBasicType<unsigned> const& level) {
  m_TextureMarkingLevel = level;
}

bool OxGeometryOverwriteDescriptor::overWritten() const { return m_OverWritten.value(); }

// Writes the mutable member, so a holder of a const reference can change the result of operator==
// as well as of overWritten().
void OxGeometryOverwriteDescriptor::setOverWritten(bool overWritten) const { m_OverWritten = overWritten; }

// Calling this on a used descriptor withdraws the activation and the drawn flag together with the
// segment. With a width of 2.5 set before, the width is still 2.5 afterwards.
void OxGeometryOverwriteDescriptor::init() {
  setIsActivatedForMarking(OxXmlBasicType<bool>(false));
  setMarkedLineEndpoints(EndPoints(OxXmlVector::nullObject(), OxXmlVector::nullObject()));
  // 1e300 in both coordinates of both ends marks the uv segment as not set; 0 would not do, being
  // an ordinary uv value.
  UvPoint const unset(OxXmlBasicType<double>(1e300), OxXmlBasicType<double>(1e300));
  setMarkedUvCoordinates(UvSegment(unset, unset));
  setMarkedLinecolor(OxColor(1.0, 0.0, 0.0, 1.0));
  setUseTextureForMarkedLine(OxXmlBasicType<bool>(false));
  setOverWritten(false);
  setTextureMarkingLevel(OxXmlBasicType<unsigned>(0u));
}

// The drawn flag counts as part of the value: two equal copies differ as soon as
// setOverWritten(true) is called on one of them.
bool OxGeometryOverwriteDescriptor::operator==(OxGeometryOverwriteDescriptor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_IsActivatedForMarking == other.m_IsActivatedForMarking &&
         m_MarkedLineEndpoints == other.m_MarkedLineEndpoints &&
         m_MarkedUvCoordinates == other.m_MarkedUvCoordinates &&
         m_MarkedLinecolor == other.m_MarkedLinecolor && m_MarkedLineWidth == other.m_MarkedLineWidth &&
         m_UseTextureForMarkedLine == other.m_UseTextureForMarkedLine &&
         m_OverWritten == other.m_OverWritten && m_TextureMarkingLevel == other.m_TextureMarkingLevel;
}

// The texture switch and the drawn flag are not set here and keep the false from init(). The width
// has to be set explicitly, or it would stay at the constructor's 0.0.
OxGeometryOverwriteDescriptor OxGeometryOverwriteDescriptor::testObject() {
  OxGeometryOverwriteDescriptor d;
  d.setIsActivatedForMarking(OxXmlBasicType<bool>(true));
  d.setMarkedLineEndpoints(EndPoints(OxXmlVector(OxVector(0, 0, 0)), OxXmlVector(OxVector(1, 0, 0))));
  d.setMarkedUvCoordinates(UvSegment(UvPoint(OxXmlBasicType<double>(0.1), OxXmlBasicType<double>(0.2)),
                                     UvPoint(OxXmlBasicType<double>(0.3), OxXmlBasicType<double>(0.4))));
  d.setMarkedLinecolor(OxColor(0.0, 1.0, 0.0, 1.0));
  d.setMarkedLineWidth(OxXmlBasicType<double>(2.5));
  d.setTextureMarkingLevel(OxXmlBasicType<unsigned>(1u));
  return d;
}
