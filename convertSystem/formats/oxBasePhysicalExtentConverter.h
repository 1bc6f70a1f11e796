#ifndef OX_CONVERTSYSTEM_FORMATS_OXBASEPHYSICALEXTENTCONVERTER_H
#define OX_CONVERTSYSTEM_FORMATS_OXBASEPHYSICALEXTENTCONVERTER_H

#include <iosfwd>
#include <string>
#include <vector>

#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"

class OxPolyPhysicalExtent;

/// Base of the converters between a polygon mesh and a mesh file of some text
/// format. It owns the file handling (opening, trying a list of folders,
/// reporting a file that cannot be opened); a concrete converter supplies the
/// two stream operations. It holds no data: its document is an empty element
/// and any two converters of one class compare equal.
class OxBasePhysicalExtentConverter : public OxXmlCompoundType {
public:
  OxBasePhysicalExtentConverter();
  OxBasePhysicalExtentConverter(OxBasePhysicalExtentConverter const& other);
  ~OxBasePhysicalExtentConverter() override;
  OxBasePhysicalExtentConverter& operator=(OxBasePhysicalExtentConverter const& other);

  /// Registers nothing.
  void registerComponents() override;

  virtual OxToken token() const = 0;
  /// Reads one mesh from `stream` into `extent`; `fileName` names the stream
  /// in messages. False, with a message and `extent` untouched, on bad input.
  virtual bool readExtentFromStream(OxPolyPhysicalExtent& extent, std::istream& stream,
                                    std::string const& fileName) const = 0;
  virtual bool writeExtentToStream(OxPolyPhysicalExtent const& extent, std::ostream& stream) const = 0;
  /// With no folders opens `fileName` as given; otherwise tries each folder
  /// text followed directly by `fileName` (a folder carries its own trailing
  /// separator) and reads the first that opens. False with "Could not open
  /// file %s for reading.\n" (naming `fileName` as given) when none opens,
  /// `extent` untouched; else the stream operation's result.
  virtual bool readExtentFromFile(OxPolyPhysicalExtent& extent, std::string const& fileName,
                                  std::vector<std::string> folders) const;
  /// Creates or truncates `fileName` and writes the extent; false with "Could
  /// not open file %s for writing.\n" when the file cannot be created, and
  /// false when the stream fails while it is written.
  virtual bool writeExtentToFile(OxPolyPhysicalExtent const& extent, std::string const& fileName) const;

  bool operator==(OxBasePhysicalExtentConverter const& other) const;
  bool operator!=(OxBasePhysicalExtentConverter const& other) const { return !(*this == other); }
};

#endif
