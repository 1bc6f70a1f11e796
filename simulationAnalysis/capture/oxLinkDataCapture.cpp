/*
 * Keeps the list of link-level capture types wanted for one link and runs them against a
 * simulation. Edits of the list are delegated to OxCaptureTypeListEdits, which is told the level
 * when a kind is added. A capture goes from captureData, which wraps the simulation in
 * OxCaptureSources, to captureFrom, which turns the link identifier into an index and passes that
 * index to each type. The index found is kept between captures as a shortcut and is checked before
 * it is used again.
 */
#include "simulationAnalysis/capture/oxLinkDataCapture.h"

#include <typeinfo>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"
#include "simulationAnalysis/capture/oxCaptureTypeListEdits.h"
#include "xml/oxSelfTestRoundTrip.h"

// The remembered link is left at its defaults, so the first capture by a copy searches by
// identifier.
OxLinkDataCapture::OxLinkDataCapture(OxLinkDataCapture const& other)
    : OxXmlCompoundType(other),
      m_linkIdentification(other.m_linkIdentification),
      m_dataCaptureTypeVector(other.m_dataCaptureTypeVector) {}

OxLinkDataCapture::~OxLinkDataCapture() = default;

// The target keeps its own remembered link, which may belong to the old identifier. That does no
// harm: if it remembered index 2 for "link-2" and is assigned "link-3", captureFrom sees the label
// differ and searches again.
OxLinkDataCapture& OxLinkDataCapture::operator=(OxLinkDataCapture const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_linkIdentification = other.m_linkIdentification;
    m_dataCaptureTypeVector = other.m_dataCaptureTypeVector;
  }
  return *this;
}

bool OxLinkDataCapture::operator==(OxLinkDataCapture const& other) const {
  return OxXmlCompoundType::operator==(other) && m_linkIdentification == other.m_linkIdentification &&
         m_dataCaptureTypeVector == other.m_dataCaptureTypeVector;
}

void OxLinkDataCapture::registerComponents() {
  registerComponent(OxSim::OxLinkIdentificationToken, &m_linkIdentification);
  registerComponent(OxSim::OxDataCaptureTypeVectorToken, &m_dataCaptureTypeVector);
}

// The exact type is compared before the cast, so an object of a derived class is unequal, and the
// static_cast is reached only when it is valid.
bool OxLinkDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkDataCapture const*>(other);
}

OxLinkDataCapture OxLinkDataCapture::testObject() {
  OxLinkDataCapture capture;
  capture.setLinkIdentifier("link-3");
  capture.addDataCaptureType(OxSim::OxJointPositionDataCaptureTypeToken);
  capture.addDataCaptureType(OxSim::OxJointVelocityDataCaptureTypeToken);
  return capture;
}

bool OxLinkDataCapture::selfTest() const {
  // The result is held back so that the capture below is tried even when the round trip fails.
  bool const result =
      OxXml::roundTripSelfTest(testObject(), "OxLinkDataCapture.xml", OxSim::OxLinkDataCaptureToken);
  OxLinkDataCapture captured = testObject();
  return captured.captureData(OxSystemSimulation::testObject(), 0u) && result;
}

bool OxLinkDataCapture::captureData(OxSystemSimulation const& simulation,
                                    unsigned int const& manipulatorIndex) {
  // The temporary sources live until captureFrom returns, so nothing called from there may keep a
  // reference to them.
  return captureFrom(OxCaptureSources(simulation), manipulatorIndex);
}

OxDataCaptureType const* OxLinkDataCapture::dataCaptureType(OxToken const& kind) const {
  return m_dataCaptureTypeVector.findDataCaptureByToken(kind, nullptr);
}

bool OxLinkDataCapture::addDataCaptureType(OxToken const& kind) {
  return OxCaptureTypeListEdits::addKind(m_dataCaptureTypeVector, kind, OxDataCaptureType::linkLevel);
}

bool OxLinkDataCapture::removeDataCaptureType(OxToken const& kind) {
  return OxCaptureTypeListEdits::removeKind(m_dataCaptureTypeVector, kind);
}

bool OxLinkDataCapture::isDataCaptureTypeIncluded(OxToken const& kind) const {
  return dataCaptureType(kind) != nullptr;
}

bool OxLinkDataCapture::setDisableFlags(OxToken const& kind, OxDataCaptureType::Flags const& flags) {
  return OxCaptureTypeListEdits::setFlags(m_dataCaptureTypeVector, kind, flags);
}

OxDataCaptureTypeVector const& OxLinkDataCapture::allAvailableDataCaptureTypes() {
  static OxDataCaptureTypeVector const theAvailableDataCaptureTypeVector =
      OxDataCaptureTypeVector::kindsOfLevel(OxDataCaptureType::linkLevel);
  return theAvailableDataCaptureTypeVector;
}

bool OxLinkDataCapture::captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex) {
  // With no types there is nothing to fail, so this is a success even when the manipulator does
  // not exist.
  if (m_dataCaptureTypeVector.size() == 0) return true;
  OxIndividualManipulator const* manipulator = sources.of(manipulatorIndex).manipulator;
  if (manipulator == nullptr) return false;
  // The name look-up searches the manipulator's label map; the index found
  // last is taken again while the same manipulator's link there still bears
  // the identifier, so that a changed manipulator is searched afresh.
  OxManipulatorLink const* link = manipulator == m_foundIn ? manipulator->linkByIndex(m_foundIndex) : nullptr;
  // An identifier set since the last capture, or links renumbered or relabelled in the same
  // manipulator, makes one of these tests fail and leads to the search.
  if (link == nullptr || link->linkIndex() != m_foundIndex || link->label() != linkIdentifier()) {
    link = manipulator->linkByIdentifier(linkIdentifier());
    // After a failed search the remembered manipulator is cleared, so the next capture searches
    // again instead of trying an old index. The index itself may stay, as it is not used without a
    // matching manipulator.
    m_foundIn = link != nullptr ? manipulator : nullptr;
    if (link != nullptr) m_foundIndex = link->linkIndex();
  }
  if (link == nullptr) return false;
  // Both ways here leave m_foundIndex equal to the found link's own index: the shortcut has tested
  // it and the search has just stored it.
  unsigned int const linkIndex = m_foundIndex;
  bool captured = true;
  // A failing type does not end the loop: with three types of which the second fails, the third is
  // still captured and the result is false.
  for (OxDataCaptureType* type : m_dataCaptureTypeVector.vectorContainer())
    if (type == nullptr || !type->captureFrom(sources, manipulatorIndex, linkIndex)) captured = false;
  return captured;
}
