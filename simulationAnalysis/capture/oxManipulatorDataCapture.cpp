/*
 * Holds what is to be captured for one manipulator, namely its own capture types plus one capture
 * object per chosen link and end-effector, and runs all of it for a row. The editing methods find
 * a link's capture by identifier and an end-effector's by index through findIndex, then leave the
 * change to that capture. Captures are created when a first type is added and erased when removing
 * a type leaves them empty, with both rules kept in the small templates below. captureFrom
 * resolves the manipulator's sources once and shares them with every capture of the row.
 */
#include "simulationAnalysis/capture/oxManipulatorDataCapture.h"

#include <memory>
#include <typeinfo>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"
#include "simulationAnalysis/capture/oxCaptureTypeListEdits.h"
#include "xml/oxSelfTestRoundTrip.h"

// The end-effector working states are scratch data of captureFrom and are not taken from the other
// object; assignment and comparison pass over them as well.
OxManipulatorDataCapture::OxManipulatorDataCapture(OxManipulatorDataCapture const& other)
    : OxXmlCompoundType(other),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_dataCaptureTypeVector(other.m_dataCaptureTypeVector),
      m_linkDataCaptureVector(other.m_linkDataCaptureVector),
      m_endEffectorDataCaptureVector(other.m_endEffectorDataCaptureVector) {}

OxManipulatorDataCapture::~OxManipulatorDataCapture() = default;

OxManipulatorDataCapture& OxManipulatorDataCapture::operator=(OxManipulatorDataCapture const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorIndex = other.m_manipulatorIndex;
    m_dataCaptureTypeVector = other.m_dataCaptureTypeVector;
    m_linkDataCaptureVector = other.m_linkDataCaptureVector;
    m_endEffectorDataCaptureVector = other.m_endEffectorDataCaptureVector;
  }
  return *this;
}

bool OxManipulatorDataCapture::operator==(OxManipulatorDataCapture const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulatorIndex == other.m_manipulatorIndex &&
         m_dataCaptureTypeVector == other.m_dataCaptureTypeVector &&
         m_linkDataCaptureVector == other.m_linkDataCaptureVector &&
         m_endEffectorDataCaptureVector == other.m_endEffectorDataCaptureVector;
}

void OxManipulatorDataCapture::registerComponents() {
  registerComponent(OxSim::OxManipulatorIndexToken, &m_manipulatorIndex);
  registerComponent(OxSim::OxDataCaptureTypeVectorToken, &m_dataCaptureTypeVector);
  registerComponent(OxSim::OxLinkDataCaptureVectorToken, &m_linkDataCaptureVector);
  registerComponent(OxSim::OxEndEffectorDataCaptureVectorToken, &m_endEffectorDataCaptureVector);
}

// The exact type is tested before the cast, so objects of different classes are unequal even if
// their common members agree.
bool OxManipulatorDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorDataCapture const*>(other);
}

OxManipulatorDataCapture OxManipulatorDataCapture::testObject() {
  OxManipulatorDataCapture capture;
  capture.addDataCaptureType(OxSim::OxBasePositionDataCaptureTypeToken);
  capture.addDataCaptureType(OxSim::OxBaseVelocityDataCaptureTypeToken);
  capture.addLinkDataCapture(OxLinkDataCapture::testObject());
  return capture;
}

bool OxManipulatorDataCapture::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorDataCapture.xml",
                                  OxSim::OxManipulatorDataCaptureToken);
}

