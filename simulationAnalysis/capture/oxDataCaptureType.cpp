/*
 * Keeps the flags, labels and values common to the capture kinds and leads from a simulation to a
 * kind's own capture. A kind's constructor sets labels and zeroed data through `setLabelsAndSize`;
 * later `captureData` gathers the sources and passes them to the kind's `captureFrom`.
 */
#include "simulationAnalysis/capture/oxDataCaptureType.h"

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

OxDataCaptureType::OxDataCaptureType(OxDataCaptureType const& other)
    : OxXmlCompoundType(other),
      m_disableFlags(other.m_disableFlags),
      m_dataLabels(other.m_dataLabels),
      m_data(other.m_data) {}

OxDataCaptureType::~OxDataCaptureType() = default;

OxDataCaptureType& OxDataCaptureType::operator=(OxDataCaptureType const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_disableFlags = other.m_disableFlags;
    m_dataLabels = other.m_dataLabels;
    m_data = other.m_data;
  }
  return *this;
}

bool OxDataCaptureType::operator==(OxDataCaptureType const& other) const {
  return OxXmlCompoundType::operator==(other) && m_disableFlags == other.m_disableFlags &&
         m_dataLabels == other.m_dataLabels && m_data == other.m_data;
}

std::string const& OxDataCaptureType::label(unsigned int i) const {
  // Static, so that the reference returned for a missing label stays valid after the call.
  static std::string const theEmptyLabel;
  return i < m_dataLabels.size() ? m_dataLabels[i].value() : theEmptyLabel;
}

unsigned int OxDataCaptureType::activeDataSize() const {
  Flags const& flags = disableFlags();
  unsigned int const size = dataSize();
  unsigned int active = 0;
  // With a size of 7 and the flags true, false, column 0 is left out and columns 2 to 6 count for
  // want of a flag, giving 6.
  for (unsigned int i = 0; i < size; ++i)
    if (i >= flags.size() || !flags[i].value()) ++active;
  return active;
}

void OxDataCaptureType::registerComponents() {
  registerComponent(OxSim::OxDisableFlagsToken, &m_disableFlags);
  registerComponent(OxSim::OxDataLabelsToken, &m_dataLabels);
}

void OxDataCaptureType::setLabelsAndSize(Labels const& labels, unsigned int dataSize) {
  m_dataLabels = labels;
  m_data.assign(dataSize, OxXmlBasicType<double>(0.0));
}

bool OxDataCaptureType::captureData(OxSystemSimulation const& simulation,
                                    unsigned int const& manipulatorIndex, unsigned int const& subIndex) {
  // The gathered sources are a temporary that ends with this statement, so a kind must not keep
  // their address.
  return captureFrom(OxCaptureSources(simulation), manipulatorIndex, subIndex);
}
