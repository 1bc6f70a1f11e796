#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXMATLABOUTPUTWRITER_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXMATLABOUTPUTWRITER_H

#include "simulationAnalysis/writers/oxBaseOutputWriter.h"

/// A MATLAB script (".m") that defines the label matrix `Description` and
/// the data matrix `Data`: "Description=[", the tab-separated quoted labels,
/// "];", "Data=[", one line of tab-separated values ending with ";" per
/// sample, "];". Labels are MATLAB character arrays: a single quote inside
/// one is doubled and a line break becomes a blank, so no label ends its
/// string early. Kind "matlabOutputWriter".
class OxMatlabOutputWriter : public OxBaseOutputWriter {
public:
  OxToken token() const override { return classToken(); }
  std::string formatDescriptor() const override { return m_TheFormatDescriptor; }
  std::string fileExtension() const override { return m_TheFileExtension; }
  void openFile(std::string const& fileName, std::ofstream& stream) override;
  void initialize(OxSystemDataVector const&, std::ostream&) override {}
  void finalize(OxSystemDataVector const&, std::ostream&) override {}
  /// "Description=[" before the labels, "Data=[" before the rows.
  void writeComponentOpening(OxBaseSystemDataComponent const& component, std::ostream& stream) const override;
  /// Tab-separated quoted labels, or tab-separated values ending with ";";
  /// a component without elements writes nothing.
  void writeDataComponent(OxBaseSystemDataComponent const& component, std::ostream& stream) const override;
  /// "];" after either block.
  void writeComponentClosing(OxBaseSystemDataComponent const& component, std::ostream& stream) const override;

  OxXmlObject* clone() const override { return new OxMatlabOutputWriter(*this); }
  OxXmlObject* newObject() const override { return new OxMatlabOutputWriter(); }
  bool equality(OxXmlObject const* other) const override { return sameKindAs(other); }
  /// The document round trip of "OxMatlabOutputWriter.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxMatlabOutputWriter(); }
  static OxMatlabOutputWriter nullObject() { return OxMatlabOutputWriter(); }
  static OxMatlabOutputWriter testObject() { return OxMatlabOutputWriter(); }

  static std::string const m_TheFormatDescriptor;
  static std::string const m_TheFileExtension;

private:
  OxWriterScratch m_scratch;
};

#endif
