#ifndef OX_GEOMETRY_OXBBTREEHEURISTIC_H
#define OX_GEOMETRY_OXBBTREEHEURISTIC_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The stopping rules of a box-tree build. Nothing is stored in XML: a
/// heuristic is written as an empty element and reading one keeps the values.
class OxBBTreeHeuristic : public OxXmlCompoundType {
public:
  OxBBTreeHeuristic();
  OxBBTreeHeuristic(OxBBTreeHeuristic const& other);
  ~OxBBTreeHeuristic() override;
  OxBBTreeHeuristic& operator=(OxBBTreeHeuristic const& other);
  bool operator==(OxBBTreeHeuristic const& other) const;
  bool operator!=(OxBBTreeHeuristic const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  /// Writes a default object to a buffer, reads it back and compares.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  static OxBBTreeHeuristic nullObject() { return OxBBTreeHeuristic(); }
  static OxBBTreeHeuristic testObject() { return OxBBTreeHeuristic(); }

  /// A node at this depth or deeper is a leaf. Default 8.
  virtual OxXmlBasicType<unsigned int> const& maxTreeDepth() const { return m_MaxTreeDepth; }
  virtual void setMaxTreeDepth(unsigned int const& v) { m_MaxTreeDepth = v; }
  /// A node with at most this many boxes is a leaf. Default 1.
  virtual OxXmlBasicType<unsigned int> const& minPrimitiveCount() const { return m_MinPrimitiveCount; }
  virtual void setMinPrimitiveCount(unsigned int const& v) { m_MinPrimitiveCount = v; }
  /// With at most this many boxes, a node whose box error is at most the
  /// minimum error is a leaf. Default 5.
  virtual OxXmlBasicType<unsigned int> const& targetPrimitiveCount() const { return m_TargetPrimitiveCount; }
  virtual void setTargetPrimitiveCount(unsigned int const& v) { m_TargetPrimitiveCount = v; }
  /// Default 0.001.
  virtual double const& minimumError() const { return m_MinimumError; }
  virtual void setMinimumError(double const& v) { m_MinimumError = v; }

private:
  OxXmlBasicType<unsigned int> m_MaxTreeDepth{8u};
  OxXmlBasicType<unsigned int> m_MinPrimitiveCount{1u};
  OxXmlBasicType<unsigned int> m_TargetPrimitiveCount{5u};
  double m_MinimumError = 0.001;
};

#endif
