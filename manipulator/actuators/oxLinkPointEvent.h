#ifndef OX_MANIPULATOR_OXLINKPOINTEVENT_H
#define OX_MANIPULATOR_OXLINKPOINTEVENT_H

#include <cstdint>

#include "geometry/elements/oxShapePointEvent.h"
#include "xml/oxXmlBasicType.h"

/// The hit of a line segment on one link: the shape's point event and the
/// id of the shape within the link.
class OxLinkPointEvent : public OxShapePointEvent {
public:
  OxLinkPointEvent() = default;
  OxLinkPointEvent(OxLinkPointEvent const& other);
  OxLinkPointEvent& operator=(OxLinkPointEvent const& other);
  ~OxLinkPointEvent() override;

  bool operator==(OxLinkPointEvent const& other) const;
  bool operator!=(OxLinkPointEvent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual unsigned int shapeID() const { return m_shapeId.value(); }
  virtual void setShapeID(unsigned int id) { m_shapeId.value() = id; }

  static OxLinkPointEvent nullObject() { return OxLinkPointEvent(); }
  /// Distance 5, shape id 3, impacted.
  static OxLinkPointEvent testObject();

private:
  OxXmlBasicType<std::uint32_t> m_shapeId{0u};
};

#endif
