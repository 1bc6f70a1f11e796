#ifndef OX_GEOMETRY_OXLINEANDNEIGHBORS_H
#define OX_GEOMETRY_OXLINEANDNEIGHBORS_H

#include "foundCore/oxVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

/// One edge of a mesh: its two vertices (smaller index first when a mesh
/// builds it), the (group, facet) pairs of the facets on either side, and its
/// length when the table was built. The record has no XML content: meshes
/// rebuild their edge tables instead of storing them.
class OxLineAndNeighbors : public OxXmlCompoundType {
public:
  using FacetPair = OxXmlPairType<OxXmlBasicType<unsigned>, OxXmlBasicType<unsigned>>;
  using FacetPairVector = OxXmlVectorType<FacetPair>;

  OxLineAndNeighbors() = default;
  OxLineAndNeighbors(OxLineAndNeighbors const& other);
  ~OxLineAndNeighbors() override;
  OxLineAndNeighbors& operator=(OxLineAndNeighbors const& other);

  OxXmlObject* clone() const override;
  /// Copies the test record and compares; prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing.
  void registerComponents() override;

  /// Both vertex indices, the facet pairs, the normal and the length (exactly).
  virtual bool operator==(OxLineAndNeighbors const& other) const;
  bool operator!=(OxLineAndNeighbors const& other) const { return !(*this == other); }

  unsigned vertexIndex0() const { return m_VertexIndex0; }
  void setVertexIndex0(unsigned index) { m_VertexIndex0 = index; }
  unsigned vertexIndex1() const { return m_VertexIndex1; }
  void setVertexIndex1(unsigned index) { m_VertexIndex1 = index; }
  FacetPairVector const& facetIndexVector() const { return m_FacetIndexVector; }
  void setFacetIndexVector(FacetPairVector const& facets) { m_FacetIndexVector = facets; }
  /// Facet pairs for the mesh that builds the table in place.
  FacetPairVector& facetIndexVector() { return m_FacetIndexVector; }
  OxVector const& normalVector() const { return m_NormalVector; }
  void setNormalVector(OxVector const& normal) { m_NormalVector = normal; }
  double lineLength() const { return m_LineLength; }
  void setLineLength(double length) { m_LineLength = length; }

  static OxLineAndNeighbors nullObject() { return OxLineAndNeighbors(); }
  /// Edge (1, 2) between facets (0, 3) and (1, 4), normal z, length 1.5.
  static OxLineAndNeighbors testObject();
  static OxXmlObject* creator() { return new OxLineAndNeighbors(); }

private:
  unsigned m_VertexIndex0 = 0;
  unsigned m_VertexIndex1 = 0;
  FacetPairVector m_FacetIndexVector;
  OxVector m_NormalVector;
  double m_LineLength = 0.0;
};

#endif