namespace {

// The index of the base link, as the manipulator-level kinds are called.
unsigned int const theBaseLinkIndex = static_cast<unsigned int>(-2);

// Adds `what` (a kind token or a type) to the capture at `position` of
// `captures`, or to a new capture made by `make` and kept only when that
// add succeeded.
template <class Captures, class Make, class Add>
bool addToCapture(Captures& captures, bool found, unsigned int position, Make make, Add add) {
  // The position is meaningful only when `found` is true. An existing capture stays in the list
  // whether or not the add succeeds.
  if (found) return add(captures[position]);
  auto capture = make();
  // Adding comes before pushBack, so a refused kind leaves no empty capture behind: asking for an
  // unregistered kind on "link-3" returns false and the list is as before.
  if (!add(capture)) return false;
  captures.pushBack(capture);
  return true;
}

// Removes the kind from the capture at `position`, erasing the capture when
// it is left without types.
template <class Captures>
bool removeFromCapture(Captures& captures, unsigned int position, OxToken const& kind) {
  bool const removed = captures[position].removeDataCaptureType(kind);
  // The emptiness test does not depend on `removed`: a capture that already had no types is erased
  // too, while the result stays false.
  if (captures[position].numDataCaptureTypes() == 0) captures.erase(position);
  return removed;
}

// Goes through all captures without stopping at the first hit; the result is true when at least
// one of them held the kind.
template <class Captures>
bool removeFromEvery(Captures& captures, OxToken const& kind) {
  bool removed = false;
  // Runs from the back because an erase shifts the later captures down, and those have been
  // visited already. The decrement inside the test suits an unsigned index: a size of 3 gives 2,
  // 1, 0 and a size of 0 never enters the loop.
  for (unsigned int i = captures.size(); i-- > 0;)
    if (removeFromCapture(captures, i, kind)) removed = true;
  return removed;
}

}  // namespace

bool OxManipulatorDataCapture::captureData(OxSystemSimulation const& simulation) {
  return captureFrom(OxCaptureSources(simulation));
}

// Runs the manipulator's own types, then the links, then the end-effectors. A failure is recorded
// but stops nothing, so the remaining values of the row are still captured.
bool OxManipulatorDataCapture::captureFrom(OxCaptureSources const& sources) {
  unsigned int const m = manipulatorIndex();
  // The manipulator's sources are looked up once for the row; the row's
  // types only read them. Nothing of them is kept for the next row.
  OxManipulatorSources resolved;
  sources.resolve(m, resolved);
  // The caller's sources are const and may serve other manipulators, so the row's pointers are set
  // on a copy. That copy points to the local `resolved` and must not outlive this call.
  OxCaptureSources row = sources;
  row.resolved = &resolved;
  bool captured = true;
  // theBaseLinkIndex wraps to a huge number, 4294967294 with a 32-bit unsigned int. The base and
  // centre of mass kinds ignore it, and a kind that compares it with an array size fails its
  // bounds test.
  for (OxDataCaptureType* type : m_dataCaptureTypeVector.vectorContainer())
    if (type == nullptr || !type->captureFrom(row, m, theBaseLinkIndex)) captured = false;
  for (OxLinkDataCapture& link : m_linkDataCaptureVector.vectorContainer())
    if (!link.captureFrom(row, m)) captured = false;
  // Without end-effector captures the working states are not needed, so preparing them is skipped.
  if (m_endEffectorDataCaptureVector.size() == 0) return captured;
  // Must come before the loop, since the working states survive from row to row and are shared by
  // all end-effector captures of this one.
  m_endEffectorWorkingStates.beginRow(m);
  row.workingStates = &m_endEffectorWorkingStates;
  for (OxEndEffectorDataCapture& endEffector : m_endEffectorDataCaptureVector.vectorContainer())
    if (!endEffector.captureFrom(row, m)) captured = false;
  return captured;
}

OxDataCaptureType const* OxManipulatorDataCapture::dataCaptureType(OxToken const& kind) const {
  return m_dataCaptureTypeVector.findDataCaptureByToken(kind, nullptr);
}

bool OxManipulatorDataCapture::addDataCaptureType(OxToken const& kind) {
  return OxCaptureTypeListEdits::addKind(m_dataCaptureTypeVector, kind, OxDataCaptureType::manipulatorLevel);
}

