#include "simulationAnalysis/capture/oxSystemDataCapture.h"

#include <typeinfo>

#include "foundCore/oxStringConversions.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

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
  }
  return *this;
}

bool OxSystemDataCapture::operator==(OxSystemDataCapture const& other) const {
  return OxBaseSystemDataComponent::operator==(other) && m_label == other.m_label &&
         m_manipulatorCaptures == other.m_manipulatorCaptures;
}

template <class Visit>
void OxSystemDataCapture::forEachType(Visit visit) const {
  std::string prefix;
  for (unsigned int m = 0; m < m_manipulatorCaptures.size(); ++m) {
    OxManipulatorDataCapture const& manipulator = m_manipulatorCaptures[m];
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

void OxSystemDataCapture::getStringElements(std::vector<std::string>& labels) const {
  labels.resize(m_elementSize + 2);
  labels[0] = "Time";
  labels[1] = "Point Path Index";
  std::size_t next = 2;
  forEachType([&](std::string const& prefix, OxDataCaptureType const& type) {
    unsigned int const size = type.dataSize();
    Flags const& flags = type.disableFlags();
    for (unsigned int k = 0; k < size; ++k) {
      if (k < flags.size() && flags[k].value()) continue;
      // Every change of the columns recomputes the element size, so the row
      // is long enough; the check keeps a kind that breaks that from writing
      // past it.
      if (next >= labels.size()) return;
      labels[next] = prefix + type.description();
      if (size > 1) labels[next] += ":" + type.label(k);
      ++next;
    }
  });
}

void OxSystemDataCapture::addManipulatorDataCapture(OxManipulatorDataCapture const& capture) {
  m_manipulatorCaptures.pushBack(capture);
  computeElementSize();
}

OxManipulatorDataCapture const* OxSystemDataCapture::manipulatorDataCapture(
    unsigned int const& manipulatorIndex) const {
  unsigned int position = 0;
  return findIndex(manipulatorIndex, position) ? &m_manipulatorCaptures[position] : nullptr;
}

bool OxSystemDataCapture::removeManipulatorDataCapture(unsigned int const& manipulatorIndex) {
  unsigned int position = 0;
  if (!findIndex(manipulatorIndex, position)) return false;
  m_manipulatorCaptures.erase(position);
  computeElementSize();
  return true;
}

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

void OxSystemDataCapture::computeElementSize() {
  unsigned int size = 0;
  forEachType([&size](std::string const&, OxDataCaptureType const& type) { size += type.activeDataSize(); });
  m_elementSize = size;
}

void OxSystemDataCapture::getActiveData(Flags const& flags, Values const& data, Values& out) const {
  out.clear();
  for (unsigned int i = 0; i < data.size(); ++i)
    if (i >= flags.size() || !flags[i].value()) out.pushBack(data[i]);
}

bool OxSystemDataCapture::read(OxXmlReader& reader) {
  bool const result = OxBaseSystemDataComponent::read(reader);
  computeElementSize();
  return result;
}

void OxSystemDataCapture::registerComponents() {
  registerComponent(OxSim::OxSystemDataCaptureLabelToken, &m_label);
  registerComponent(OxSim::OxManipulatorDataCaptureVectorToken, &m_manipulatorCaptures);
}

bool OxSystemDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemDataCapture const*>(other);
}

OxToken const& OxSystemDataCapture::classToken() { return OxSim::OxGeneralCaptureToken; }

OxSystemDataCapture OxSystemDataCapture::testObject() {
  OxSystemDataCapture capture;
  capture.addManipulatorDataCapture(OxManipulatorDataCapture::testObject());
  return capture;
}

bool OxSystemDataCapture::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemDataCapture.xml", OxSim::OxSystemDataCaptureToken);
}
