/*
 * Turns each data component into one comma-separated line. writeDataComponent fetches the
 * component's texts into the writer's scratch buffers, joins them there and passes the finished
 * line to the stream. Label rows go through appendField for quoting, while sample rows are joined
 * as they are.
 */
#include "simulationAnalysis/writers/oxTextOutputWriter.h"

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "xml/oxSelfTestRoundTrip.h"

std::string const OxTextOutputWriter::m_TheFormatDescriptor = "Comma-Delimited Text";
std::string const OxTextOutputWriter::m_TheFileExtension = ".csv";

namespace {

/// Appends `field`, enclosed in double quotes with its quotes doubled when
/// it holds a comma, a quote or a line break.
void appendField(std::string& line, std::string const& field) {
  // A plain field is copied unchanged. Otherwise a,b becomes "a,b" and 5" becomes "5""", the inner
  // quote being doubled.
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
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
  // The buffers belong to the writer and are refilled by each call, even though the method is
  // const, so two threads must not write through one writer at once.
  std::vector<std::string>& elements = m_scratch.elements();
  component.getStringElements(elements);
  // Leaving here, before the line end is added, avoids a blank row.
  if (elements.empty()) return;
  std::string& line = m_scratch.line();
  line.clear();
  // Only labels can need quotes: a row's texts are numbers.
  if (component.type() == OxBaseSystemDataComponent::captureComponent) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (i > 0) line += ',';
      appendField(line, elements[i]);
    }
  } else {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (i > 0) line += ',';
      line += elements[i];
    }
  }
  line += '\n';
  stream.write(line.data(), static_cast<std::streamsize>(line.size()));
}

bool OxTextOutputWriter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxTextOutputWriter.xml", classToken());
}
