#ifndef OX_MANIPULATOR_OXQUADRILATERALBOUNDOBJECTS_H
#define OX_MANIPULATOR_OXQUADRILATERALBOUNDOBJECTS_H

#include <string>

#include "manipulator/model/oxBaseGeneralBoundObject.h"
#include "xml/oxXmlBasicType.h"

/// The parts of a four-bar slider joint that belong to no link: each follows
/// one corner frame of the four-bar link named by its label (element
/// "linkIndentifier", spelled so). The four kinds differ only in the joint
/// type they require and the corner frame they follow:
///   OA object: fixed slider, frame A;  CB object: fixed slider, frame B;
///   B object: pivoted slider, frame B; C object: pivoted slider, frame C.
/// This class holds what the four share.
class OxQuadrilateralBoundObject : public OxBaseGeneralBoundObject {
public:
  OxQuadrilateralBoundObject() = default;
  /// Copies the base and the label.
  OxQuadrilateralBoundObject(OxQuadrilateralBoundObject const& other);
  OxQuadrilateralBoundObject& operator=(OxQuadrilateralBoundObject const& other);
  ~OxQuadrilateralBoundObject() override;

  /// The base's equality and an equal label.
  bool operator==(OxQuadrilateralBoundObject const& other) const;
  bool operator!=(OxQuadrilateralBoundObject const& other) const { return !(*this == other); }

  void registerComponents() override;
  /// True for an object of the same kind that compares equal.
  bool equality(OxXmlObject const* other) const override;
  /// Writes the object with a label and a primary frame, reads it into a new
  /// object of the kind and compares.
  bool selfTest() const override;

  /// The label of the four-bar link whose corner frame the object follows.
  virtual std::string const& linkIdentifier() const;
  virtual void setlinkIdentifier(std::string const& label);

private:
  OxXmlBasicType<std::string> m_linkIdentifier;
};

class OxQuadrilateralFixedSliderJointOAObject : public OxQuadrilateralBoundObject {
public:
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxQuadrilateralFixedSliderJointOAObject(*this); }
  OxXmlObject* newObject() const override { return new OxQuadrilateralFixedSliderJointOAObject(); }
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxQuadrilateralFixedSliderJointOAObject(); }
};

class OxQuadrilateralFixedSliderJointCBObject : public OxQuadrilateralBoundObject {
public:
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxQuadrilateralFixedSliderJointCBObject(*this); }
  OxXmlObject* newObject() const override { return new OxQuadrilateralFixedSliderJointCBObject(); }
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxQuadrilateralFixedSliderJointCBObject(); }
};

class OxQuadrilateralPivotedSliderJointBObject : public OxQuadrilateralBoundObject {
public:
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxQuadrilateralPivotedSliderJointBObject(*this); }
  OxXmlObject* newObject() const override { return new OxQuadrilateralPivotedSliderJointBObject(); }
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxQuadrilateralPivotedSliderJointBObject(); }
};

class OxQuadrilateralPivotedSliderJointCObject : public OxQuadrilateralBoundObject {
public:
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxQuadrilateralPivotedSliderJointCObject(*this); }
  OxXmlObject* newObject() const override { return new OxQuadrilateralPivotedSliderJointCObject(); }
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxQuadrilateralPivotedSliderJointCObject(); }
};

#endif
