#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXXMLOUTPUTWRITER_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXXMLOUTPUTWRITER_H

#include <memory>

#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "simulationAnalysis/writers/oxBaseOutputWriter.h"

class OxXmlWriter;

/// An XML document (".xml", document name "capturedDataStream") whose root
/// `default` holds the capture as "generalCapture" and one "generalStorage"
/// per sample, each in its own XML form. The root's size attribute counts
/// the writer's own empty header list, so it is always 0: the reader lets
/// the children decide the size. Kind "xmlOutputWriter".
///
/// The document writer lives from `initialize` to `finalize` (or
/// `abandonFile`) and writes to the stream it was given, which must outlive
/// it; a copy starts without one and assignment keeps the target's own.
class OxXmlOutputWriter : public OxBaseOutputWriter {
public:
  OxXmlOutputWriter();
  OxXmlOutputWriter(OxXmlOutputWriter const& other);
  OxXmlOutputWriter& operator=(OxXmlOutputWriter const& other);
  ~OxXmlOutputWriter() override;

  OxToken token() const override { return classToken(); }
  std::string formatDescriptor() const override { return m_TheFormatDescriptor; }
  std::string fileExtension() const override { return m_TheFileExtension; }
  void openFile(std::string const& fileName, std::ofstream& stream) override;
  /// Drops a document left open by an earlier run (without its end tag) and
  /// opens the root on `stream`; a failed stream gets no document and the
  /// writer stays silent until the next `initialize`.
  void initialize(OxSystemDataVector const& data, std::ostream& stream) override;
  /// Closes the root and releases the document writer.
  void finalize(OxSystemDataVector const& data, std::ostream& stream) override;
  void writeComponentOpening(OxBaseSystemDataComponent const&, std::ostream&) const override {}
  /// The component as one element under its kind's name.
  void writeDataComponent(OxBaseSystemDataComponent const& component, std::ostream& stream) const override;
  void writeComponentClosing(OxBaseSystemDataComponent const&, std::ostream&) const override {}
  /// Hands what the document writer has gathered to its stream and deletes
  /// it, without the root's end tag.
  void abandonFile() override { dropDocument(); }

  /// True from `initialize` on a good stream to `finalize`.
  bool documentOpen() const { return m_documentWriter != nullptr; }

  OxXmlObject* clone() const override { return new OxXmlOutputWriter(*this); }
  OxXmlObject* newObject() const override { return new OxXmlOutputWriter(); }
  bool equality(OxXmlObject const* other) const override { return sameKindAs(other); }
  /// The document round trip of "OxXmlOutputWriter.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxXmlOutputWriter(); }
  static OxXmlOutputWriter nullObject() { return OxXmlOutputWriter(); }
  static OxXmlOutputWriter testObject() { return OxXmlOutputWriter(); }

  static std::string const m_TheFormatDescriptor;
  static std::string const m_TheFileExtension;

private:
  /// Deletes the document writer, if any, without closing the root; what it
  /// gathered goes to its stream first.
  void dropDocument();

  OxXmlWriter* m_documentWriter = nullptr;
  OxSystemDataVector m_headerList;
};

#endif
