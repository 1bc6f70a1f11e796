#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEMSASELOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEMSASELOADER_H

#include <fstream>
#include <string>

#include "convertSystem/loaders/oxBaseSystemLoader.h"

/// The loader of ASE indirection files (".sase"): lines "pase:", "sys:", "state:" and
/// "txtr:" name the ASE geometry list, the text system and state files and the
/// texture list (which may be missing), opened next to the indirection file and handed to
/// the conversion tool. Its XML form is the empty element: nothing is
/// registered, not even the base's members.
class OxSystemSaseLoader : public OxBaseSystemLoader {
public:
  OxSystemSaseLoader();
  OxSystemSaseLoader(OxSystemSaseLoader const& other);
  ~OxSystemSaseLoader() override;
  OxSystemSaseLoader& operator=(OxSystemSaseLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemSaseLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing.
  void registerComponents() override;

  OxToken token() const override;
  /// Names without ".sase" anywhere are refused; a file that cannot be
  /// opened gives a message and false. Otherwise the result of loadVisualizableStatedSystemFromStream
  /// with the file's folder (up to its last "/").
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;
  /// Reads the keys, opens folder + each name (system, state, geometry,
  /// texture), reports every one but the texture that cannot be opened and then fails; otherwise the
  /// conversion tool's result. `document` changes only on success.
  virtual bool loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document,
                                                      std::string const& folder,
                                                      std::basic_ifstream<char>& stream) const;

  static OxToken const& classToken();
  static OxSystemSaseLoader nullObject() { return OxSystemSaseLoader(); }
  static OxSystemSaseLoader testObject() { return OxSystemSaseLoader(); }
};

#endif