bool OxManipulatorDataCapture::removeDataCaptureType(OxToken const& kind) {
  return OxCaptureTypeListEdits::removeKind(m_dataCaptureTypeVector, kind);
}

bool OxManipulatorDataCapture::isDataCaptureTypeIncluded(OxToken const& kind) const {
  return dataCaptureType(kind) != nullptr;
}

bool OxManipulatorDataCapture::setDisableFlags(OxToken const& kind, Flags const& flags) {
  return OxCaptureTypeListEdits::setFlags(m_dataCaptureTypeVector, kind, flags);
}

// Adds the kind to every link that has a joint index, creating captures as needed. The level is
// checked first, so a kind of another level changes nothing.
bool OxManipulatorDataCapture::addLinkDataCaptureType(OxToken const& kind,
                                                      OxIndividualManipulator const& manipulator) {
  if (!OxCaptureTypeListEdits::isKindOfLevel(kind, OxDataCaptureType::linkLevel)) return false;
  unsigned int const joints = manipulator.jointDof();
  // Visits indices 0 to jointDof() - 1, so the base link with its special index gets no capture.
  // Captures are keyed by label: two links labelled alike share one capture, and the second add
  // finds the kind already there.
  for (unsigned int b = 0; b < joints; ++b) {
    OxManipulatorLink const* link = manipulator.linkByIndex(b);
    if (link != nullptr) addLinkDataCaptureType(link->label(), kind);
  }
  // True means that the kind suits links, not that something was added; the results of the single
  // adds are not collected, and a manipulator without joints also gives true.
  return true;
}

bool OxManipulatorDataCapture::addLinkDataCaptureType(std::string const& linkIdentifier,
                                                      OxToken const& kind) {
  // The value matters only if findIndex succeeds, because findIndex leaves it untouched otherwise
  // and addToCapture then does not read it.
  unsigned int position = 0;
  bool const found = findIndex(linkIdentifier, position);
  return addToCapture(
      m_linkDataCaptureVector, found, position,
      [&linkIdentifier] {
        OxLinkDataCapture capture;
        capture.setLinkIdentifier(linkIdentifier);
        return capture;
      },
      [&kind](OxLinkDataCapture& capture) { return capture.addDataCaptureType(kind); });
}

// A count of 2 addresses the end-effector indices 0 and 1. As with the links, the result tells
// only whether the kind has the right level.
bool OxManipulatorDataCapture::addEndEffectorDataCaptureType(OxToken const& kind,
                                                             unsigned int const& endEffectorCount) {
  if (!OxCaptureTypeListEdits::isKindOfLevel(kind, OxDataCaptureType::endEffectorLevel)) return false;
  for (unsigned int e = 0; e < endEffectorCount; ++e) addEndEffectorDataCaptureType(e, kind);
  return true;
}

// Differs from the token overload in that the given object, with its settings, is what each
// end-effector receives, and not a default object of the kind.
bool OxManipulatorDataCapture::addEndEffectorDataCaptureType(OxDataCaptureType const& captureType,
                                                             unsigned int const& endEffectorCount) {
  if (captureType.type() != OxDataCaptureType::endEffectorLevel) return false;
  // A type held by one of these captures is replaced (and the captures may
  // move) while the loop runs: every end-effector gets a copy of this one.
  std::unique_ptr<OxXmlObject> const copy(captureType.clone());
  // The cast back is unchecked and relies on clone() of a capture type returning a capture type.
  // The reference is valid as long as `copy`, which outlives the loop.
  OxDataCaptureType const& given = static_cast<OxDataCaptureType const&>(*copy);
  for (unsigned int e = 0; e < endEffectorCount; ++e) addEndEffectorDataCaptureType(e, given);
  return true;
}

namespace {

// Shared by the two overloads below, so that a new capture bears its index before it enters the
// list; findIndex could not find it otherwise.
OxEndEffectorDataCapture endEffectorCaptureOf(unsigned int index) {
  OxEndEffectorDataCapture capture;
  capture.setEndEffectorIndex(index);
  return capture;
}

}  // namespace

