#ifndef OX_MANIPULATOR_OXQUADRILATERALBOUNDOBJECTS_H
#define OX_MANIPULATOR_OXQUADRILATERALBOUNDOBJECTS_H

#include <string>

#include "manipulator/model/oxBaseGeneralBoundObject.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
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
  /// The default object of the kind written to "<kind name>.xml" under the
  /// kind's token, read into another and compared.
  bool selfTest() const override;

  /// The label of the four-bar link whose corner frame the object follows.
  /// The parent's DH frame in the system times the corner frame at the
  /// link's joint position times the primary frame. A label naming no
  /// four-bar link of the right joint type, or a joint outside the state,
  /// is reported and leaves the previous location (identity at first).
  OxCoordinateSystemTransformation const& locationInSystem(
      OxManipulatorActiveState& activeState, OxIndividualManipulator const& manipulator) const override;

  /// The label of the four-bar link whose corner frame the object follows.
  virtual std::string const& linkIdentifier() const;
  virtual void setlinkIdentifier(std::string const& label);

protected:
  /// What tells the four kinds apart: the name their messages start with,
  /// the joint type they follow and its name, and their corner frame.
  virtual char const* messagePrefix() const = 0;
  virtual unsigned int requiredJointType() const = 0;
  virtual char const* requiredJointTypeName() const = 0;
  virtual OxCoordinateSystemTransformation const& cornerFrame(OxQuadrilateralTypeLink const& joint,
                                                              double q) const = 0;

private:
  OxXmlBasicType<std::string> m_linkIdentifier;
  // Scratch for locationInSystem; copies start from the identity.
  mutable OxCoordinateSystemTransformation m_location;
};

class OxQuadrilateralFixedSliderJointOAObject : public OxQuadrilateralBoundObject {
public:
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxQuadrilateralFixedSliderJointOAObject(*this); }
  OxXmlObject* newObject() const override { return new OxQuadrilateralFixedSliderJointOAObject(); }
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxQuadrilateralFixedSliderJointOAObject(); }

protected:
  char const* messagePrefix() const override { return "OxQuadrilateralFixedSliderJointOAObject"; }
  unsigned int requiredJointType() const override { return OxQuadrilateralTypeLink::FixedSliderJoint; }
  char const* requiredJointTypeName() const override { return "FIXED_SLIDER"; }
  OxCoordinateSystemTransformation const& cornerFrame(OxQuadrilateralTypeLink const& joint,
                                                      double q) const override {
    return joint.frameATransform(q);
  }
};

class OxQuadrilateralFixedSliderJointCBObject : public OxQuadrilateralBoundObject {
public:
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxQuadrilateralFixedSliderJointCBObject(*this); }
  OxXmlObject* newObject() const override { return new OxQuadrilateralFixedSliderJointCBObject(); }
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxQuadrilateralFixedSliderJointCBObject(); }

protected:
  char const* messagePrefix() const override { return "OxQuadrilateralFixedSliderJointCBObject"; }
  unsigned int requiredJointType() const override { return OxQuadrilateralTypeLink::FixedSliderJoint; }
  char const* requiredJointTypeName() const override { return "FIXED_SLIDER"; }
  OxCoordinateSystemTransformation const& cornerFrame(OxQuadrilateralTypeLink const& joint,
                                                      double q) const override {
    return joint.frameBTransform(q);
  }
};

class OxQuadrilateralPivotedSliderJointBObject : public OxQuadrilateralBoundObject {
public:
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxQuadrilateralPivotedSliderJointBObject(*this); }
  OxXmlObject* newObject() const override { return new OxQuadrilateralPivotedSliderJointBObject(); }
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxQuadrilateralPivotedSliderJointBObject(); }

protected:
  char const* messagePrefix() const override { return "OxQuadrilateralPivotedSliderJointBObject"; }
  unsigned int requiredJointType() const override { return OxQuadrilateralTypeLink::PivotedSliderJoint; }
  char const* requiredJointTypeName() const override { return "PIVOTED_SLIDER"; }
  OxCoordinateSystemTransformation const& cornerFrame(OxQuadrilateralTypeLink const& joint,
                                                      double q) const override {
    return joint.frameBTransform(q);
  }
};

class OxQuadrilateralPivotedSliderJointCObject : public OxQuadrilateralBoundObject {
public:
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxQuadrilateralPivotedSliderJointCObject(*this); }
  OxXmlObject* newObject() const override { return new OxQuadrilateralPivotedSliderJointCObject(); }
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxQuadrilateralPivotedSliderJointCObject(); }

protected:
  char const* messagePrefix() const override { return "OxQuadrilateralPivotedSliderJointCObject"; }
  unsigned int requiredJointType() const override { return OxQuadrilateralTypeLink::PivotedSliderJoint; }
  char const* requiredJointTypeName() const override { return "PIVOTED_SLIDER"; }
  OxCoordinateSystemTransformation const& cornerFrame(OxQuadrilateralTypeLink const& joint,
                                                      double q) const override {
    return joint.frameCTransform(q);
  }
};

#endif
