/*
 * Writes a text head followed by raw big-endian singles. The counts in the first line are known
 * only after the last row, so `initialize` reserves a blank line, `writeDataComponent` gathers the
 * counts as labels and rows pass, and `finalize` goes back to fill the line in. This needs a
 * seekable stream and exactly that order of calls.
 */
#include "simulationAnalysis/writers/oxMrdOutputWriter.h"

#include <cstring>

#include "foundCore/oxStringConversions.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "xml/oxSelfTestRoundTrip.h"

std::string const OxMrdOutputWriter::m_TheFormatDescriptor = "MRD";
std::string const OxMrdOutputWriter::m_TheFileExtension = ".mrd";

namespace {

/// The width of the header line, without its line feed.
constexpr std::size_t HeaderWidth = 80;

// Shifting takes the highest byte first whatever the byte order of the host: 1.0 has the bits
// 0x3F800000 and is appended as 3F 80 00 00.
void appendBigEndianSingle(std::string& out, double value) {
  float const single = static_cast<float>(value);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &single, sizeof(bits));
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((bits >> shift) & 0xFFu);
}

}  // namespace

OxMrdOutputWriter::~OxMrdOutputWriter() = default;

OxToken const& OxMrdOutputWriter::classToken() { return OxSim::OxMrdOutputWriterToken; }

void OxMrdOutputWriter::openFile(std::string const& fileName, std::ofstream& stream) {
  // In text mode some platforms expand each line feed, which would add bytes wherever a single
  // happens to contain 0x0A.
  openOutputFile(fileName, stream, std::ios::binary);
}

void OxMrdOutputWriter::initialize(OxSystemDataVector const&, std::ostream& stream) {
  stream << std::string(HeaderWidth, ' ') << '\n';
  // The column count is not reset here; the label line replaces it.
  m_rowCount = 0;
}

void OxMrdOutputWriter::writeDataComponent(OxBaseSystemDataComponent const& component,
                                           std::ostream& stream) const {
  std::vector<std::string>& elements = m_scratch.elements();
  component.getStringElements(elements);
  std::string& out = m_scratch.line();
  out.clear();
  if (component.type() == OxBaseSystemDataComponent::captureComponent) {
    m_columnCount = static_cast<std::uint32_t>(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (i > 0) out += "  ";
      // A blank would split a label in two for the readers; a line break
      // would end the label line early.
      for (char c : elements[i]) out += (c == ' ' || c == '\n' || c == '\r') ? '_' : c;
      // The labels "hip angle" and "t" give "hip_angle  -  t  -".
      out += "  -";
    }
    out += "\n\n\n";
  } else {
    for (std::string const& text : elements) appendBigEndianSingle(out, OxSTRING2DOUBLE(text));
    ++m_rowCount;
  }
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
}

void OxMrdOutputWriter::finalize(OxSystemDataVector const&, std::ostream& stream) {
  std::ostream::pos_type const end = stream.tellp();
  // The text only overwrites blanks: 6 columns and 100 rows put 14 characters there. Three counts
  // of at most ten digits, three tabs and "1000" make 37 at the most, so the line feed after
  // column 80 stays in place.
  stream.seekp(0);
  // The product wraps like the counts it multiplies.
  std::uint32_t const values = m_rowCount * m_columnCount;
  stream << values << '\t' << m_columnCount << '\t' << m_rowCount << '\t' << m_trailingHeaderValue;
  stream.seekp(end);
}

bool OxMrdOutputWriter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxMrdOutputWriter.xml", classToken());
}