// The argument order tells the overloads apart: index first addresses a single end-effector, kind
// first addresses as many as the count says.
bool OxManipulatorDataCapture::addEndEffectorDataCaptureType(unsigned int const& endEffectorIndex,
                                                             OxToken const& kind) {
  unsigned int position = 0;
  bool const found = findIndex(endEffectorIndex, position);
  return addToCapture(
      m_endEffectorDataCaptureVector, found, position,
      [&endEffectorIndex] { return endEffectorCaptureOf(endEffectorIndex); },
      [&kind](OxEndEffectorDataCapture& capture) { return capture.addDataCaptureType(kind); });
}

bool OxManipulatorDataCapture::addEndEffectorDataCaptureType(unsigned int const& endEffectorIndex,
                                                             OxDataCaptureType const& captureType) {
  unsigned int position = 0;
  bool const found = findIndex(endEffectorIndex, position);
  return addToCapture(
      m_endEffectorDataCaptureVector, found, position,
      [&endEffectorIndex] { return endEffectorCaptureOf(endEffectorIndex); },
      [&captureType](OxEndEffectorDataCapture& capture) { return capture.addDataCaptureType(captureType); });
}

bool OxManipulatorDataCapture::removeLinkDataCaptureType(OxToken const& kind) {
  return removeFromEvery(m_linkDataCaptureVector, kind);
}

bool OxManipulatorDataCapture::removeEndEffectorDataCaptureType(OxToken const& kind) {
  return removeFromEvery(m_endEffectorDataCaptureVector, kind);
}

// Short-circuits when the link has no capture, so removeFromCapture always gets a valid position.
// Removing the last kind also removes the link's capture, and linkDataCapture then returns null
// for it.
bool OxManipulatorDataCapture::removeLinkDataCaptureType(std::string const& linkIdentifier,
                                                         OxToken const& kind) {
  unsigned int position = 0;
  return findIndex(linkIdentifier, position) && removeFromCapture(m_linkDataCaptureVector, position, kind);
}

bool OxManipulatorDataCapture::removeEndEffectorDataCaptureType(unsigned int const& endEffectorIndex,
                                                                OxToken const& kind) {
  unsigned int position = 0;
  return findIndex(endEffectorIndex, position) &&
         removeFromCapture(m_endEffectorDataCaptureVector, position, kind);
}

// The pointer refers to an element of the list, so it must not be kept across calls that add or
// remove captures.
OxLinkDataCapture const* OxManipulatorDataCapture::linkDataCapture(std::string const& linkIdentifier) const {
  unsigned int position = 0;
  return findIndex(linkIdentifier, position) ? &m_linkDataCaptureVector[position] : nullptr;
}

OxEndEffectorDataCapture const* OxManipulatorDataCapture::endEffectorDataCapture(
    unsigned int const& endEffectorIndex) const {
  unsigned int position = 0;
  return findIndex(endEffectorIndex, position) ? &m_endEffectorDataCaptureVector[position] : nullptr;
}

// Drops the whole capture with whatever types it holds, unlike removeLinkDataCaptureType, which
// takes out one kind.
bool OxManipulatorDataCapture::removeLinkDataCapture(std::string const& linkIdentifier) {
  unsigned int position = 0;
  return findIndex(linkIdentifier, position) && m_linkDataCaptureVector.erase(position);
}

bool OxManipulatorDataCapture::removeEndEffectorDataCapture(unsigned int const& endEffectorIndex) {
  unsigned int position = 0;
  return findIndex(endEffectorIndex, position) && m_endEffectorDataCaptureVector.erase(position);
}

bool OxManipulatorDataCapture::isDataCaptureTypeIncluded(std::string const& linkIdentifier,
                                                         OxToken const& kind) const {
  OxLinkDataCapture const* capture = linkDataCapture(linkIdentifier);
  return capture != nullptr && capture->isDataCaptureTypeIncluded(kind);
}

