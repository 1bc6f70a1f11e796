#ifndef OX_CONVERT_SCENEGRAPH_OXSYSTEMOSGS3DSLOADER_H
#define OX_CONVERT_SCENEGRAPH_OXSYSTEMOSGS3DSLOADER_H

#include <fstream>
#include <string>

#include "convertSystem/formats/oxSystemS3dsLoader.h"

/// The ".s3ds" descriptor loader whose link geometry files are read through
/// the scene graph's reader plug-ins (OxOsgConversionTool), so that they may
/// be of any format those know. Its document is the empty element
/// "SystemOsgS3dsLoader".
class OxSystemOsgS3dsLoader : public OxSystemS3dsLoader {
public:
  OxSystemOsgS3dsLoader();
  OxSystemOsgS3dsLoader(OxSystemOsgS3dsLoader const& other);
  ~OxSystemOsgS3dsLoader() override;
  OxSystemOsgS3dsLoader& operator=(OxSystemOsgS3dsLoader const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// Makes three loaders, assigns the test object to one: true. Writes no file.
  bool selfTest() const override;

  OxToken token() const override;
  /// Reads the "sys:", "state:" and "p3ds:" names, opens folder + each name
  /// (every one that cannot be opened gets its own message, then false) and
  /// converts them with OxOsgConversionTool. `document` changes only on
  /// success.
  bool loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document, std::string const& folder,
                                              std::basic_ifstream<char>& stream) const override;

  static OxToken const& classToken();
  static OxSystemOsgS3dsLoader nullObject() { return OxSystemOsgS3dsLoader(); }
  static OxSystemOsgS3dsLoader testObject() { return OxSystemOsgS3dsLoader(); }
};

#endif
