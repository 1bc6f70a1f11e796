#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXBASEOUTPUTWRITER_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXBASEOUTPUTWRITER_H

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "xml/oxXmlCompoundType.h"

class OxBaseSystemDataComponent;
class OxSystemDataVector;

/// The interface of a captured-data file format. A writer stores no XML
/// member; per-file state and scratch lists of a format are not copied.
class OxBaseOutputWriter : public OxXmlCompoundType {
public:
  OxBaseOutputWriter() = default;
  OxBaseOutputWriter(OxBaseOutputWriter const& other) = default;
  OxBaseOutputWriter& operator=(OxBaseOutputWriter const& other) = default;
  ~OxBaseOutputWriter() override;

  /// The element name under which the writer is stored.
  virtual OxToken token() const = 0;
  /// Human-readable name of the format.
  virtual std::string formatDescriptor() const = 0;
  /// Suffix of the output file after the base name, with its leading dot.
  virtual std::string fileExtension() const = 0;
  /// Opens `stream` on the file unless it is already open.
  virtual void openFile(std::string const& fileName, std::ofstream& stream) = 0;
  /// Writes what precedes all components; resets per-file state.
  virtual void initialize(OxSystemDataVector const& data, std::ostream& stream) = 0;
  /// Writes what follows all components, or rewrites a header.
  virtual void finalize(OxSystemDataVector const& data, std::ostream& stream) = 0;
  virtual void writeComponentOpening(OxBaseSystemDataComponent const& component,
                                     std::ostream& stream) const = 0;
  /// One row: the label row of a capture (type 0) or the values of a storage
  /// (type 1).
  virtual void writeDataComponent(OxBaseSystemDataComponent const& component, std::ostream& stream) const = 0;
  virtual void writeComponentClosing(OxBaseSystemDataComponent const& component,
                                     std::ostream& stream) const = 0;
  /// Lets go of what the writer keeps of the file it is writing, without
  /// writing its closing text, while that file's stream still exists; the
  /// driver calls it before it discards the streams of an unfinished save.
  virtual void abandonFile() {}

  void registerComponents() override {}

protected:
  /// Opens `stream` on `fileName` for output, truncated, with `mode` added,
  /// unless it already has an open file. Success clears the stream's state,
  /// failure sets its fail state.
  static void openOutputFile(std::string const& fileName, std::ofstream& stream,
                             std::ios::openmode mode = std::ios::openmode());
  /// Same class and equal compound bases: writers of one kind compare equal.
  bool sameKindAs(OxXmlObject const* other) const;
};

/// The strings a writer fetches a component's elements into, and a line it
/// builds from them, reused from row to row. A copy of a writer starts with
/// empty ones and assignment keeps the target's own.
class OxWriterScratch {
public:
  OxWriterScratch() = default;
  OxWriterScratch(OxWriterScratch const&) {}
  OxWriterScratch& operator=(OxWriterScratch const&) { return *this; }

  /// Writable from the writers' const row operations.
  std::vector<std::string>& elements() const { return m_elements; }
  std::string& line() const { return m_line; }

private:
  mutable std::vector<std::string> m_elements;
  mutable std::string m_line;
};

#endif
