#include "simulationAnalysis/capture/oxDataCaptureType.h"

#include <algorithm>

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
  static std::string const theEmptyLabel;
  return i < m_dataLabels.size() ? m_dataLabels[i].value() : theEmptyLabel;
}

std::size_t OxDataCaptureType::copyActiveValues(OxXmlBasicType<double>* row, std::size_t next,
                                                std::size_t rowSize) const {
  // The members, not the virtual accessors: this runs for every type of
  // every captured row.
  Values::Container const& data = m_data.vectorContainer();
  Flags::Container const& flags = m_disableFlags.vectorContainer();
  std::size_t const count = data.size();
  if (flags.empty()) {
    std::size_t const n = next < rowSize ? std::min(count, rowSize - next) : 0;
    OxXmlBasicType<double> const* in = data.data();
    OxXmlBasicType<double>* out = row + next;
    for (std::size_t k = 0; k < n; ++k) out[k].value() = in[k].value();
    return next + n;
  }
  std::size_t const flagged = std::min(flags.size(), count);
  for (std::size_t k = 0; k < count && next < rowSize; ++k)
    if (k >= flagged || !flags[k].value()) row[next++].value() = data[k].value();
  return next;
}

unsigned int OxDataCaptureType::activeDataSize() const {
  Flags const& flags = disableFlags();
  unsigned int const size = dataSize();
  unsigned int active = 0;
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
  return captureFrom(OxCaptureSources(simulation), manipulatorIndex, subIndex);
}
