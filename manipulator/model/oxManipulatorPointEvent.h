#ifndef OX_MANIPULATOR_OXMANIPULATORPOINTEVENT_H
#define OX_MANIPULATOR_OXMANIPULATORPOINTEVENT_H

#include <cstdint>

#include "manipulator/actuators/oxLinkPointEvent.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"

/// The hit of a line segment on a manipulator: the link event and the index
/// of the link that was hit (the base's -2 read as unsigned).
class OxManipulatorPointEvent : public OxLinkPointEvent {
public:
  OxManipulatorPointEvent() = default;
  OxManipulatorPointEvent(OxManipulatorPointEvent const& other);
  OxManipulatorPointEvent& operator=(OxManipulatorPointEvent const& other);
  ~OxManipulatorPointEvent() override;

  bool operator==(OxManipulatorPointEvent const& other) const;
  bool operator!=(OxManipulatorPointEvent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual unsigned int linkID() const { return m_linkId.value(); }
  virtual void setLinkID(unsigned int id) { m_linkId.value() = id; }

  static OxToken const& classToken();
  static OxManipulatorPointEvent nullObject() { return OxManipulatorPointEvent(); }
  /// Distance 5, link id 2, shape id 3, not impacted.
  static OxManipulatorPointEvent testObject();
  static OxXmlObject* creator() { return new OxManipulatorPointEvent(); }

private:
  OxXmlBasicType<std::uint32_t> m_linkId{0u};
};

#endif
