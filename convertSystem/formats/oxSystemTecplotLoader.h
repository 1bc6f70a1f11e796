#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEMTECPLOTLOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEMTECPLOTLOADER_H

#include <fstream>
#include <string>
#include <vector>

#include "convertSystem/loaders/oxBaseSystemLoader.h"
#include "foundCore/oxVector.h"
#include "visualization/oxVisualizableStatedSystem.h"

class OxBrick;
class OxXmlVectorVector;

/// The loader of Tecplot grid volumes: a ".stec" configuration names an ASCII
/// Tecplot data file (one ordered or FEBRICK zone in block layout), the data
/// variable, a threshold fraction, a build flag and a colour table. The load
/// builds either a grid extent of every brick or a polygon mesh of the bricks
/// above the threshold, inside a one-manipulator document seen from far out
/// on +x. The loader keeps the document of its last successful load (copies
/// start empty); its XML form is the empty element "systemTecplotLoader".
/// The base's expander and options play no part.
class OxSystemTecplotLoader : public OxBaseSystemLoader {
public:
  OxSystemTecplotLoader();
  /// The base is copied; the held document starts empty.
  OxSystemTecplotLoader(OxSystemTecplotLoader const& other);
  ~OxSystemTecplotLoader() override;
  /// The base only; the held document is kept.
  OxSystemTecplotLoader& operator=(OxSystemTecplotLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemTecplotLoader.xml", then an
  /// assigned and a copied loader.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing.
  void registerComponents() override;

  OxToken token() const override;
  /// Names without ".stec" are refused with a message. A load whose reading
  /// fails returns false with the reader's message and leaves `document` and
  /// the held document as they were; otherwise `document` receives the new
  /// held document.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  /// Removes blanks, tabs, line feeds and carriage returns from both ends; a
  /// text of nothing else is left as it is.
  virtual void stripWhiteSpaceFromBounds(std::string& text) const;
  /// The next whitespace-delimited word that does not begin with '#' (such
  /// words discard the rest of their line); empty at the end of the file.
  virtual std::string skipComments(std::ifstream& file) const;
  /// Sets `position` just after the first '"' at or after it and returns the
  /// index of the closing '"'. Without an opening quote `position` and the
  /// result are npos (largest unsigned), without a closing one the result;
  /// each with its message.
  virtual unsigned int findQuotedValue(std::string const& text, unsigned int& position) const;
  /// Reads the configuration `fileName` with its data and colour-table files
  /// and replaces the held document; false, held document unchanged, when
  /// the reading fails.
  virtual bool loadFromFile(char const* fileName) const;

  /// The mean of the brick's corner vertices; (0, 0, 0) without corners.
  /// The corner indices must lie below vertices.size().
  OxVector brickCenter(OxBrick const& brick, OxXmlVectorVector const& vertices) const;
  /// The first zone i whose box from low[i] to high[i], widened by 1 on
  /// every side, holds the point strictly inside; low.size() when none does.
  /// Every corner has three values and high holds as many zones as low.
  unsigned short findZone(OxVector const& point, std::vector<std::vector<double> > const& low,
                          std::vector<std::vector<double> > const& high) const;

  /// The document of the last successful load (empty before one).
  OxVisualizableStatedSystem const& heldDocument() const { return m_heldDocument; }

  /// The bases only; held documents are not compared.
  bool operator==(OxSystemTecplotLoader const& other) const;
  bool operator!=(OxSystemTecplotLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemTecplotLoader nullObject() { return OxSystemTecplotLoader(); }
  static OxSystemTecplotLoader testObject() { return OxSystemTecplotLoader(); }

private:
  /// Written by the const load: the loader's one piece of kept state.
  mutable OxVisualizableStatedSystem m_heldDocument;
};

#endif
