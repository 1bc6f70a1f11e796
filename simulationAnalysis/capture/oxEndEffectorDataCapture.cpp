/*
 * Holds the capture types of one end-effector and runs them together. A capture from a simulation
 * is first turned into capture sources, which are then handed to each type along with the
 * manipulator index and the stored end-effector index. Types are found by token, and both ways of
 * adding one accept the end-effector level only. Edits by token go through the list-edit helpers,
 * while adding a ready-made type is done here.
 */
#include "simulationAnalysis/capture/oxEndEffectorDataCapture.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"
#include "simulationAnalysis/capture/oxCaptureTypeListEdits.h"
#include "xml/oxSelfTestRoundTrip.h"

// The index and the type list are the whole stored state. A further member must also be added to
// the assignment, the comparison and registerComponents().
OxEndEffectorDataCapture::OxEndEffectorDataCapture(OxEndEffectorDataCapture const& other)
    : OxXmlCompoundType(other),
      m_endEffectorIndex(other.m_endEffectorIndex),
      m_dataCaptureTypeVector(other.m_dataCaptureTypeVector) {}

OxEndEffectorDataCapture::~OxEndEffectorDataCapture() = default;

OxEndEffectorDataCapture& OxEndEffectorDataCapture::operator=(OxEndEffectorDataCapture const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_endEffectorIndex = other.m_endEffectorIndex;
    m_dataCaptureTypeVector = other.m_dataCaptureTypeVector;
  }
  return *this;
}

bool OxEndEffectorDataCapture::operator==(OxEndEffectorDataCapture const& other) const {
  return OxXmlCompoundType::operator==(other) && m_endEffectorIndex == other.m_endEffectorIndex &&
         m_dataCaptureTypeVector == other.m_dataCaptureTypeVector;
}

void OxEndEffectorDataCapture::registerComponents() {
  registerComponent(OxSim::OxEndEffectorIndexToken, &m_endEffectorIndex);
  registerComponent(OxSim::OxDataCaptureTypeVectorToken, &m_dataCaptureTypeVector);
}

bool OxEndEffectorDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEndEffectorDataCapture const*>(other);
}

bool OxEndEffectorDataCapture::selfTest() const {
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxEndEffectorDataCapture.xml",
                                               OxSim::OxEndEffectorDataCaptureToken);
  OxEndEffectorDataCapture captured = testObject();
  // The capture is the left operand, so it runs even when the round trip has failed.
  return captured.captureData(OxSystemSimulation::testObject(), 0u) && result;
}

bool OxEndEffectorDataCapture::captureData(OxSystemSimulation const& simulation,
                                           unsigned int const& manipulatorIndex) {
  // The sources are a temporary that lasts until captureFrom() returns, so a capture type must not
  // keep a reference to them.
  return captureFrom(OxCaptureSources(simulation), manipulatorIndex);
}

OxDataCaptureType const* OxEndEffectorDataCapture::dataCaptureType(OxToken const& kind) const {
  return m_dataCaptureTypeVector.findDataCaptureByToken(kind, nullptr);
}

bool OxEndEffectorDataCapture::addDataCaptureType(OxToken const& kind) {
  return OxCaptureTypeListEdits::addKind(m_dataCaptureTypeVector, kind, OxDataCaptureType::endEffectorLevel);
}

bool OxEndEffectorDataCapture::removeDataCaptureType(OxToken const& kind) {
  return OxCaptureTypeListEdits::removeKind(m_dataCaptureTypeVector, kind);
}

bool OxEndEffectorDataCapture::isDataCaptureTypeIncluded(OxToken const& kind) const {
  return dataCaptureType(kind) != nullptr;
}

bool OxEndEffectorDataCapture::setDisableFlags(OxToken const& kind, OxDataCaptureType::Flags const& flags) {
  return OxCaptureTypeListEdits::setFlags(m_dataCaptureTypeVector, kind, flags);
}

// Finding the kinds of a level creates an object of every registered kind, so the result is kept
// in a local static. The reference stays valid until the program ends.
OxDataCaptureTypeVector const& OxEndEffectorDataCapture::allAvailableDataCaptureTypes() {
  static OxDataCaptureTypeVector const theAvailableDataCaptureTypeVector =
      OxDataCaptureTypeVector::kindsOfLevel(OxDataCaptureType::endEffectorLevel);
  return theAvailableDataCaptureTypeVector;
}

bool OxEndEffectorDataCapture::captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex) {
  // Every type is called; any failure shows in the result.
  bool captured = true;
  unsigned int const endEffector = endEffectorIndex();
  // A null entry counts as a failure but does not stop the loop, so the types after it still
  // capture. An empty list gives true.
  for (OxDataCaptureType* type : m_dataCaptureTypeVector.vectorContainer())
    if (type == nullptr || !type->captureFrom(sources, manipulatorIndex, endEffector)) captured = false;
  return captured;
}

bool OxEndEffectorDataCapture::addDataCaptureType(OxDataCaptureType const& captureType) {
  if (captureType.type() != OxDataCaptureType::endEffectorLevel) return false;
  // Position is written only when a type of the kind is held, and is read only in that case.
  unsigned int position = 0;
  bool const held = m_dataCaptureTypeVector.findDataCaptureByToken(captureType.token(), &position) != nullptr;
  // Copied before the held type goes: that may be `captureType` itself.
  m_dataCaptureTypeVector.pushBack(captureType);
  // Appending leaves earlier positions unchanged, so the one found above still fits. With B held
  // in {A, B, C}, the list becomes {A, B, C, new B}, and erasing position 1 gives {A, C, new B}.
  // `captureType` must not be read after this line, since it may have been the erased element.
  if (held) m_dataCaptureTypeVector.erase(position);
  return true;
}
