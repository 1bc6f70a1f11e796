#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEMVRML97LOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEMVRML97LOADER_H

#include <string>

#include "convertSystem/loaders/oxBaseSystemLoader.h"

/// The loader of VRML97 files: the parser hands the parse tree to an
/// OxVrml97ConversionHandler, which fills the document. Each load that passes
/// the name test writes "OxVrml97Loader.xml" in the working folder: the tree
/// as XML, or where parsing stopped. Its document is the empty element.
class OxSystemVrml97Loader : public OxBaseSystemLoader {
public:
  OxSystemVrml97Loader();
  OxSystemVrml97Loader(OxSystemVrml97Loader const& other);
  ~OxSystemVrml97Loader() override;
  OxSystemVrml97Loader& operator=(OxSystemVrml97Loader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemVrml97Loader.xml", then an
  /// assigned and a copied loader.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing.
  void registerComponents() override;

  OxToken token() const override;
  /// Names holding neither ".wrl" nor ".WRL" are refused; false also when the
  /// parse is not complete, `document` then untouched.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  bool operator==(OxSystemVrml97Loader const& other) const;
  bool operator!=(OxSystemVrml97Loader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemVrml97Loader nullObject() { return OxSystemVrml97Loader(); }
  static OxSystemVrml97Loader testObject() { return OxSystemVrml97Loader(); }
};

#endif
