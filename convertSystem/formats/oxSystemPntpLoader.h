#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEMPNTPLOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEMPNTPLOADER_H

#include <fstream>
#include <string>

#include "convertSystem/loaders/oxBaseSystemLoader.h"

/// The loader of point-polygon indirection files (".pntp"): lines "pp:",
/// "sys:" and "state:" name the point-polygon geometry, the text system and
/// the text state file, opened next to the indirection file and handed to
/// the conversion tool. Its XML form is the empty element: nothing is
/// registered, not even the base's members.
class OxSystemPntpLoader : public OxBaseSystemLoader {
public:
  OxSystemPntpLoader();
  OxSystemPntpLoader(OxSystemPntpLoader const& other);
  ~OxSystemPntpLoader() override;
  OxSystemPntpLoader& operator=(OxSystemPntpLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemPntpLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing.
  void registerComponents() override;

  OxToken token() const override;
  /// Any name is taken; a file that cannot be opened gives a message and
  /// false. Otherwise the result of loadVisualizableStatedSystemFromStream
  /// with the file's folder (up to its last "/").
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;
  /// Reads the keys, opens folder + each name (system, state, geometry),
  /// reports every one that cannot be opened and then fails; otherwise the
  /// conversion tool's result. `document` changes only on success.
  bool loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document, std::string const& folder,
                                              std::basic_ifstream<char>& stream) const;

  static OxToken const& classToken();
  static OxSystemPntpLoader nullObject() { return OxSystemPntpLoader(); }
  static OxSystemPntpLoader testObject() { return OxSystemPntpLoader(); }
};

#endif