bool OxManipulatorDataCapture::isDataCaptureTypeIncluded(unsigned int const& endEffectorIndex,
                                                         OxToken const& kind) const {
  OxEndEffectorDataCapture const* capture = endEffectorDataCapture(endEffectorIndex);
  return capture != nullptr && capture->isDataCaptureTypeIncluded(kind);
}

// Zero stands both for a link without a capture and for a capture without types; linkDataCapture
// tells the two apart.
unsigned int OxManipulatorDataCapture::numDataCaptureTypes(std::string const& linkIdentifier) const {
  OxLinkDataCapture const* capture = linkDataCapture(linkIdentifier);
  return capture != nullptr ? capture->numDataCaptureTypes() : 0u;
}

unsigned int OxManipulatorDataCapture::numDataCaptureTypes(unsigned int const& endEffectorIndex) const {
  OxEndEffectorDataCapture const* capture = endEffectorDataCapture(endEffectorIndex);
  return capture != nullptr ? capture->numDataCaptureTypes() : 0u;
}

// Changes only what exists: an unknown link or a kind its capture does not hold gives false, and
// no capture is created.
bool OxManipulatorDataCapture::setDisableFlags(std::string const& linkIdentifier, OxToken const& kind,
                                               Flags const& flags) {
  unsigned int position = 0;
  return findIndex(linkIdentifier, position) &&
         m_linkDataCaptureVector[position].setDisableFlags(kind, flags);
}

bool OxManipulatorDataCapture::setDisableFlags(unsigned int const& endEffectorIndex, OxToken const& kind,
                                               Flags const& flags) {
  unsigned int position = 0;
  return findIndex(endEffectorIndex, position) &&
         m_endEffectorDataCaptureVector[position].setDisableFlags(kind, flags);
}

// The link and end-effector captures go with their types, so their identifiers and indices are
// lost as well; only the manipulator index stays.
void OxManipulatorDataCapture::removeAllDataCaptureTypes() {
  m_dataCaptureTypeVector.clear();
  m_linkDataCaptureVector.clear();
  m_endEffectorDataCaptureVector.clear();
}

// A linear search in which the first match wins. If two captures bear the same identifier, the
// later one still captures but cannot be reached by the editing methods that go through here.
// `position` is written only on success.
bool OxManipulatorDataCapture::findIndex(std::string const& linkIdentifier, unsigned int& position) const {
  for (unsigned int i = 0; i < m_linkDataCaptureVector.size(); ++i) {
    if (m_linkDataCaptureVector[i].linkIdentifier() == linkIdentifier) {
      position = i;
      return true;
    }
  }
  return false;
}

// Compares the index stored in each capture, not its place in the list: with captures for
// end-effectors 2 and 0, looking for 0 gives position 1.
bool OxManipulatorDataCapture::findIndex(unsigned int const& endEffectorIndex, unsigned int& position) const {
  for (unsigned int i = 0; i < m_endEffectorDataCaptureVector.size(); ++i) {
    if (m_endEffectorDataCaptureVector[i].endEffectorIndex() == endEffectorIndex) {
      position = i;
      return true;
    }
  }
  return false;
}

// Counts captures and not their types, so a link capture that holds no types already makes this
// false.
bool OxManipulatorDataCapture::isEmpty() const {
  return m_dataCaptureTypeVector.size() == 0 && m_linkDataCaptureVector.size() == 0 &&
         m_endEffectorDataCaptureVector.size() == 0;
}

OxDataCaptureTypeVector const& OxManipulatorDataCapture::allAvailableDataCaptureTypes() {
  static OxDataCaptureTypeVector const theAvailableDataCaptureTypeVector =
      OxDataCaptureTypeVector::kindsOfLevel(OxDataCaptureType::manipulatorLevel);
  return theAvailableDataCaptureTypeVector;
}
