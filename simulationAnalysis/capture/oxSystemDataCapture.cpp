/*
 * Gathers the captures of several manipulators into one flat row of values with matching column
 * labels. Edits go through addToManipulator, removeFromManipulator or setDisableFlags, which find
 * the manipulator by index and then recompute the element size. Capturing fills the types held in
 * the nested lists; getDataElements then copies their enabled values into a row by way of
 * m_columnPlan, a flat layout built on demand. The labels and the values come from two separate
 * walks that must keep the same order. Any change to the lists has to drop the plan and refresh
 * m_elementSize.
 */
#include "simulationAnalysis/capture/oxSystemDataCapture.h"

#include <cmath>
#include <typeinfo>

#include "foundCore/oxStringConversions.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"
#include "simulationAnalysis/storage/oxCaptureStorageLayout.h"
#include "xml/oxSelfTestRoundTrip.h"

// The column plan is not copied because it is laid out from the type lists of its own object; the
// copy builds one on first use. The element size can be taken over since the copied lists have the
// same columns.
OxSystemDataCapture::OxSystemDataCapture(OxSystemDataCapture const& other)
    : OxBaseSystemDataComponent(other),
      m_label(other.m_label),
      m_manipulatorCaptures(other.m_manipulatorCaptures),
      m_elementSize(other.m_elementSize) {}

OxSystemDataCapture::~OxSystemDataCapture() = default;

OxSystemDataCapture& OxSystemDataCapture::operator=(OxSystemDataCapture const& other) {
  if (this != &other) {
    OxBaseSystemDataComponent::operator=(other);
    m_label = other.m_label;
    m_manipulatorCaptures = other.m_manipulatorCaptures;
    m_elementSize = other.m_elementSize;
    // The lists it was laid out from have just been replaced; the next getDataElements lays it out
    // again.
    m_columnPlan.drop();
  }
  return *this;
}

// The element size is derived from the lists, and the plan and the storage scratch are working
// members, so none of them is compared.
bool OxSystemDataCapture::operator==(OxSystemDataCapture const& other) const {
  return OxBaseSystemDataComponent::operator==(other) && m_label == other.m_label &&
         m_manipulatorCaptures == other.m_manipulatorCaptures;
}

// Visits types manipulator by manipulator: its own types first, then those of its links, then
// those of its end-effectors. Along with each type goes the label prefix that tells where it
// belongs. This order must stay that of forEachTypeInColumnOrder, or values would end up under the
// wrong labels.
template <class Visit>
void OxSystemDataCapture::forEachType(Visit visit) const {
  // One string reused for every link and end-effector; a visitor gets it by reference and must
  // copy what it wants to keep.
  std::string prefix;
  for (unsigned int m = 0; m < m_manipulatorCaptures.size(); ++m) {
    OxManipulatorDataCapture const& manipulator = m_manipulatorCaptures[m];
    // Uses the manipulator's own index, not its position m in the list. Index 2 gives "Manip[2]:",
    // to which a link "link-3" adds "link-3:" and end-effector 0 adds "EE[0]:".
    std::string const manipulatorPrefix = "Manip[" + OxINT2STRING(manipulator.manipulatorIndex(), 10) + "]:";
    OxDataCaptureTypeVector const& own = manipulator.dataCaptureVector();
    for (unsigned int t = 0; t < own.size(); ++t) visit(manipulatorPrefix, own[t]);
    OxManipulatorDataCapture::LinkCaptures const& links = manipulator.linkDataCaptureVector();
    for (unsigned int l = 0; l < links.size(); ++l) {
      prefix = manipulatorPrefix + links[l].linkIdentifier() + ":";
      OxDataCaptureTypeVector const& types = links[l].dataCaptureVector();
      for (unsigned int t = 0; t < types.size(); ++t) visit(prefix, types[t]);
    }
    OxManipulatorDataCapture::EndEffectorCaptures const& ends = manipulator.endEffectorDataCaptureVector();
    for (unsigned int e = 0; e < ends.size(); ++e) {
      prefix = manipulatorPrefix + "EE[" + OxINT2STRING(ends[e].endEffectorIndex(), 10) + "]:";
      OxDataCaptureTypeVector const& types = ends[e].dataCaptureVector();
      for (unsigned int t = 0; t < types.size(); ++t) visit(prefix, types[t]);
    }
  }
}

