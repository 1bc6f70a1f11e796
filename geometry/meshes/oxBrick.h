#ifndef OX_GEOMETRY_OXBRICK_H
#define OX_GEOMETRY_OXBRICK_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// One cell of a grid extent: the indices of the grid points that span it
/// (a loader fills eight corners) and one data value. Bricks are ordered by
/// their data value alone. Nothing checks the indices against a grid.
class OxBrick : public OxXmlCompoundType {
public:
  using IndexVector = OxXmlVectorType<OxXmlBasicType<unsigned>>;

  OxBrick();
  OxBrick(OxBrick const& other);
  ~OxBrick() override;
  OxBrick& operator=(OxBrick const& other);
  /// Indices and data equal.
  bool operator==(OxBrick const& other) const;
  bool operator!=(OxBrick const& other) const { return !(*this == other); }
  /// By the data value only.
  bool operator<(OxBrick const& other) const { return m_Data.value() < other.m_Data.value(); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  static OxBrick nullObject() { return OxBrick(); }
  static OxBrick testObject() { return OxBrick(); }

  IndexVector const& indices() const { return m_Indices; }
  void setIndices(IndexVector const& indices) { m_Indices = indices; }
  double data() const { return m_Data.value(); }
  void setData(double data) { m_Data = data; }

private:
  IndexVector m_Indices;
  OxXmlBasicType<double> m_Data;
};

#endif
