#ifndef OX_CONVERTSYSTEM_LOADERS_OXSYSTEMALLLOADER_H
#define OX_CONVERTSYSTEM_LOADERS_OXSYSTEMALLLOADER_H

#include <string>

#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "convertSystem/formats/oxSystemAseLoader.h"
#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "convertSystem/formats/oxSystemPntpLoader.h"
#include "convertSystem/formats/oxSystemS3dsLoader.h"
#include "convertSystem/formats/oxSystemSaseLoader.h"
#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/formats/oxSystemVecLoader.h"
#include "convertSystem/formats/oxSystemVrml97Loader.h"
#include "convertSystem/loaders/oxBaseSystemLoader.h"

/// The loader for files of unknown format. It locates the file with the file
/// search and picks, by substrings of the whole located path (folders
/// included) tested in a fixed order, one of its member loaders or its own
/// plain XML path; a path matching nothing goes to the outside converter
/// library (see OxConvertApiLibrary). Each member keeps its own options; this
/// loader's own base members are not handed to them.
class OxSystemAllLoader : public OxBaseSystemLoader {
public:
  OxSystemAllLoader();
  OxSystemAllLoader(OxSystemAllLoader const& other);
  ~OxSystemAllLoader() override;
  OxSystemAllLoader& operator=(OxSystemAllLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemAllLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// The base's members, then the nine member loaders under their class
  /// tokens.
  void registerComponents() override;

  OxToken token() const override;
  /// A name the file search cannot locate: false, no message. Otherwise the
  /// result of the loader chosen by the located path (see the table in the
  /// source), of loadVisualizableStatedSystemFromXmlFile, or of the
  /// converter library.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  virtual OxSystem3dsLoader const& system3dsLoader() const;
  virtual void setSystem3dsLoader(OxSystem3dsLoader const& loader);
  virtual OxSystemAseLoader const& systemAseLoader() const;
  virtual void setSystemAseLoader(OxSystemAseLoader const& loader);
  virtual OxSystemCfgLoader const& systemCfgLoader() const;
  virtual void setSystemCfgLoader(OxSystemCfgLoader const& loader);
  virtual OxSystemPntpLoader const& systemPntpLoader() const;
  virtual void setSystemPntpLoader(OxSystemPntpLoader const& loader);
  virtual OxSystemS3dsLoader const& systemS3dsLoader() const;
  virtual void setSystemS3dsLoader(OxSystemS3dsLoader const& loader);
  virtual OxSystemSaseLoader const& systemSaseLoader() const;
  virtual void setSystemSaseLoader(OxSystemSaseLoader const& loader);
  virtual OxSystemVecLoader const& systemVecLoader() const;
  virtual void setSystemVecLoader(OxSystemVecLoader const& loader);
  virtual OxSystemTecplotLoader const& systemTecplotLoader() const;
  virtual void setSystemTecplotLoader(OxSystemTecplotLoader const& loader);
  virtual OxSystemVrml97Loader const& systemVrml97Loader() const;
  virtual void setSystemVrml97Loader(OxSystemVrml97Loader const& loader);
  /// Reads a plain (never decompressed) XML file whose root is a system
  /// document. A file that cannot be opened, a root refused by the version
  /// check or any other root: false without a message. A document that is
  /// not well formed or ends early: false with a message.
  virtual bool loadVisualizableStatedSystemFromXmlFile(OxVisualizableStatedSystem& document,
                                                       std::string const& fileName) const;

  bool operator==(OxSystemAllLoader const& other) const;
  bool operator!=(OxSystemAllLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemAllLoader nullObject() { return OxSystemAllLoader(); }
  static OxSystemAllLoader testObject() { return OxSystemAllLoader(); }

private:
  OxSystem3dsLoader m_system3dsLoader;
  OxSystemAseLoader m_systemAseLoader;
  OxSystemCfgLoader m_systemCfgLoader;
  OxSystemPntpLoader m_systemPntpLoader;
  OxSystemS3dsLoader m_systemS3dsLoader;
  OxSystemSaseLoader m_systemSaseLoader;
  OxSystemVecLoader m_systemVecLoader;
  OxSystemTecplotLoader m_systemTecplotLoader;
  OxSystemVrml97Loader m_systemVrml97Loader;
};

#endif