// The walk used for sizes and values: the order of forEachType without the cost of building
// prefixes. Null entries are skipped and so contribute no columns.
template <class Visit>
void OxSystemDataCapture::forEachTypeInColumnOrder(Visit visit) const {
  // Qualified calls: every list holds its captures by value and every
  // capture its type list as a member, so each object is of exactly the
  // type named and the walk of a row needs no virtual dispatch.
  auto visitTypes = [&visit](OxDataCaptureTypeVector const& types) {
    for (OxDataCaptureType const* type : types.OxDataCaptureTypeVector::vectorContainer())
      if (type != nullptr) visit(*type);
  };
  for (OxManipulatorDataCapture const& manipulator : m_manipulatorCaptures.ManipulatorCaptures::vectorContainer()) {
    visitTypes(manipulator.OxManipulatorDataCapture::dataCaptureVector());
    for (OxLinkDataCapture const& link :
         manipulator.OxManipulatorDataCapture::linkDataCaptureVector()
             .OxManipulatorDataCapture::LinkCaptures::vectorContainer())
      visitTypes(link.OxLinkDataCapture::dataCaptureVector());
    for (OxEndEffectorDataCapture const& end :
         manipulator.OxManipulatorDataCapture::endEffectorDataCaptureVector()
             .OxManipulatorDataCapture::EndEffectorCaptures::vectorContainer())
      visitTypes(end.OxEndEffectorDataCapture::dataCaptureVector());
  }
}

// Labels the row of getDataElements with two extra columns in front, so label k + 2 belongs to
// value k. Disabled columns get no label, just as they get no value.
void OxSystemDataCapture::getStringElements(std::vector<std::string>& labels) const {
  labels.resize(m_elementSize + 2);
  labels[0] = "Time";
  labels[1] = "Point Path Index";
  std::size_t next = 2;
  forEachType([&](std::string const& prefix, OxDataCaptureType const& type) {
    unsigned int const size = type.dataSize();
    Flags const& flags = type.disableFlags();
    for (unsigned int k = 0; k < size; ++k) {
      // Flags may be shorter than the data: a column without a flag counts as enabled.
      if (k < flags.size() && flags[k].value()) continue;
      // Every change of the columns recomputes the element size, so the row
      // is long enough; the check keeps a kind that breaks that from writing
      // past it.
      if (next >= labels.size()) return;
      // A type described as "Reach Target" on end-effector 0 of manipulator 0 yields
      // "Manip[0]:EE[0]:Reach Target:Translation Error" for k = 1. A type with a single value ends
      // after its description.
      labels[next] = prefix + type.description();
      if (size > 1) labels[next] += ":" + type.label(k);
      ++next;
    }
  });
}

// Appends without looking for a capture of the same manipulator index. If there is one already,
// later lookups find the new one, since findIndex keeps the last match.
void OxSystemDataCapture::addManipulatorDataCapture(OxManipulatorDataCapture const& capture) {
  m_manipulatorCaptures.pushBack(capture);
  computeElementSize();
}

// The pointer leads into the list itself, so do not hold on to it across calls that add or remove
// manipulator captures.
OxManipulatorDataCapture const* OxSystemDataCapture::manipulatorDataCapture(
    unsigned int const& manipulatorIndex) const {
  unsigned int position = 0;
  return findIndex(manipulatorIndex, position) ? &m_manipulatorCaptures[position] : nullptr;
}

// Erases one capture per call, the one findIndex reports; another with the same index stays.
bool OxSystemDataCapture::removeManipulatorDataCapture(unsigned int const& manipulatorIndex) {
  unsigned int position = 0;
  if (!findIndex(manipulatorIndex, position)) return false;
  m_manipulatorCaptures.erase(position);
  computeElementSize();
  return true;
}

