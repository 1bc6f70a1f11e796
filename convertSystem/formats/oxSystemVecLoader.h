#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEMVECLOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEMVECLOADER_H

#include <string>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "convertSystem/loaders/oxBaseSystemLoader.h"

/// The loader of VEC mesh files: the file becomes one polygon mesh, which
/// the expander turns into a one-link system document. Its document holds
/// only "vecPhysicalExtentConverter".
class OxSystemVecLoader : public OxBaseSystemLoader {
public:
  OxSystemVecLoader();
  OxSystemVecLoader(OxSystemVecLoader const& other);
  ~OxSystemVecLoader() override;
  OxSystemVecLoader& operator=(OxSystemVecLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemVecLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Only the converter, under "vecPhysicalExtentConverter".
  void registerComponents() override;

  OxToken token() const override;
  /// Names without ".vec" are refused; a file that cannot be opened or read
  /// gives the converter's message and false. `document` is untouched on
  /// failure.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  virtual OxVecPhysicalExtentConverter const& vecPhysicalExtentConverter() const;
  virtual void setVecPhysicalExtentConverter(OxVecPhysicalExtentConverter const& converter);

  bool operator==(OxSystemVecLoader const& other) const;
  bool operator!=(OxSystemVecLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemVecLoader nullObject() { return OxSystemVecLoader(); }
  static OxSystemVecLoader testObject() { return OxSystemVecLoader(); }

private:
  OxVecPhysicalExtentConverter m_vecPhysicalExtentConverter;
};

#endif
