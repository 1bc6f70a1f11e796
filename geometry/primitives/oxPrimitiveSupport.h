#ifndef OX_GEOMETRY_OXPRIMITIVESUPPORT_H
#define OX_GEOMETRY_OXPRIMITIVESUPPORT_H

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"

class OxLineSegment;
class OxPolyPhysicalExtent;
class OxShape;
class OxShapePointEvent;

/// Small steps that several primitives share.
namespace OxPrimitive {

/// The one rule of every segment hit: an event not yet impacted takes the
/// distance and is marked impacted; an impacted one only takes a smaller one.
void recordHit(OxShapePointEvent& event, double distance);

/// The rotation that turns the z axis onto the unit direction u (azimuth
/// about z after the elevation about y); an axis along z, or the zero
/// vector, gives the rotation of azimuth pi/2.
OxOrientation rotationOntoAxis(OxVector const& u);

/// Gives the polygons of a primitive's mesh their surface: "Bounding" with
/// the bounding colour alone for a bounding volume (bvhLevel not 0), the
/// shape's surface property otherwise; marks the mesh convex.
void finishMesh(OxShape const& shape, OxPolyPhysicalExtent& mesh);

/// The mesh of a cylinder or cone on the axis with the cap radii r0 (at
/// endpoint0) and r1: the two cap centres (cap 1's first when
/// cap1CentreFirst), then n = 4 * 2^detailLevel rim points of cap 1 and n
/// of cap 0; the cap normals and n side normals; four triangles per side,
/// counter-clockwise seen from outside. Built along z from the origin, then
/// turned onto the axis and moved to endpoint0; finished by finishMesh.
void buildRoundMesh(OxShape const& shape, OxLineSegment const& axis, double r0, double r1, bool cap1CentreFirst,
                    OxPolyPhysicalExtent& mesh);

}  // namespace OxPrimitive

#endif