// Runs through the whole list and keeps the last match: with indices 0, 1, 0 a search for 0 sets
// the position to 2. The position is written only on a match, so callers must test the result
// before using it.
bool OxSystemDataCapture::findIndex(unsigned int const& manipulatorIndex, unsigned int& position) const {
  bool found = false;
  for (unsigned int i = 0; i < m_manipulatorCaptures.size(); ++i) {
    if (m_manipulatorCaptures[i].manipulatorIndex() == manipulatorIndex) {
      position = i;
      found = true;
    }
  }
  return found;
}

// Must follow every change to the lists or the disable flags. It sums the active sizes over the
// same walk the column plan is laid out from, so that the size and the plan agree.
void OxSystemDataCapture::computeElementSize() {
  // Every change of the columns comes here.
  m_columnPlan.drop();
  unsigned int size = 0;
  forEachTypeInColumnOrder([&size](OxDataCaptureType const& type) { size += type.activeDataSize(); });
  m_elementSize = size;
}

// Keeps the values whose flag is missing or false, in their order: data 1, 2, 3 with flags false,
// true gives 1, 3. The output is cleared first, so it must not be the same object as the data.
void OxSystemDataCapture::getActiveData(Flags const& flags, Values const& data, Values& out) const {
  out.clear();
  for (unsigned int i = 0; i < data.size(); ++i)
    if (i >= flags.size() || !flags[i].value()) out.pushBack(data[i]);
}

// Reading fills the lists directly and bypasses the add methods, so the size is recomputed here.
// This is done after a failed read too, as the lists may have changed before it failed.
bool OxSystemDataCapture::read(OxXmlReader& reader) {
  bool const result = OxBaseSystemDataComponent::read(reader);
  computeElementSize();
  return result;
}

// The element size is not registered; it is not part of the XML and read derives it again.
void OxSystemDataCapture::registerComponents() {
  registerComponent(OxSim::OxSystemDataCaptureLabelToken, &m_label);
  registerComponent(OxSim::OxManipulatorDataCaptureVectorToken, &m_manipulatorCaptures);
}

// The exact type comparison is what makes the static_cast valid; it also makes an object of a
// derived class unequal to one of this class.
bool OxSystemDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemDataCapture const*>(other);
}

OxToken const& OxSystemDataCapture::classToken() { return OxSim::OxGeneralCaptureToken; }

OxSystemDataCapture OxSystemDataCapture::testObject() {
  OxSystemDataCapture capture;
  // Goes through the add method so that the element size is set along with the list.
  capture.addManipulatorDataCapture(OxManipulatorDataCapture::testObject());
  return capture;
}

// Checks the XML round trip first, then captures from the test simulation and compares one joint
// position, one joint velocity and the base position with the expected numbers.
bool OxSystemDataCapture::selfTest() const {
  bool result =
      OxXml::roundTripSelfTest(testObject(), "OxSystemDataCapture.xml", OxSim::OxSystemDataCaptureToken);
  // The test simulation holds "link-3" at 0.994958, at rest, on a base at
  // x = 1.
  OxSystemDataCapture captured = testObject();
  // The capture stands left of the && so that it runs even when the round trip failed; the checks
  // below need its data.
  result = captured.captureData(OxSystemSimulation::testObject()) && result;
  OxManipulatorDataCapture const& manipulator = captured.m_manipulatorCaptures[0];
  OxLinkDataCapture const* link = manipulator.linkDataCapture("link-3");
  OxDataCaptureType const* base = manipulator.dataCaptureType(OxSim::OxBasePositionDataCaptureTypeToken);
  // A missing capture or type fails the test here, before its data is read.
  if (link == nullptr || base == nullptr) return false;
  OxDataCaptureType const* position = link->dataCaptureType(OxSim::OxJointPositionDataCaptureTypeToken);
  OxDataCaptureType const* velocity = link->dataCaptureType(OxSim::OxJointVelocityDataCaptureTypeToken);
  if (position == nullptr || velocity == nullptr) return false;
  return result && std::abs(position->data()[0].value() - 0.994958) < 1e-6 &&
         std::abs(velocity->data()[0].value()) < 1e-6 && std::abs(base->data()[0].value() - 1.0) < 1e-6;
}

