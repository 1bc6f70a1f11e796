#ifndef OX_GEOMETRY_OXSHAPEPOINTEVENT_H
#define OX_GEOMETRY_OXSHAPEPOINTEVENT_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The hit record of a line-segment intersection: the distance from the
/// segment's end point 0 to the nearest hit, along the segment (the hit's
/// segment parameter times the segment length), and whether a hit has been
/// recorded. One event can be handed to several shapes in turn; each hit
/// replaces the stored one only when nearer, and a miss never clears it.
class OxShapePointEvent : public OxXmlCompoundType {
public:
  /// Not impacted, distance 0.
  OxShapePointEvent();
  OxShapePointEvent(OxShapePointEvent const& other);
  ~OxShapePointEvent() override;
  OxShapePointEvent& operator=(OxShapePointEvent const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double const& distance() const;
  virtual OxShapePointEvent& setDistance(double const& distance);
  virtual bool const& isImpacted() const;
  virtual OxShapePointEvent& setIsImpacted(bool const& impacted);

  /// The filling rule: takes a hit at `distance` when no hit is recorded yet
  /// or when it is strictly nearer than the recorded one.
  void recordHit(double distance);

  bool operator==(OxShapePointEvent const& other) const;
  bool operator!=(OxShapePointEvent const& other) const { return !(*this == other); }

  static OxShapePointEvent nullObject() { return OxShapePointEvent(); }
  /// Distance 5, impacted.
  static OxShapePointEvent testObject();
  static OxXmlObject* creator() { return new OxShapePointEvent(); }

private:
  OxXmlBasicType<double> m_distance;
  OxXmlBasicType<bool> m_isImpacted;
};

#endif
