#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEMASELOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEMASELOADER_H

#include <iosfwd>
#include <string>
#include <vector>

#include "convertSystem/loaders/oxBaseSystemLoader.h"
#include "xml/oxXmlBasicType.h"

class OxIndividualManipulator;

/// The loader of ASE (ASCII scene export) files: every geometry object
/// becomes a body of one serial chain, the first the base (see OxAseReader).
/// The scale factor multiplies vertex positions only. With the base's
/// cutting flag the shapes are cutting meshes. Its document holds only
/// "scaleFactor".
class OxSystemAseLoader : public OxBaseSystemLoader {
public:
  OxSystemAseLoader();
  OxSystemAseLoader(OxSystemAseLoader const& other);
  ~OxSystemAseLoader() override;
  OxSystemAseLoader& operator=(OxSystemAseLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemAseLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Only the scale factor, under "scaleFactor".
  void registerComponents() override;

  OxToken token() const override;
  /// Names holding neither ".ASE" nor ".ase" are refused; the manipulator
  /// read goes through the expander's stated-system step. `document` is
  /// untouched on failure.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  virtual double scaleFactor() const;
  virtual void setScaleFactor(double factor);
  /// Opens `fileName`, or with directories the first of each directory
  /// followed directly by `fileName` that opens, and reads it; false with
  /// "Could not open file %s for reading.\n" (the name as passed) when none
  /// opens, else the reader's result.
  virtual bool loadManipulatorFromAse(OxIndividualManipulator& manipulator, std::string const& fileName,
                                      std::vector<std::string> directories) const;
  /// Reads an ASE text into `manipulator`: false after a message (type 4),
  /// the manipulator then untouched.
  virtual bool readManipulatorFromStream(OxIndividualManipulator& manipulator, std::istream& stream) const;

  bool operator==(OxSystemAseLoader const& other) const;
  bool operator!=(OxSystemAseLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemAseLoader nullObject() { return OxSystemAseLoader(); }
  static OxSystemAseLoader testObject() { return OxSystemAseLoader(); }

private:
  OxXmlBasicType<double> m_scaleFactor;
};

#endif
