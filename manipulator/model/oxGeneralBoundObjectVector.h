#ifndef OX_MANIPULATOR_OXGENERALBOUNDOBJECTVECTOR_H
#define OX_MANIPULATOR_OXGENERALBOUNDOBJECTVECTOR_H

#include "manipulator/model/oxBaseGeneralBoundObject.h"
#include "xml/oxXmlVariableVectorType.h"

/// The general bound objects of a manipulator, each written under its
/// kind's element name and created from it when read.
class OxGeneralBoundObjectVector : public OxXmlVariableVectorType<OxBaseGeneralBoundObject> {
public:
  OxGeneralBoundObjectVector() = default;
  OxGeneralBoundObjectVector(OxGeneralBoundObjectVector const& other) = default;
  OxGeneralBoundObjectVector& operator=(OxGeneralBoundObjectVector const& other) = default;
  ~OxGeneralBoundObjectVector() override;

  OxToken token() const override;
  /// The four slider-part kinds of four-bar joints.
  void registerComponentCreators() override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  static OxGeneralBoundObjectVector nullObject() { return OxGeneralBoundObjectVector(); }
  static OxGeneralBoundObjectVector testObject() { return OxGeneralBoundObjectVector(); }
  static OxXmlObject* creator() { return new OxGeneralBoundObjectVector(); }
};

#endif