// The sources are built for this one call and last until captureFrom returns.
bool OxSystemDataCapture::captureData(OxSystemSimulation const& simulation) {
  return captureFrom(OxCaptureSources(simulation));
}

// A failing manipulator does not stop the others; each still gets its capture, and the result only
// tells whether all succeeded. With no manipulators it is true.
bool OxSystemDataCapture::captureFrom(OxCaptureSources const& sources) {
  bool captured = true;
  for (unsigned int i = 0; i < m_manipulatorCaptures.size(); ++i)
    if (!m_manipulatorCaptures[i].captureFrom(sources)) captured = false;
  return captured;
}

// Runs the add on the capture held for the manipulator, or on a new one if there is none. The
// callable gets a modifiable capture and returns whether it added anything.
template <class Add>
bool OxSystemDataCapture::addToManipulator(unsigned int manipulatorIndex, Add add) {
  // Also when the add fails: the plan never outlives a touched list.
  m_columnPlan.drop();
  unsigned int position = 0;
  bool added = false;
  if (findIndex(manipulatorIndex, position)) {
    added = add(m_manipulatorCaptures[position]);
  } else {
    // Built as a local and stored only after a successful add, so a failed one leaves no empty
    // capture in the list.
    OxManipulatorDataCapture capture;
    capture.setManipulatorIndex(manipulatorIndex);
    added = add(capture);
    if (added) m_manipulatorCaptures.pushBack(capture);
  }
  // A failed add changes no columns, so the old element size still holds.
  if (added) computeElementSize();
  return added;
}

// Counterpart of addToManipulator: runs the remove on the held capture and drops that capture once
// it holds no type at any level. An unknown manipulator gives false.
template <class Remove>
bool OxSystemDataCapture::removeFromManipulator(unsigned int manipulatorIndex, Remove remove) {
  // A failed remove may still erase an empty manipulator capture.
  m_columnPlan.drop();
  unsigned int position = 0;
  if (!findIndex(manipulatorIndex, position)) return false;
  bool const removed = remove(m_manipulatorCaptures[position]);
  // Must come after the remove, which works on this very element. Taking away the last kind of the
  // last link thus also takes away the manipulator's entry.
  if (m_manipulatorCaptures[position].isEmpty()) m_manipulatorCaptures.erase(position);
  // Even if an empty capture was erased just now, it had no columns, so the element size needs no
  // update.
  if (!removed) return false;
  computeElementSize();
  return true;
}

// Read-only lookup: runs the callable on the manipulator's capture and returns its result. For an
// unknown manipulator it returns the value-initialized result, which is false for the inclusion
// queries and 0 for the counts.
template <class Query>
auto OxSystemDataCapture::query(unsigned int manipulatorIndex, Query query) const {
  unsigned int position = 0;
  using Result = decltype(query(m_manipulatorCaptures[0]));
  if (!findIndex(manipulatorIndex, position)) return Result{};
  return query(m_manipulatorCaptures[position]);
}

bool OxSystemDataCapture::addManipulatorDataCaptureType(unsigned int const& manipulatorIndex,
                                                        OxToken const& kind) {
  return addToManipulator(
      manipulatorIndex, [&](OxManipulatorDataCapture& capture) { return capture.addDataCaptureType(kind); });
}

// The manipulator argument supplies the links the kind is added to; it is not checked against
// manipulatorIndex, so the caller must pass the matching one.
bool OxSystemDataCapture::addLinkDataCaptureType(unsigned int const& manipulatorIndex, OxToken const& kind,
                                                 OxIndividualManipulator const& manipulator) {
  return addToManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.addLinkDataCaptureType(kind, manipulator);
  });
}

bool OxSystemDataCapture::addLinkDataCaptureType(unsigned int const& manipulatorIndex,
                                                 std::string const& linkIdentifier, OxToken const& kind) {
  return addToManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.addLinkDataCaptureType(linkIdentifier, kind);
  });
}

