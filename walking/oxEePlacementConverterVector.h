#ifndef OX_WALKING_OXEEPLACEMENTCONVERTERVECTOR_H
#define OX_WALKING_OXEEPLACEMENTCONVERTERVECTOR_H

#include "walking/oxBaseEePlacementConverter.h"
#include "xml/oxXmlVariableVectorType.h"

/// An owning list of placement converters of any kind
/// ("endEffectorPlacementConverterVector"), each written under its kind's
/// element and created from it when read. Copies are deep.
class OxEndEffectorPlacementConverterVector
    : public OxXmlVariableVectorType<OxBaseEndEffectorPlacementConverter> {
public:
  OxEndEffectorPlacementConverterVector() = default;
  OxEndEffectorPlacementConverterVector(OxEndEffectorPlacementConverterVector const& other) = default;
  OxEndEffectorPlacementConverterVector& operator=(OxEndEffectorPlacementConverterVector const& other) =
      default;
  ~OxEndEffectorPlacementConverterVector() override = default;

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxEndEffectorPlacementConverterVector(*this); }
  OxXmlObject* newObject() const override { return new OxEndEffectorPlacementConverterVector(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  /// The position of the first converter serving `manipulatorIndex` into
  /// `converterIndex`; false, `converterIndex` unchanged, when none does.
  virtual bool findConverterIndex(unsigned int manipulatorIndex, unsigned int& converterIndex) const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxEndEffectorPlacementConverterVector(); }
  static OxEndEffectorPlacementConverterVector nullObject() {
    return OxEndEffectorPlacementConverterVector();
  }
  /// The hexapod converter's test object.
  static OxEndEffectorPlacementConverterVector testObject();
};

#endif
