#ifndef OX_GEOMETRY_OXSHAPEVECTOR_H
#define OX_GEOMETRY_OXSHAPEVECTOR_H

#include "geometry/shapes/oxShape.h"
#include "xml/oxXmlVariableVectorType.h"

/// A polymorphic list of shapes, each written under its kind's element name.
/// The vector is the container of the shapes it reads and holds, so that
/// their bounding volumes nested in the document are read with them.
class OxShapeVector : public OxXmlVariableVectorType<OxShape> {
public:
  OxShapeVector() = default;
  /// Deep copies; the copied shapes are contained by the new vector.
  OxShapeVector(OxShapeVector const& other);
  ~OxShapeVector() override;
  OxShapeVector& operator=(OxShapeVector const& other);

  OxToken token() const override;
  void registerComponentCreators() override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  bool readValueFromToken(OxToken const& token, OxXmlReader& reader) override;
  void pushBack(OxShape const& shape) override;

  /// Scales every shape in order.
  virtual void scaleBy(double factor);

  static OxShapeVector nullObject() { return OxShapeVector(); }
  static OxShapeVector testObject() { return OxShapeVector(); }
  static OxXmlObject* creator() { return new OxShapeVector(); }

private:
  void containAll();
};

#endif
