/*
 * Keeps the settings the format loaders have in common, two of them as XML components and one as a
 * plain bool. The components take part in registration, copying and comparison, while the bool
 * travels only with copies and assignments. Copying is written out member by member, so a new
 * field has to be added by hand to the copy constructor and the assignment, and to
 * registerComponents and operator== if it belongs to the document.
 */
#include "convertSystem/loaders/oxBaseSystemLoader.h"

#include "convertSystem/oxConvertTokens.h"

OxBaseSystemLoader::OxBaseSystemLoader() : m_loadAsCuttingPhyExt(false), m_loadAsPolygon(true) {}

OxBaseSystemLoader::OxBaseSystemLoader(OxBaseSystemLoader const& other)
    : OxXmlCompoundType(other),
      m_loadAsCuttingPhyExt(other.m_loadAsCuttingPhyExt),
      m_physicalSystemExpander(other.m_physicalSystemExpander),
      m_loadAsPolygon(other.m_loadAsPolygon) {}

OxBaseSystemLoader::~OxBaseSystemLoader() = default;

OxBaseSystemLoader& OxBaseSystemLoader::operator=(OxBaseSystemLoader const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_loadAsCuttingPhyExt = other.m_loadAsCuttingPhyExt;
    m_physicalSystemExpander = other.m_physicalSystemExpander;
    m_loadAsPolygon = other.m_loadAsPolygon;
  }
  return *this;
}

void OxBaseSystemLoader::registerComponents() {
  registerComponent(OxConvert::OxPhysicalSystemExpanderToken, &m_physicalSystemExpander);
  registerComponent(OxConvert::OxLoadAsPolygonToken, &m_loadAsPolygon);
}

OxPhysicalSystemExpander const& OxBaseSystemLoader::physicalSystemExpander() const {
  return m_physicalSystemExpander;
}

void OxBaseSystemLoader::setPhysicalSystemExpander(OxPhysicalSystemExpander const& expander) {
  m_physicalSystemExpander = expander;
}

bool const& OxBaseSystemLoader::loadAsPolygon() const { return m_loadAsPolygon.value(); }

void OxBaseSystemLoader::setLoadAsPolygon(bool const& flag) { m_loadAsPolygon = flag; }

void OxBaseSystemLoader::setLoadAsCuttingPhyExt(bool const& flag) { m_loadAsCuttingPhyExt = flag; }

// Two loaders that differ only in m_loadAsCuttingPhyExt compare equal, so equality does not
// promise that both build the same kind of mesh.
bool OxBaseSystemLoader::operator==(OxBaseSystemLoader const& other) const {
  return OxXmlCompoundType::operator==(other) && m_physicalSystemExpander == other.m_physicalSystemExpander &&
         m_loadAsPolygon == other.m_loadAsPolygon;
}
