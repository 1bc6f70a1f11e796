/*
 * Bundles a query's input and output so that one object can be passed through a query and read
 * afterwards. Setters replace a whole half by copy, while the non-const accessors give the stored
 * half itself for filling in place. Neither path touches the other half, so a new descriptor
 * leaves the earlier result standing until something overwrites it.
 */
#ifndef OX_GEOMETRY_OXSHAPEQUERYDATA_H
#define OX_GEOMETRY_OXSHAPEQUERYDATA_H

#include "geometry/shapes/oxShapeQueryDescriptor.h"
#include "geometry/shapes/oxShapeQueryResult.h"
#include "xml/oxXmlCompoundType.h"

/// A shape query: its question and its answer, each held by value. The
/// caller fills the descriptor, the query writes the result. In memory
/// only: the XML form is empty.
class OxShapeQueryData : public OxXmlCompoundType {
public:
  OxShapeQueryData() = default;
  OxShapeQueryData(OxShapeQueryData const& other);
  ~OxShapeQueryData() override;
  OxShapeQueryData& operator=(OxShapeQueryData const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual void setQueryDescriptor(OxShapeQueryDescriptor const& descriptor) { m_descriptor = descriptor; }
  virtual OxShapeQueryDescriptor const& queryDescriptor() const { return m_descriptor; }
  // Changes made through this reference land in the stored descriptor without a copy; the
  // reference is valid only while this object lives.
  virtual OxShapeQueryDescriptor& queryDescriptor() { return m_descriptor; }
  virtual void setQueryResult(OxShapeQueryResult const& result) { m_result = result; }
  virtual OxShapeQueryResult const& queryResult() const { return m_result; }
  // Lets the result be written in place. On a const object the overload above is chosen instead,
  // which allows reading only.
  virtual OxShapeQueryResult& queryResult() { return m_result; }

  bool operator==(OxShapeQueryData const& other) const;
  bool operator!=(OxShapeQueryData const& other) const { return !(*this == other); }

  static OxShapeQueryData nullObject() { return OxShapeQueryData(); }
  static OxShapeQueryData testObject() { return OxShapeQueryData(); }
  static OxXmlObject* creator() { return new OxShapeQueryData(); }

private:
  OxShapeQueryDescriptor m_descriptor;
  OxShapeQueryResult m_result;
};

#endif
