#ifndef OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORVECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORVECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "xml/oxXmlVariableVectorType.h"

/// An ordered list of end-effectors of any of the twelve kinds
/// ("endEffectorVector"), each written under its kind's element name and
/// created from it when read. Copies are deep.
class OxEndEffectorVector : public OxXmlVariableVectorType<OxEndEffector> {
public:
  OxEndEffectorVector() = default;
  OxEndEffectorVector(OxEndEffectorVector const& other) = default;
  OxEndEffectorVector& operator=(OxEndEffectorVector const& other) = default;
  ~OxEndEffectorVector() override;

  OxToken token() const override;
  void registerComponentCreators() override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  /// A new end-effector of the kind registered under `token`, owned by the
  /// caller; null when the token names no end-effector kind.
  virtual OxEndEffector* endEffectorFromToken(OxToken const& token) const;
  /// false when index is not below size().
  virtual bool setRelativeLinkData(unsigned int index, OxEndEffectorRelativeLinkData data);

  static OxToken const& classToken();
  static OxEndEffectorVector nullObject() { return OxEndEffectorVector(); }
  /// The point end-effector's sample twice, then the frame, xy and
  /// linear-constraint samples.
  static OxEndEffectorVector testObject();
  static OxXmlObject* creator() { return new OxEndEffectorVector(); }
};

#endif
