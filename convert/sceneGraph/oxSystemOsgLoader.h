#ifndef OX_CONVERT_SCENEGRAPH_OXSYSTEMOSGLOADER_H
#define OX_CONVERT_SCENEGRAPH_OXSYSTEMOSGLOADER_H

#include <string>

#include "convertSystem/loaders/oxBaseSystemLoader.h"

/// The loader of any model file the scene graph's reader plug-ins know: the
/// graph's geometry becomes the shape of a one-link manipulator (see
/// OxOsgConversionVisitor), expanded into a system document. Its document
/// holds the base's members only: the scale factor is no XML member and
/// takes no part in comparisons, but copies and assignments keep it.
class OxSystemOsgLoader : public OxBaseSystemLoader {
public:
  OxSystemOsgLoader();
  OxSystemOsgLoader(OxSystemOsgLoader const& other);
  ~OxSystemOsgLoader() override;
  OxSystemOsgLoader& operator=(OxSystemOsgLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemOsgLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// The base's members; none of its own.
  void registerComponents() override;

  OxToken token() const override;
  /// The file is looked up on the search path and read by whichever reader
  /// its name selects. A file that is missing or unreadable, or a graph too
  /// large to convert, gives a message and false with `document` untouched;
  /// a graph without geometry gives a manipulator without shape.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  /// Factor applied to every coordinate read (vertices and the translations
  /// placing them); 1 by default.
  virtual double scaleFactor() const;
  virtual void setScaleFactor(double factor);

  bool operator==(OxSystemOsgLoader const& other) const;
  bool operator!=(OxSystemOsgLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemOsgLoader nullObject() { return OxSystemOsgLoader(); }
  static OxSystemOsgLoader testObject() { return OxSystemOsgLoader(); }

private:
  double m_scaleFactor = 1.0;
};

#endif
