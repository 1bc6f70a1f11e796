#ifndef OX_MANIPULATOR_OXLABELASSOCIATEDREALMAP_H
#define OX_MANIPULATOR_OXLABELASSOCIATEDREALMAP_H

#include "manipulator/model/oxLabelAssociatedMap.h"

/// A real for every pair of labels (friction coefficients of material
/// pairs). Document element "labelAssociatedRealMap".
class OxLabelAssociatedRealMap : public OxLabelAssociatedMap<OxXmlBasicType<double> > {
public:
  OxLabelAssociatedRealMap() = default;
  OxLabelAssociatedRealMap(OxLabelAssociatedRealMap const& other) = default;
  OxLabelAssociatedRealMap& operator=(OxLabelAssociatedRealMap const& other) = default;
  ~OxLabelAssociatedRealMap() override;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxLabelAssociatedRealMap nullObject() { return OxLabelAssociatedRealMap(); }
  /// Seven materials ("steel", "aluminum", "rubber", "wood", "waxed-wood",
  /// "teflon", "synovial-joint"), steel-steel 0.74, aluminum-steel 0.61, the
  /// rest 0.
  static OxLabelAssociatedRealMap testObject();
};

#endif
