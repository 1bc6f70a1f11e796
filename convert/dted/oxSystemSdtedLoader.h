#ifndef OX_CONVERT_DTED_OXSYSTEMSDTEDLOADER_H
#define OX_CONVERT_DTED_OXSYSTEMSDTEDLOADER_H

#include <string>

#include "convert/dted/oxSystemDtedLoader.h"

/// The loader of DTED cell lists (".sdted" text files): the first line that
/// is neither empty nor a comment ("#" first) sets the latitude/longitude
/// window with up to four words such as "35.5N 36N 120.25W 119W"; every
/// later such line names a cell, optionally a texture and up to four texture
/// coordinates uFirst, vFirst, uLast, vLast (defaults 0, 0, 1, 1). Names are
/// taken relative to the list's folder and must stay in it: a name holding
/// ".." or beginning with a folder separator refuses the list, since the
/// terrain loader writes its generated textures beside the cells. The cells
/// are added in order and the system is built once, after the last.
///
/// No members of its own: the XML form is the element "systemSdtedLoader",
/// copies, assignment and equality are the DTED loader's.
class OxSystemSdtedLoader : public OxSystemDtedLoader {
public:
  OxSystemSdtedLoader();
  OxSystemSdtedLoader(OxSystemSdtedLoader const& other);
  ~OxSystemSdtedLoader() override;
  OxSystemSdtedLoader& operator=(OxSystemSdtedLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemSdtedLoader.xml", then an
  /// assigned and a copied loader.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// The DTED loader's, that is the loader base's, members only.
  void registerComponents() override;

  OxToken token() const override;
  /// Names without ".sdted" are refused with a message. On success
  /// `document` receives the terrain of the list; a failed load leaves it
  /// as it was.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  using OxSystemDtedLoader::loadFromFile;
  /// Reads the list, sets the window on the loader (it stays set), starts a
  /// new terrain (`init`) and adds the cells. False when the file cannot be
  /// opened or is empty (silently), on a bad window line or file name, or
  /// when a cell cannot be read (with a message; the cells before it stay
  /// accumulated, unbuilt). The window is unchanged by a bad window line.
  virtual bool loadFromFile(char const* fileName) const;

  bool operator==(OxSystemSdtedLoader const& other) const;
  bool operator!=(OxSystemSdtedLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemSdtedLoader nullObject() { return OxSystemSdtedLoader(); }
  static OxSystemSdtedLoader testObject() { return OxSystemSdtedLoader(); }
  static OxXmlObject* creator() { return new OxSystemSdtedLoader(); }

private:
  /// The window words of `line` set on the loader; false with a message for
  /// a bad word.
  bool setWindow(std::string const& line) const;
};

#endif
