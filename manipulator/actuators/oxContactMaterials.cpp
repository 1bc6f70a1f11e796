#include "manipulator/actuators/oxContactMaterials.h"

#include "geometry/shapes/oxSurfaceRevision.h"

void OxContactMaterials::select(std::string const& material1, std::string const& material2) {
  std::uint64_t const revision = OxSurfaceRevision::current();
  if (revision == m_revision && material1 == m_material1 && material2 == m_material2) return;
  // assign() reuses the storage, so a pair that changes material costs no
  // allocation once its names have fitted.
  m_material1.assign(material1);
  m_material2.assign(material2);
  m_revision = revision;
  m_hasSurface = false;
  m_hasFriction = false;
}

OxContactMaterials& OxContactMaterialTable::at(PairKey const& key) {
  if (m_position < m_visits.size() && m_visits[m_position].key == key) return *m_visits[m_position++].record;
  OxContactMaterials& record = m_records[key];
  // The pass departs from the last one's order here: what follows is learnt
  // afresh.
  m_visits.resize(m_position);
  m_visits.push_back(Visit{key, &record});
  ++m_position;
  return record;
}

void OxContactMaterialTable::clear() {
  m_records.clear();
  m_visits.clear();
  m_position = 0;
}

bool OxContactMaterialTable::PairKey::operator==(PairKey const& other) const {
  return manipulator1 == other.manipulator1 && link1 == other.link1 && shape1 == other.shape1 &&
         manipulator2 == other.manipulator2 && link2 == other.link2 && shape2 == other.shape2;
}

std::size_t OxContactMaterialTable::PairHash::operator()(PairKey const& key) const {
  std::size_t hash = 0;
  for (unsigned int part : {key.manipulator1, key.link1, key.shape1, key.manipulator2, key.link2, key.shape2})
    hash = hash * 1000003u ^ part;
  return hash;
}
