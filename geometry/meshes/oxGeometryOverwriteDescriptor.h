#ifndef OX_GEOMETRY_OXGEOMETRYOVERWRITEDESCRIPTOR_H
#define OX_GEOMETRY_OXGEOMETRYOVERWRITEDESCRIPTOR_H

#include "geometry/spatial/oxXmlVector.h"
#include "visualization/oxColor.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlPairType.h"

/// The mailbox between a mesh and the renderer for marking the surface
/// texture where a tool touches it: the segment to draw (mesh frame and uv),
/// its colour and width, a flag that it is ready and a flag that the renderer
/// has drawn it. It lives at run time only: it has no element name and its
/// mesh never writes it.
class OxGeometryOverwriteDescriptor : public OxXmlCompoundType {
public:
  using UvPoint = OxXmlPairType<OxXmlBasicType<double>, OxXmlBasicType<double>>;
  using UvSegment = OxXmlPairType<UvPoint, UvPoint>;
  using EndPoints = OxXmlPairType<OxXmlVector, OxXmlVector>;

  OxGeometryOverwriteDescriptor();
  OxGeometryOverwriteDescriptor(OxGeometryOverwriteDescriptor const& other);
  ~OxGeometryOverwriteDescriptor() override;
  OxGeometryOverwriteDescriptor& operator=(OxGeometryOverwriteDescriptor const& other);

  OxXmlObject* clone() const override;
  /// Copies the test descriptor and compares; prints nothing.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing: the descriptor is never written or read.
  void registerComponents() override;

  virtual void setIsActivatedForMarking(OxXmlBasicType<bool> const& activated);
  virtual EndPoints const& markedLineEndpoints() const;
  virtual void setMarkedLineEndpoints(EndPoints const& endPoints);
  virtual UvSegment const& markedUvCoordinates() const;
  virtual void setMarkedUvCoordinates(UvSegment const& uv);
  virtual OxColor const& markedLinecolor() const;
  virtual void setMarkedLinecolor(OxColor const& color);
  virtual OxXmlBasicType<double> const& markedLineWidth() const;
  virtual void setMarkedLineWidth(OxXmlBasicType<double> const& width);
  virtual OxXmlBasicType<bool> const& useTextureForMarkedLine() const;
  virtual void setUseTextureForMarkedLine(OxXmlBasicType<bool> const& use);
  virtual OxXmlBasicType<unsigned> const& textureMarkingLevel() const;
  virtual void setTextureMarkingLevel(OxXmlBasicType<unsigned> const& level);
  virtual bool overWritten() const;
  /// Const: the renderer records the drawing through the const descriptor
  /// that the mesh hands out.
  virtual void setOverWritten(bool overWritten) const;
  /// Back to the idle state of a new descriptor; the line width is kept.
  virtual void init();

  OxXmlBasicType<bool> const& isActivatedForMarking() const { return m_IsActivatedForMarking; }

  bool operator==(OxGeometryOverwriteDescriptor const& other) const;
  bool operator!=(OxGeometryOverwriteDescriptor const& other) const { return !(*this == other); }

  static OxGeometryOverwriteDescriptor nullObject() { return OxGeometryOverwriteDescriptor(); }
  /// Activated, a segment from (0, 0, 0) to (1, 0, 0) at uv (0.1, 0.2) to
  /// (0.3, 0.4), green, width 2.5, level 1.
  static OxGeometryOverwriteDescriptor testObject();
  static OxXmlObject* creator() { return new OxGeometryOverwriteDescriptor(); }

private:
  OxXmlBasicType<bool> m_IsActivatedForMarking;
  EndPoints m_MarkedLineEndpoints;
  UvSegment m_MarkedUvCoordinates;
  OxColor m_MarkedLinecolor;
  OxXmlBasicType<double> m_MarkedLineWidth;
  OxXmlBasicType<bool> m_UseTextureForMarkedLine;
  mutable OxXmlBasicType<bool> m_OverWritten;
  OxXmlBasicType<unsigned> m_TextureMarkingLevel;
};

#endif
