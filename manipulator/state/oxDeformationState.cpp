/*
 * Fills one entry per joint link plus a last one for the manipulator itself, and turns link
 * numbers into entry positions for the shape lookups. A position equal to the number of entries
 * stands for "no entry", so each lookup tests the range before it touches the vector. Copying,
 * comparing and the XML operations go through the base class alone and leave the entries out.
 */
#include "manipulator/state/oxDeformationState.h"

#include <string>
#include <typeinfo>

#include "geometry/shapes/oxShape.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {
// The value -2 as a 32-bit unsigned number, which is what a caller's -2 becomes in the unsigned
// link parameters.
unsigned int const theBaseIndex = 0xFFFFFFFEu;
}

OxDeformationState::OxDeformationState(OxDeformationState const& other) : OxXmlCompoundType(other) {}

OxDeformationState::~OxDeformationState() = default;

OxDeformationState& OxDeformationState::operator=(OxDeformationState const& other) {
  if (this != &other) OxXmlCompoundType::operator=(other);
  return *this;
}

bool OxDeformationState::operator==(OxDeformationState const& other) const {
  return OxXmlCompoundType::operator==(other);
}

OxToken const& OxDeformationState::classToken() { return OxManip::OxDeformationStateToken; }

OxXmlObject* OxDeformationState::clone() const { return new OxDeformationState(*this); }

OxXmlObject* OxDeformationState::newObject() const { return new OxDeformationState(); }

bool OxDeformationState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this);
}

bool OxDeformationState::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDeformationState.xml", OxManip::OxDeformationStateToken);
}

bool OxDeformationState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxDeformationState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxDeformationState::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The link vector is not registered, which keeps the entries out of the XML form.
void OxDeformationState::registerComponents() { OxXmlCompoundType::registerComponents(); }

// With jointDof() 6 there are 7 entries: 0 to 5 for the links and 6 for the manipulator.
// entryIndex() relies on the base being last.
void OxDeformationState::init(OxIndividualManipulator const& manipulator) {
  unsigned int const links = manipulator.jointDof();
  // Fresh entries: nothing of an earlier manipulator (flags, copies) stays.
  m_links.clear();
  m_links.resize(links + 1);
  for (unsigned int i = 0; i < links; ++i) m_links[i].init(manipulator.linkByIndex(i));
  m_links[links].init(&manipulator);
}

// With 7 entries, link 5 gives 5, the base gives 6, and link 6 gives 7, meaning none: the base is
// not reachable by its position. The empty case returns 0, which equals the size, and keeps count
// - 1 from wrapping.
unsigned int OxDeformationState::entryIndex(unsigned int link) const {
  unsigned int const count = m_links.size();
  if (count == 0) return 0;
  if (link == theBaseIndex) return count - 1;
  return link < count - 1 ? link : count;
}

OxShape* OxDeformationState::getDeformableShape(unsigned int const& link, unsigned int const& shape) {
  unsigned int const index = entryIndex(link);
  if (index >= m_links.size() || !m_links[index].deformable()) return nullptr;
  return m_links[index].getDeformableShape(shape);
}

OxShape const* OxDeformationState::getDeformableShape(unsigned int const& link,
                                                      unsigned int const& shape) const {
  unsigned int const index = entryIndex(link);
  if (index >= m_links.size() || !m_links[index].deformable()) return nullptr;
  return m_links[index].getDeformableShape(shape);
}

OxShape const* OxDeformationState::getOriginalShape(unsigned int const& link,
                                                    unsigned int const& shape) const {
  // Unlike the working-copy lookups, this does not ask for a deformable entry; a remembered link
  // is enough.
  unsigned int const index = entryIndex(link);
  if (index >= m_links.size() || !m_links[index].pLink()) return nullptr;
  return m_links[index].pLink()->shapeByIndex(shape);
}