// The position of the number tells the overloads apart: (0, kind, 2) adds the kind to
// end-effectors 0 and 1 of manipulator 0, while (0, 2, kind) adds it to end-effector 2 only.
bool OxSystemDataCapture::addEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                                        OxToken const& kind,
                                                        unsigned int const& endEffectorCount) {
  return addToManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.addEndEffectorDataCaptureType(kind, endEffectorCount);
  });
}

// Takes a configured type instead of a kind, so settings such as tolerances can be given along
// with it. As a held type of that kind is replaced, the columns may change even if the number of
// types does not.
bool OxSystemDataCapture::addEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                                        OxDataCaptureType const& captureType,
                                                        unsigned int const& endEffectorCount) {
  return addToManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.addEndEffectorDataCaptureType(captureType, endEffectorCount);
  });
}

bool OxSystemDataCapture::addEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                                        unsigned int const& endEffectorIndex,
                                                        OxDataCaptureType const& captureType) {
  return addToManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.addEndEffectorDataCaptureType(endEffectorIndex, captureType);
  });
}

bool OxSystemDataCapture::addEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                                        unsigned int const& endEffectorIndex,
                                                        OxToken const& kind) {
  return addToManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.addEndEffectorDataCaptureType(endEffectorIndex, kind);
  });
}

bool OxSystemDataCapture::removeManipulatorDataCaptureType(unsigned int const& manipulatorIndex,
                                                           OxToken const& kind) {
  return removeFromManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.removeDataCaptureType(kind);
  });
}

// Covers every link of the manipulator. Captures left without types disappear, so a later
// linkDataCapture lookup for such a link returns null.
bool OxSystemDataCapture::removeLinkDataCaptureType(unsigned int const& manipulatorIndex,
                                                    OxToken const& kind) {
  return removeFromManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.removeLinkDataCaptureType(kind);
  });
}

bool OxSystemDataCapture::removeLinkDataCaptureType(unsigned int const& manipulatorIndex,
                                                    std::string const& linkIdentifier, OxToken const& kind) {
  return removeFromManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.removeLinkDataCaptureType(linkIdentifier, kind);
  });
}

bool OxSystemDataCapture::removeEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                                           OxToken const& kind) {
  return removeFromManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.removeEndEffectorDataCaptureType(kind);
  });
}

// Touches a single end-effector; the overload without an index removes the kind from all of them.
bool OxSystemDataCapture::removeEndEffectorDataCaptureType(unsigned int const& manipulatorIndex,
                                                           unsigned int const& endEffectorIndex,
                                                           OxToken const& kind) {
  return removeFromManipulator(manipulatorIndex, [&](OxManipulatorDataCapture& capture) {
    return capture.removeEndEffectorDataCaptureType(endEffectorIndex, kind);
  });
}

// Looks at the manipulator-level types only; a kind held by a link or an end-effector needs one of
// the overloads below.
bool OxSystemDataCapture::isDataCaptureTypeIncluded(unsigned int const& manipulatorIndex,
                                                    OxToken const& kind) const {
  return query(manipulatorIndex, [&](OxManipulatorDataCapture const& capture) {
    return capture.isDataCaptureTypeIncluded(kind);
  });
}

bool OxSystemDataCapture::isDataCaptureTypeIncluded(unsigned int const& manipulatorIndex,
                                                    std::string const& linkIdentifier,
                                                    OxToken const& kind) const {
  return query(manipulatorIndex, [&](OxManipulatorDataCapture const& capture) {
    return capture.isDataCaptureTypeIncluded(linkIdentifier, kind);
  });
}

bool OxSystemDataCapture::isDataCaptureTypeIncluded(unsigned int const& manipulatorIndex,
                                                    unsigned int const& endEffectorIndex,
                                                    OxToken const& kind) const {
  return query(manipulatorIndex, [&](OxManipulatorDataCapture const& capture) {
    return capture.isDataCaptureTypeIncluded(endEffectorIndex, kind);
  });
}

// Counts types, not columns: a type with 20 values counts once. Types of links and end-effectors
// are not included.
unsigned int OxSystemDataCapture::numDataCaptureTypes(unsigned int const& manipulatorIndex) const {
  return query(manipulatorIndex,
               [](OxManipulatorDataCapture const& capture) { return capture.numDataCaptureTypes(); });
}

