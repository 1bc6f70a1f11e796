#ifndef OX_MANIPULATOR_STATED_OXSYSTEMPOINTEVENT_H
#define OX_MANIPULATOR_STATED_OXSYSTEMPOINTEVENT_H

#include <cstdint>

#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxManipulatorPointEvent.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"

/// The nearest hit of a line segment in a whole system: the manipulator
/// event (distance, impact flag, shape and link indices, the base's -2 read
/// as unsigned), the index of the manipulator hit, and a contact point in
/// system coordinates that the segment query leaves as it found it.
class OxSystemPointEvent : public OxManipulatorPointEvent {
public:
  OxSystemPointEvent() = default;
  OxSystemPointEvent(OxSystemPointEvent const& other);
  OxSystemPointEvent& operator=(OxSystemPointEvent const& other);
  ~OxSystemPointEvent() override;

  /// The manipulator event, the contact point and the manipulator index.
  bool operator==(OxSystemPointEvent const& other) const;
  bool operator!=(OxSystemPointEvent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxVector const& contactPoint() const { return m_contactPoint.value(); }
  virtual void setContactPoint(OxVector const& point) { m_contactPoint.setValue(point); }
  virtual unsigned int manipulatorID() const { return m_manipulatorId.value(); }
  virtual void setManipulatorID(unsigned int id) { m_manipulatorId.value() = id; }

  static OxToken const& classToken();
  static OxSystemPointEvent nullObject() { return OxSystemPointEvent(); }
  /// Contact point OxVector::testObject(), distance 5, manipulator 1, link
  /// 2, shape 3, impacted.
  static OxSystemPointEvent testObject();
  static OxXmlObject* creator() { return new OxSystemPointEvent(); }

private:
  OxXmlVector m_contactPoint;
  OxXmlBasicType<std::uint32_t> m_manipulatorId{0u};
};

#endif
