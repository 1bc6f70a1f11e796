#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXMATHEMATICAOUTPUTWRITER_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXMATHEMATICAOUTPUTWRITER_H

#include "simulationAnalysis/writers/oxBaseOutputWriter.h"

/// A Mathematica notebook (".nb") whose first input cell assigns to `Data`
/// the label list and every row, and whose next cells make one variable per
/// column, named after its label without ":", blanks, "-", "[" and "]".
/// A label keeps only letters, digits and those five characters, so that
/// evaluating the notebook never runs a label as code. Kind
/// "mathematicaOutputWriter".
class OxMathematicaOutputWriter : public OxBaseOutputWriter {
public:
  OxToken token() const override { return classToken(); }
  std::string formatDescriptor() const override { return m_TheFormatDescriptor; }
  std::string fileExtension() const override { return m_TheFileExtension; }
  void openFile(std::string const& fileName, std::ofstream& stream) override;
  /// The notebook head, ending with the opening of the `Data` list.
  void initialize(OxSystemDataVector const& data, std::ostream& stream) override;
  /// The notebook tail.
  void finalize(OxSystemDataVector const& data, std::ostream& stream) override;
  void writeComponentOpening(OxBaseSystemDataComponent const&, std::ostream&) const override {}
  /// `{"label" ,"label"}` for a capture, `,{value ,value}` for a storage.
  /// Values take the notebook's number form: "1.*^-05" for "1e-05",
  /// Indeterminate for NaN, Infinity and -Infinity; a value text that is no
  /// decimal number is written as Indeterminate.
  void writeDataComponent(OxBaseSystemDataComponent const& component, std::ostream& stream) const override;
  void writeComponentClosing(OxBaseSystemDataComponent const&, std::ostream&) const override {}

  OxXmlObject* clone() const override { return new OxMathematicaOutputWriter(*this); }
  OxXmlObject* newObject() const override { return new OxMathematicaOutputWriter(); }
  bool equality(OxXmlObject const* other) const override { return sameKindAs(other); }
  /// The document round trip of "OxMathematicaOutputWriter.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxMathematicaOutputWriter(); }
  static OxMathematicaOutputWriter nullObject() { return OxMathematicaOutputWriter(); }
  static OxMathematicaOutputWriter testObject() { return OxMathematicaOutputWriter(); }

  static std::string const m_TheFormatDescriptor;
  static std::string const m_TheFileExtension;

private:
  OxWriterScratch m_scratch;
};

#endif
