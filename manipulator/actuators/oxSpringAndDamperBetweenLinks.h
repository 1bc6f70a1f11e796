#ifndef OX_MANIPULATOR_OXSPRINGANDDAMPERBETWEENLINKS_H
#define OX_MANIPULATOR_OXSPRINGANDDAMPERBETWEENLINKS_H

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/actuators/oxBaseLinkInteractions.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"

/// A spring and damper between an attachment frame on one link and one on
/// another (of the same or another manipulator): a linear spring on the
/// distance of the two frame origins (rest length linearSpringOffset), a
/// torsional spring on their relative rotation (rest angle
/// angularSpringOffset, radians) and linear and angular dampers on the
/// relative velocity of the attachment points. The wrench acts at the
/// midpoint of the two origins, on link one, and its opposite on link two.
///
/// A link index of 0xFFFFFFFE (-2) is the manipulator's base. The frame
/// offsets are relative to each link's primary frame.
///
/// forceBetweenLinks is const but overwrites the run-time scratch members,
/// so one object serves one simulation at a time.
class OxSpringAndDamperBetweenLinks : public OxBaseLinkInteractions {
public:
  OxSpringAndDamperBetweenLinks() = default;
  /// The registered members; the scratch starts afresh.
  OxSpringAndDamperBetweenLinks(OxSpringAndDamperBetweenLinks const& other);
  /// The registered members; the scratch stays.
  OxSpringAndDamperBetweenLinks& operator=(OxSpringAndDamperBetweenLinks const& other);
  ~OxSpringAndDamperBetweenLinks() override;

  /// The base's equality and every registered member equal.
  bool operator==(OxSpringAndDamperBetweenLinks const& other) const;
  bool operator!=(OxSpringAndDamperBetweenLinks const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken token() const override;
  /// Adds the wrench W to link one and -W to link two, each about the
  /// origin of its link's DH frame in DH axes. With an index outside the
  /// system, the active states or the force vector it prints
  /// "OxSpringAndDamperBetweenLinks::forceBetweenLinks manipulator Index out
  /// of range" or "... link Index out of range" and adds nothing.
  void forceBetweenLinks(OxSystemActiveState& state, OxManipulatorSystem const& system, double const& time,
                         OxXmlVectorType<OxManipulatorExternalForce>& forces) const override;

  virtual double linearSpringConstant() const { return m_linearSpringConstant.value(); }
  virtual void setAngularSpringConstant(double k) { m_angularSpringConstant.value() = k; }
  virtual double angularSpringConstant() const { return m_angularSpringConstant.value(); }
  virtual void setLinearSpringConstant(double k) { m_linearSpringConstant.value() = k; }
  virtual double linearSpringOffset() const { return m_linearSpringOffset.value(); }
  virtual void setLinearSpringOffset(double offset) { m_linearSpringOffset.value() = offset; }
  virtual double angularSpringOffset() const { return m_angularSpringOffset.value(); }
  virtual void setAngularSpringOffset(double offset) { m_angularSpringOffset.value() = offset; }
  virtual double linearDamperConstant() const { return m_linearDamperConstant.value(); }
  virtual void setLinearDamperConstant(double c) { m_linearDamperConstant.value() = c; }
  virtual double angularDamperConstant() const { return m_angularDamperConstant.value(); }
  virtual void setAngularDamperConstant(double c) { m_angularDamperConstant.value() = c; }
  virtual unsigned int manipulatorOneIndex() const { return m_manipulatorOneIndex.value(); }
  virtual void setManipulatorOneIndex(unsigned int index) { m_manipulatorOneIndex.value() = index; }
  virtual unsigned int manipulatorTwoIndex() const { return m_manipulatorTwoIndex.value(); }
  virtual void setManipulatorTwoIndex(unsigned int index) { m_manipulatorTwoIndex.value() = index; }
  virtual unsigned int linkOneIndex() const { return m_linkOneIndex.value(); }
  virtual void setLinkOneIndex(unsigned int index) { m_linkOneIndex.value() = index; }
  virtual unsigned int linkTwoIndex() const { return m_linkTwoIndex.value(); }
  virtual void setLinkTwoIndex(unsigned int index) { m_linkTwoIndex.value() = index; }
  virtual OxCoordinateSystemTransformation const& frameOffsetOne() const { return m_frameOffsetOne; }
  virtual void setFrameOffsetOne(OxCoordinateSystemTransformation const& frame) { m_frameOffsetOne = frame; }
  virtual OxCoordinateSystemTransformation const& frameOffsetTwo() const { return m_frameOffsetTwo; }
  virtual void setFrameOffsetTwo(OxCoordinateSystemTransformation const& frame) { m_frameOffsetTwo = frame; }

  /// The wrench of the last forceBetweenLinks in system axes about the
  /// system origin (the one link one received), for inspection.
  OxGeneralForce const& lastWrench() const { return m_wrench; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSpringAndDamperBetweenLinks(); }
  static OxSpringAndDamperBetweenLinks nullObject() { return OxSpringAndDamperBetweenLinks(); }
  /// Manipulator one 0, manipulator two 1, link one 1, link two 1, identity
  /// offsets, angular damper 0.1, angular spring 1.2, angular offset 1,
  /// linear damper 0.1, linear spring 2, linear offset 12.
  static OxSpringAndDamperBetweenLinks testObject();

private:
  OxXmlBasicType<double> m_linearSpringConstant{0.0};
  OxXmlBasicType<double> m_angularSpringConstant{0.0};
  OxXmlBasicType<double> m_linearSpringOffset{0.0};
  OxXmlBasicType<double> m_angularSpringOffset{0.0};
  OxXmlBasicType<double> m_linearDamperConstant{0.0};
  OxXmlBasicType<double> m_angularDamperConstant{0.0};
  OxXmlBasicType<unsigned int> m_manipulatorOneIndex{0u};
  OxXmlBasicType<unsigned int> m_manipulatorTwoIndex{0u};
  OxXmlBasicType<unsigned int> m_linkOneIndex{0u};
  OxXmlBasicType<unsigned int> m_linkTwoIndex{0u};
  OxCoordinateSystemTransformation m_frameOffsetOne;
  OxCoordinateSystemTransformation m_frameOffsetTwo;

  // Scratch of forceBetweenLinks: the attachment frames in the system, the
  // wrench and the attachment-point velocities.
  mutable OxCoordinateSystemTransformation m_frameOneInSystem;
  mutable OxCoordinateSystemTransformation m_frameTwoInSystem;
  mutable OxGeneralForce m_wrench;
  mutable OxGeneralMotion m_velocityOne;
  mutable OxGeneralMotion m_velocityTwo;
};

#endif
