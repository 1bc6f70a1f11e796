#ifndef OX_MANIPULATOR_OXLATCHEDDOORLINKS_H
#define OX_MANIPULATOR_OXLATCHEDDOORLINKS_H

#include "manipulator/actuators/oxBaseLinkInteractions.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlEnumType.h"

/// A door whose hinge and handle are two joints of one manipulator. While
/// latched, a spring and damper on the hinge hold the door at the middle of
/// its closed range, until the handle is turned into its unlatching range
/// and the door leaves the closed range. An open door that swings back into
/// the closed range latches again: for latch type 1 ("closedWithoutTurn")
/// always, for latch type 0 ("closedWithTurn") only while the handle is
/// turned; otherwise the door is pushed back out towards the nearer bound
/// of the closed range.
///
/// The hinge moment acts about the z axis of the door link's DH frame.
/// Angles are joint values in radians; a door angle strictly between the
/// closed bounds is closed, a handle angle from the lower to the upper
/// unlatching bound (inclusive) is turned.
///
/// The latch state (initialised, open, closed-angle centre) is run-time
/// data changed by the const forceBetweenLinks, so one object serves one
/// simulation at a time. The first forceBetweenLinks decides from the door
/// angle whether the door starts open.
class OxLatchedDoorLinks : public OxBaseLinkInteractions {
public:
  enum LatchType : unsigned int { ClosedWithTurn = 0, ClosedWithoutTurn = 1 };

  OxLatchedDoorLinks() = default;
  /// The registered members and the whole latch state, so that a copy taken
  /// in the middle of a simulation goes on as the original would.
  OxLatchedDoorLinks(OxLatchedDoorLinks const& other);
  /// The registered members, the open flag and the centre; this object's
  /// initialised flag stays.
  OxLatchedDoorLinks& operator=(OxLatchedDoorLinks const& other);
  ~OxLatchedDoorLinks() override;

  /// The base's equality and every registered member equal; the latch state
  /// is not compared.
  bool operator==(OxLatchedDoorLinks const& other) const;
  bool operator!=(OxLatchedDoorLinks const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Registers the latch-type names, then the members.
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken token() const override;
  /// Adds the hinge moment of the latch model to the door link. A
  /// manipulator without an active state or a force entry prints
  /// "OxLatchedDoorLinks::forceBetweenLinks manipulator Index out of
  /// range\n"; a door or handle index without a joint position, a door
  /// rate or a force entry prints "OxLatchedDoorLinks::forceBetweenLinks
  /// link Index out of range\n"; neither adds anything nor changes the latch.
  void forceBetweenLinks(OxSystemActiveState& state, OxManipulatorSystem const& system, double const& time,
                         OxXmlVectorType<OxManipulatorExternalForce>& forces) const override;

  virtual void registerLatchTypeEnumerations();
  virtual unsigned int latchType() const { return m_latchType.value(); }
  virtual void setLatchType(unsigned int type) { m_latchType.value() = type; }
  virtual double springConstant() const { return m_springConstant.value(); }
  virtual void setSpringConstant(double k) { m_springConstant.value() = k; }
  virtual double damperConstant() const { return m_damperConstant.value(); }
  virtual void setDamperConstant(double c) { m_damperConstant.value() = c; }
  virtual unsigned int manipulatorIndex() const { return m_manipulatorId.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorId.value() = index; }
  virtual unsigned int doorLinkIndex() const { return m_doorLinkId.value(); }
  virtual void setDoorLinkIndex(unsigned int index) { m_doorLinkId.value() = index; }
  virtual unsigned int handleLinkIndex() const { return m_handleLinkId.value(); }
  virtual void setHandleLinkIndex(unsigned int index) { m_handleLinkId.value() = index; }
  virtual double unlatchingAngleLowerBound() const { return m_unlatchingAngleLowerBound.value(); }
  virtual void setUnlatchingAngleLowerBound(double angle) { m_unlatchingAngleLowerBound.value() = angle; }
  virtual double unlatchingAngleUpperBound() const { return m_unlatchingAngleUpperBound.value(); }
  virtual void setUnlatchingAngleUpperBound(double angle) { m_unlatchingAngleUpperBound.value() = angle; }
  virtual double closedDoorAngleLowerBound() const { return m_closedDoorAngleLowerBound.value(); }
  virtual void setClosedDoorAngleLowerBound(double angle) { m_closedDoorAngleLowerBound.value() = angle; }
  virtual double closedDoorAngleUpperBound() const { return m_closedDoorAngleUpperBound.value(); }
  virtual void setClosedDoorAngleUpperBound(double angle) { m_closedDoorAngleUpperBound.value() = angle; }

  /// Starts the latch from the door angle: the centre of the closed range
  /// is recomputed, the door is open when the angle lies below the lower or
  /// above the upper closed bound. Returns the open flag.
  bool init(double doorAngle) const;
  bool isInitialized() const { return m_initialized; }
  bool isOpen() const { return m_open; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxLatchedDoorLinks(); }
  static OxLatchedDoorLinks nullObject() { return OxLatchedDoorLinks(); }
  /// Manipulator 0, door link 0, handle link 1, closed from -2 to 2
  /// degrees, unlatching from pi/4 to pi/2, spring 1e6, damper 2000, latch
  /// type 0.
  static OxLatchedDoorLinks testObject();

private:
  /// The hinge moment for the door angle and rate and the handle angle,
  /// with the latch transitions of this step.
  double hingeMoment(double door, double rate, double handle) const;

  OxXmlEnumType<unsigned int> m_latchType{0u};
  OxXmlBasicType<double> m_springConstant{0.0};
  OxXmlBasicType<double> m_damperConstant{0.0};
  OxXmlBasicType<unsigned int> m_manipulatorId{0u};
  OxXmlBasicType<unsigned int> m_doorLinkId{0u};
  OxXmlBasicType<unsigned int> m_handleLinkId{0u};
  OxXmlBasicType<double> m_unlatchingAngleLowerBound{0.0};
  OxXmlBasicType<double> m_unlatchingAngleUpperBound{0.0};
  OxXmlBasicType<double> m_closedDoorAngleLowerBound{0.0};
  OxXmlBasicType<double> m_closedDoorAngleUpperBound{0.0};

  mutable bool m_initialized = false;
  mutable bool m_open = false;
  mutable double m_centre = 0.0;
};

#endif
