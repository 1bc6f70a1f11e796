#ifndef OX_GEOMETRY_OXXMLVECTORVECTOR_H
#define OX_GEOMETRY_OXXMLVECTORVECTOR_H

#include <vector>

#include "foundCore/oxVector.h"
#include "xml/oxXmlObject.h"

/// Growable XML list of three-vectors (point sets, vertex and normal lists).
/// Its XML form is the attribute "size" and one child "element" per vector
/// carrying "x", "y" and "z". Copies take the elements only: a copy has the
/// XML flags of a new object and an assignment keeps the target's.
class OxXmlVectorVector : public OxXmlObject {
public:
  /// The most elements a document's "size" may reserve up front; longer
  /// lists grow as their children are read.
  static unsigned int const m_theMaxReserve = 1u << 16;

  OxXmlVectorVector() = default;
  explicit OxXmlVectorVector(unsigned int n) : m_vectors(n) {}
  OxXmlVectorVector(unsigned int n, OxVector v) : m_vectors(n, v) {}
  OxXmlVectorVector(OxXmlVectorVector const& other) : OxXmlObject(), m_vectors(other.m_vectors) {}
  ~OxXmlVectorVector() override;

  OxXmlVectorVector& operator=(OxXmlVectorVector const& other);

  /// No bounds check: the index must be below size().
  OxVector& operator[](unsigned int i) { return m_vectors[i]; }
  OxVector const& operator[](unsigned int i) const { return m_vectors[i]; }

  bool operator==(OxXmlVectorVector const& other) const { return m_vectors == other.m_vectors; }
  bool operator!=(OxXmlVectorVector const& other) const { return !(*this == other); }

  void accept(OxXmlObjectVisitor* visitor) override;
  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Reads the list from its element: "size" gives a capacity hint (capped at
  /// m_theMaxReserve), each "element" child one vector. False, with a message,
  /// when a child is not an "element" with exactly "x", "y" and "z", or the
  /// count of children differs from "size"; the list then holds what was read.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;

  virtual void pushBack(OxVector const& v) { m_vectors.push_back(v); }
  virtual std::vector<OxVector> const& vectorContainer() const { return m_vectors; }
  virtual std::vector<OxVector>& vectorContainer() { return m_vectors; }
  virtual void reserve(unsigned int n) { m_vectors.reserve(n); }
  /// Removes surplus elements from the end or appends zero vectors.
  virtual void resize(unsigned int n) { m_vectors.resize(n); }
  virtual void clear() { m_vectors.clear(); }
  virtual void assign(unsigned int n, OxVector& v) { m_vectors.assign(n, v); }
  virtual unsigned int size() const { return static_cast<unsigned int>(m_vectors.size()); }
  /// Rotates left so that element n comes first; false, unchanged, when n is
  /// not below the size.
  virtual bool leftRotate(unsigned int n);
  virtual OxVector testValue() const { return OxVector(); }

  static OxXmlVectorVector nullObject() { return OxXmlVectorVector(); }
  static OxXmlObject* creator() { return new OxXmlVectorVector(); }

private:
  bool readElements(OxXmlReader& reader);

  std::vector<OxVector> m_vectors;
};

#endif
