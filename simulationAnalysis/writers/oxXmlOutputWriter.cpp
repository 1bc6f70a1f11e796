/*
 * Writes a capture as one XML document through a document writer that initialize creates,
 * writeDataComponent feeds and finalize closes. The streams passed to the latter two are ignored,
 * because output goes to the one given to initialize.
 */
#include "simulationAnalysis/writers/oxXmlOutputWriter.h"

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlWriter.h"

std::string const OxXmlOutputWriter::m_TheFormatDescriptor = "XML";
std::string const OxXmlOutputWriter::m_TheFileExtension = ".xml";

OxXmlOutputWriter::OxXmlOutputWriter() = default;

// The document writer is left out on purpose: this class deletes it, so a shared pointer would be
// deleted twice.
OxXmlOutputWriter::OxXmlOutputWriter(OxXmlOutputWriter const& other) : OxBaseOutputWriter(other) {}

OxXmlOutputWriter& OxXmlOutputWriter::operator=(OxXmlOutputWriter const& other) {
  if (this != &other) OxBaseOutputWriter::operator=(other);
  return *this;
}

OxXmlOutputWriter::~OxXmlOutputWriter() { dropDocument(); }

OxToken const& OxXmlOutputWriter::classToken() { return OxSim::OxXmlOutputWriterToken; }

void OxXmlOutputWriter::openFile(std::string const& fileName, std::ofstream& stream) {
  openOutputFile(fileName, stream);
}

void OxXmlOutputWriter::dropDocument() {
  delete m_documentWriter;
  // Cleared so that a later call, such as the destructor's, finds nothing left to delete.
  m_documentWriter = nullptr;
}

void OxXmlOutputWriter::initialize(OxSystemDataVector const&, std::ostream& stream) {
  // Must come before the header is written, which replaces the pointer and would leak an earlier
  // document writer.
  dropDocument();
  // Makes no document writer on a failed stream.
  m_headerList.writeHeaderToStream(stream, m_documentWriter, "capturedDataStream", OxXml::OxDefaultToken);
}

void OxXmlOutputWriter::writeDataComponent(OxBaseSystemDataComponent const& component, std::ostream&) const {
  m_headerList.appendElementToStream(m_documentWriter, component);
}

void OxXmlOutputWriter::finalize(OxSystemDataVector const&, std::ostream&) {
  m_headerList.writeFooterToStream(m_documentWriter);
}

bool OxXmlOutputWriter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxXmlOutputWriter.xml", classToken());
}
