#ifndef OX_GEOMETRY_OXCYLINDER_H
#define OX_GEOMETRY_OXCYLINDER_H

class OxLineSegment;
class OxShapePointEvent;

/// The cylinder primitive. For now it holds the segment hit of an open tube
/// that the capsule, the lozenge and the cone share; the shape itself comes
/// with the cylinder's own work.
class OxCylinder {
public:
  /// Records in the event where the segment first enters the open tube of
  /// the radius around the axis segment (lateral surface and the solid
  /// inside, no caps): the distance along the segment from its first end
  /// point, 0 when that point is inside. A miss leaves the event unchanged;
  /// an impacted event only takes a smaller distance. One common frame.
  static void intersectCylindricalTubeWithLineSegment(OxLineSegment axis, double radius,
                                                      OxLineSegment segment, OxShapePointEvent& event);
};

#endif
