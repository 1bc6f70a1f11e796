/*
 * Implements copy on write for the manipulator list: reading installs a fresh list, unshared()
 * clones one that has several holders, and the remaining methods forward to the list currently
 * held.
 */
#include "manipulator/model/oxSharedManipulatorVector.h"

bool OxSharedManipulatorVector::read(OxXmlReader& reader) {
  OxXmlObject::read(reader);
  auto fresh = std::make_shared<Shared>();
  bool const result = fresh->list.read(reader);
  // Installed even when the read failed, so a partly read list replaces the old one for this
  // holder.
  m_vector = fresh;
  return result;
}

bool OxSharedManipulatorVector::write(OxXmlWriter& writer) const {
  OxXmlObject::write(writer);
  return m_vector->list.write(writer);
}

bool OxSharedManipulatorVector::writeSchema(OxXmlSchema& schema) const {
  OxXmlObject::writeSchema(schema);
  return m_vector->list.writeSchema(schema);
}

bool OxSharedManipulatorVector::equality(OxXmlObject const* other) const {
  auto const* shared = dynamic_cast<OxSharedManipulatorVector const*>(other);
  return shared != nullptr && *this == *shared;
}

OxSharedManipulatorVector::ManipulatorVector& OxSharedManipulatorVector::unshared(bool* copied) {
  // Remembered before the copy, which leaves this holder's count at one.
  bool const copy = m_vector.use_count() > 1;
  if (copy) m_vector = std::make_shared<Shared>(m_vector->list);
  if (copied) *copied = copy;
  return m_vector->list;
}