unsigned int OxSystemDataCapture::numDataCaptureTypes(unsigned int const& manipulatorIndex,
                                                      std::string const& linkIdentifier) const {
  return query(manipulatorIndex, [&](OxManipulatorDataCapture const& capture) {
    return capture.numDataCaptureTypes(linkIdentifier);
  });
}

unsigned int OxSystemDataCapture::numDataCaptureTypes(unsigned int const& manipulatorIndex,
                                                      unsigned int const& endEffectorIndex) const {
  return query(manipulatorIndex, [&](OxManipulatorDataCapture const& capture) {
    return capture.numDataCaptureTypes(endEffectorIndex);
  });
}

// Unlike the add methods this creates nothing: an unknown manipulator gives false. The test order
// matters, as the position is valid only once findIndex has succeeded.
bool OxSystemDataCapture::setDisableFlags(unsigned int const& manipulatorIndex, OxToken const& kind,
                                          Flags const& flags) {
  unsigned int position = 0;
  if (!findIndex(manipulatorIndex, position) || !m_manipulatorCaptures[position].setDisableFlags(kind, flags))
    return false;
  // Flags decide which values take a column, so the row length and the plan change with them.
  computeElementSize();
  return true;
}

bool OxSystemDataCapture::setDisableFlags(unsigned int const& manipulatorIndex,
                                          std::string const& linkIdentifier, OxToken const& kind,
                                          Flags const& flags) {
  unsigned int position = 0;
  if (!findIndex(manipulatorIndex, position) ||
      !m_manipulatorCaptures[position].setDisableFlags(linkIdentifier, kind, flags))
    return false;
  computeElementSize();
  return true;
}

// Here the second number is an end-effector index; without it the flags go to a manipulator-level
// type.
bool OxSystemDataCapture::setDisableFlags(unsigned int const& manipulatorIndex,
                                          unsigned int const& endEffectorIndex, OxToken const& kind,
                                          Flags const& flags) {
  unsigned int position = 0;
  if (!findIndex(manipulatorIndex, position) ||
      !m_manipulatorCaptures[position].setDisableFlags(endEffectorIndex, kind, flags))
    return false;
  computeElementSize();
  return true;
}

// Gives the values of the last capture without the time and path index columns that
// getStringElements puts in front. Although const, the first call after a change of the columns
// builds the plan, so it does modify the object's working state.
void OxSystemDataCapture::getDataElements(Values& values) const {
  // A caller that passes the same row for every step pays for the resize only when the number of
  // columns has changed.
  if (values.size() != m_elementSize) values.resize(m_elementSize);
  // The row is copied per captured step: from the flat plan, through the
  // row's plain pointer. The element size follows every change of the
  // columns; the bound keeps a type whose data outgrew its size from writing
  // past it.
  if (!m_columnPlan.isLaidOut()) m_columnPlan.layOut([this](auto visit) { forEachTypeInColumnOrder(visit); });
  m_columnPlan.copyActiveValues(values.vectorContainer().data(), values.size());
}

// Leaves the label as it is. With the list empty there is nothing to sum, so the size is set to 0
// directly and the plan dropped by hand instead of through computeElementSize.
void OxSystemDataCapture::removeAllDataCaptureTypes() {
  for (unsigned int i = 0; i < m_manipulatorCaptures.size(); ++i)
    m_manipulatorCaptures[i].removeAllDataCaptureTypes();
  m_manipulatorCaptures.clear();
  m_elementSize = 0;
  m_columnPlan.drop();
}

// The arrangement of the storage is left to OxCaptureStorageLayout, which storeData uses too, so
// allocating and storing follow one place.
void OxSystemDataCapture::allocateStorage(OxSystemDataStorage& storage) const {
  OxCaptureStorageLayout::allocateStorage(*this, storage);
}

void OxSystemDataCapture::storeData(OxSystemDataStorage& storage) const {
  // The scratch is a member so that it can be reused from one stored row to the next; it is
  // neither copied nor compared with the capture.
  OxCaptureStorageLayout::storeData(*this, storage, m_storeScratch);
}
