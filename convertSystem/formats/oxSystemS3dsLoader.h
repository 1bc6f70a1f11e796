#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEMS3DSLOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEMS3DSLOADER_H

#include <fstream>
#include <string>

#include "convertSystem/loaders/oxBaseSystemLoader.h"

/// The loader of 3DS indirection files (".s3ds"): lines "p3ds:", "sys:" and "state:" name the
/// 3DS geometry list, the text system and the text state file, opened next to the indirection file and handed
/// to the conversion tool. Its XML form is the empty element: nothing is registered, not even the base's
/// members.
class OxSystemS3dsLoader : public OxBaseSystemLoader {
public:
  OxSystemS3dsLoader();
  OxSystemS3dsLoader(OxSystemS3dsLoader const& other);
  ~OxSystemS3dsLoader() override;
  OxSystemS3dsLoader& operator=(OxSystemS3dsLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemS3dsLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing.
  void registerComponents() override;

  OxToken token() const override;
  /// Names without ".s3ds" anywhere are refused; a file that cannot be
  /// opened gives a message and false. Otherwise the result of loadVisualizableStatedSystemFromStream
  /// with the file's folder (up to its last "/").
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;
  /// Reads the keys, opens folder + each name (system, state, geometry),
  /// reports every one that cannot be opened and then fails; otherwise the
  /// conversion tool's result. `document` changes only on success.
  virtual bool loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document,
                                                      std::string const& folder,
                                                      std::basic_ifstream<char>& stream) const;

  static OxToken const& classToken();
  static OxSystemS3dsLoader nullObject() { return OxSystemS3dsLoader(); }
  static OxSystemS3dsLoader testObject() { return OxSystemS3dsLoader(); }
};

#endif
