/*
 * Turns a capture run into a script of two bracketed matrices, one of labels and one of values.
 * The component's type picks both the variable that is opened and the form of its elements, while
 * the closing text is the same for either. The caller therefore has to open, fill and close the
 * label block before it opens the data block.
 */
#include "simulationAnalysis/writers/oxMatlabOutputWriter.h"

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "xml/oxSelfTestRoundTrip.h"

std::string const OxMatlabOutputWriter::m_TheFormatDescriptor = "MATLAB";
std::string const OxMatlabOutputWriter::m_TheFileExtension = ".m";

namespace {

/// Appends `label` as a quoted MATLAB character array.
void appendQuoted(std::string& line, std::string const& label) {
  // The label it's becomes 'it''s': inside a quoted array MATLAB reads two single quotes as one.
  line += '\'';
  for (char c : label) {
    if (c == '\'') line += '\'';
    line += (c == '\n' || c == '\r') ? ' ' : c;
  }
  line += '\'';
}

}  // namespace

OxToken const& OxMatlabOutputWriter::classToken() { return OxSim::OxMatlabOutputWriterToken; }

void OxMatlabOutputWriter::openFile(std::string const& fileName, std::ofstream& stream) {
  openOutputFile(fileName, stream);
}

void OxMatlabOutputWriter::writeComponentOpening(OxBaseSystemDataComponent const& component,
                                                 std::ostream& stream) const {
  if (component.type() == OxBaseSystemDataComponent::captureComponent)
    stream << "Description=[\n";
  else if (component.type() == OxBaseSystemDataComponent::storageComponent)
    stream << "Data=[\n";
}

void OxMatlabOutputWriter::writeDataComponent(OxBaseSystemDataComponent const& component,
                                              std::ostream& stream) const {
  std::vector<std::string>& elements = m_scratch.elements();
  component.getStringElements(elements);
  // Returning here keeps a line holding nothing but ";" out of the matrix.
  if (elements.empty()) return;
  std::string& line = m_scratch.line();
  line.clear();
  bool const labels = component.type() == OxBaseSystemDataComponent::captureComponent;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) line += '\t';
    if (labels)
      appendQuoted(line, elements[i]);
    else
      line += elements[i];
  }
  // A line break inside brackets also ends a row, so the label line needs no semicolon. The values
  // 1 and 2.5 give "1", a tab and "2.5;".
  line += labels ? "\n" : ";\n";
  stream.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void OxMatlabOutputWriter::writeComponentClosing(OxBaseSystemDataComponent const&,
                                                 std::ostream& stream) const {
  stream << "];\n";
}

bool OxMatlabOutputWriter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxMatlabOutputWriter.xml", classToken());
}
