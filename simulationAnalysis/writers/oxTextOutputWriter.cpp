#include "simulationAnalysis/writers/oxTextOutputWriter.h"

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "xml/oxSelfTestRoundTrip.h"

std::string const OxTextOutputWriter::m_TheFormatDescriptor = "Comma-Delimited Text";
std::string const OxTextOutputWriter::m_TheFileExtension = ".csv";

namespace {

bool needsQuotes(std::string const& field) {
  // A plain loop: find_first_of tests the set character by character and
  // costs more than the number's formatting on every value.
  for (char c : field)
    if (c == ',' || c == '"' || c == '\n' || c == '\r') return true;
  return false;
}

/// Appends `field`, enclosed in double quotes with its quotes doubled when
/// it holds a comma, a quote or a line break.
void appendField(std::string& line, std::string const& field) {
  if (!needsQuotes(field)) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

OxToken const& OxTextOutputWriter::classToken() { return OxSim::OxTextOutputWriterToken; }

void OxTextOutputWriter::openFile(std::string const& fileName, std::ofstream& stream) {
  openOutputFile(fileName, stream);
}

void OxTextOutputWriter::writeDataComponent(OxBaseSystemDataComponent const& component,
                                            std::ostream& stream) const {
  std::vector<std::string>& elements = m_scratch.elements();
  component.getStringElements(elements);
  if (elements.empty()) return;
  std::string& line = m_scratch.line();
  line.clear();
  appendField(line, elements[0]);
  for (std::size_t i = 1; i < elements.size(); ++i) {
    line += ',';
    appendField(line, elements[i]);
  }
  line += '\n';
  stream.write(line.data(), static_cast<std::streamsize>(line.size()));
}

bool OxTextOutputWriter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxTextOutputWriter.xml", classToken());
}
