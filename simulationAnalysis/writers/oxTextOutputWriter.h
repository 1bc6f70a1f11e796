#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXTEXTOUTPUTWRITER_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXTEXTOUTPUTWRITER_H

#include "simulationAnalysis/writers/oxBaseOutputWriter.h"

/// Comma-delimited text (".csv"): the label row, then one line per sample,
/// fields joined by "," without blanks. A field holding a comma, a double
/// quote or a line break (only labels can) is quoted as RFC 4180 says, so
/// every line keeps its number of fields. Kind "textOutputWriter".
class OxTextOutputWriter : public OxBaseOutputWriter {
public:
  OxToken token() const override { return classToken(); }
  std::string formatDescriptor() const override { return m_TheFormatDescriptor; }
  std::string fileExtension() const override { return m_TheFileExtension; }
  void openFile(std::string const& fileName, std::ofstream& stream) override;
  void initialize(OxSystemDataVector const&, std::ostream&) override {}
  void finalize(OxSystemDataVector const&, std::ostream&) override {}
  void writeComponentOpening(OxBaseSystemDataComponent const&, std::ostream&) const override {}
  /// One line; a component without elements writes nothing.
  void writeDataComponent(OxBaseSystemDataComponent const& component, std::ostream& stream) const override;
  void writeComponentClosing(OxBaseSystemDataComponent const&, std::ostream&) const override {}

  OxXmlObject* clone() const override { return new OxTextOutputWriter(*this); }
  OxXmlObject* newObject() const override { return new OxTextOutputWriter(); }
  bool equality(OxXmlObject const* other) const override { return sameKindAs(other); }
  /// The document round trip of "OxTextOutputWriter.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxTextOutputWriter(); }
  static OxTextOutputWriter nullObject() { return OxTextOutputWriter(); }
  static OxTextOutputWriter testObject() { return OxTextOutputWriter(); }

  static std::string const m_TheFormatDescriptor;
  static std::string const m_TheFileExtension;

private:
  OxWriterScratch m_scratch;
};

#endif
