/*
 * Loads a VEC mesh in two steps: the converter reads the file into a polygon extent, and the
 * base's expander makes the system document from it. The converter is the one member added to the
 * base, so copying, assignment, comparison and XML registration each have to include it. Reading
 * and writing the loader itself as XML is left to the base, which works with what
 * registerComponents provides.
 */
#include "convertSystem/formats/oxSystemVecLoader.h"

#include <typeinfo>

#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemVecLoader::OxSystemVecLoader() = default;

// A member added to this class must be named here as well as in operator= and operator==, because
// all three are written out by hand.
OxSystemVecLoader::OxSystemVecLoader(OxSystemVecLoader const& other)
    : OxBaseSystemLoader(other), m_vecPhysicalExtentConverter(other.m_vecPhysicalExtentConverter) {}

OxSystemVecLoader::~OxSystemVecLoader() = default;

OxSystemVecLoader& OxSystemVecLoader::operator=(OxSystemVecLoader const& other) {
  if (this != &other) {
    OxBaseSystemLoader::operator=(other);
    m_vecPhysicalExtentConverter = other.m_vecPhysicalExtentConverter;
  }
  return *this;
}

OxXmlObject* OxSystemVecLoader::clone() const { return new OxSystemVecLoader(*this); }

OxXmlObject* OxSystemVecLoader::newObject() const { return new OxSystemVecLoader(); }

// The exact type is compared first, which makes the cast valid; operator== then compares the base
// and the converter.
bool OxSystemVecLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemVecLoader const*>(other);
}

bool OxSystemVecLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemVecLoader.xml", classToken());
}

bool OxSystemVecLoader::xmlInit() { return OxBaseSystemLoader::xmlInit(); }

bool OxSystemVecLoader::read(OxXmlReader& reader) { return OxBaseSystemLoader::read(reader); }

bool OxSystemVecLoader::write(OxXmlWriter& writer) const { return OxBaseSystemLoader::write(writer); }

void OxSystemVecLoader::registerComponents() {
  // The address of this object's own member is registered, so it holds only while this loader
  // lives. The base's version is not called, which keeps the base's members out of the XML.
  registerComponent(OxConvert::OxVecPhysicalExtentConverterToken, &m_vecPhysicalExtentConverter);
}

OxToken const& OxSystemVecLoader::classToken() { return OxConvert::OxSystemVecLoaderToken; }

OxToken OxSystemVecLoader::token() const { return classToken(); }

bool OxSystemVecLoader::operator==(OxSystemVecLoader const& other) const {
  return OxBaseSystemLoader::operator==(other) &&
         m_vecPhysicalExtentConverter == other.m_vecPhysicalExtentConverter;
}

// The reference is to the member itself, so a later set or assignment shows through it.
OxVecPhysicalExtentConverter const& OxSystemVecLoader::vecPhysicalExtentConverter() const {
  return m_vecPhysicalExtentConverter;
}

void OxSystemVecLoader::setVecPhysicalExtentConverter(OxVecPhysicalExtentConverter const& converter) {
  m_vecPhysicalExtentConverter = converter;
}

bool OxSystemVecLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                             std::string const& fileName) const {
  // The match is case-sensitive and may lie anywhere in the name: "a.vec.old" passes, "a.VEC" is
  // refused.
  if (fileName.find(".vec") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystemVecLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  // A mesh that could not be read must not pass for an empty system.
  OxPolyPhysicalExtent extent;
  if (!m_vecPhysicalExtentConverter.readExtentFromFile(extent, fileName, {})) return false;
  // The expander is the base's, so its settings shape the result, and its success or failure is
  // returned as the load's own.
  return physicalSystemExpander().convertExtentToVisualizableStatedSystem(extent, document);
}
