#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXMRDOUTPUTWRITER_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXMRDOUTPUTWRITER_H

#include <cstdint>

#include "simulationAnalysis/writers/oxBaseOutputWriter.h"

/// An MRD file (".mrd", binary): an 80-character header line holding
/// "values<TAB>columns<TAB>rows<TAB>1000" (rewritten when the run ends, the
/// value count a wrapping 32-bit product), a label line of
/// "label  -" fields separated by two blanks (blanks and line breaks inside
/// a label become "_") followed by three line feeds, then every value of
/// every row as a 32-bit big-endian IEEE-754 single. Kind "mrdOutputWriter".
///
/// The row and column counts are per file and copied with the writer; the
/// scratch list is not.
class OxMrdOutputWriter : public OxBaseOutputWriter {
public:
  OxMrdOutputWriter() = default;
  OxMrdOutputWriter(OxMrdOutputWriter const& other) = default;
  OxMrdOutputWriter& operator=(OxMrdOutputWriter const& other) = default;
  ~OxMrdOutputWriter() override;

  OxToken token() const override { return classToken(); }
  std::string formatDescriptor() const override { return m_TheFormatDescriptor; }
  std::string fileExtension() const override { return m_TheFileExtension; }
  /// Opens in binary mode.
  void openFile(std::string const& fileName, std::ofstream& stream) override;
  /// 80 blanks and a line feed; the row count starts at 0.
  void initialize(OxSystemDataVector const& data, std::ostream& stream) override;
  /// Writes the header text over the start of the first line and returns to
  /// the end of the file.
  void finalize(OxSystemDataVector const& data, std::ostream& stream) override;
  void writeComponentOpening(OxBaseSystemDataComponent const&, std::ostream&) const override {}
  /// The label line of a capture (which sets the column count) or one binary
  /// row of a storage (which counts a row). A value text that does not begin
  /// with a number is written as 0.
  void writeDataComponent(OxBaseSystemDataComponent const& component, std::ostream& stream) const override;
  void writeComponentClosing(OxBaseSystemDataComponent const&, std::ostream&) const override {}

  unsigned int rowCount() const { return m_rowCount; }
  unsigned int columnCount() const { return m_columnCount; }

  OxXmlObject* clone() const override { return new OxMrdOutputWriter(*this); }
  OxXmlObject* newObject() const override { return new OxMrdOutputWriter(); }
  bool equality(OxXmlObject const* other) const override { return sameKindAs(other); }
  /// The document round trip of "OxMrdOutputWriter.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxMrdOutputWriter(); }
  static OxMrdOutputWriter nullObject() { return OxMrdOutputWriter(); }
  static OxMrdOutputWriter testObject() { return OxMrdOutputWriter(); }

  static std::string const m_TheFormatDescriptor;
  static std::string const m_TheFileExtension;

private:
  OxWriterScratch m_scratch;
  mutable std::uint32_t m_rowCount = 0;
  mutable std::uint32_t m_columnCount = 0;
  double m_trailingHeaderValue = 1000.0;
};

#endif
