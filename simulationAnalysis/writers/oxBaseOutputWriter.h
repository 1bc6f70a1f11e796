#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXBASEOUTPUTWRITER_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXBASEOUTPUTWRITER_H

#include <fstream>
#include <ostream>
#include <string>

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

  void registerComponents() override {}
};

#endif
