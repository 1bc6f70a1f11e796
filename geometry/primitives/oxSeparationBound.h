#ifndef OX_GEOMETRY_OXSEPARATIONBOUND_H
#define OX_GEOMETRY_OXSEPARATIONBOUND_H

class OxCoordinateSystemTransformation;
class OxShape;

/// Cheap proofs that two primitives are far apart, for tests that only ask
/// whether a pair lies within a reach and would otherwise measure the full
/// distance of every candidate.
namespace OxSeparationBound {

/// True only when the two shapes are disjoint and more than `reach` apart
/// (a negative reach counts as 0): some closed-form lower bound of their
/// distance (bounding spheres, separating axes of boxes, box faces against
/// a capsule's axis or a sphere's centre) exceeds the reach by more than a
/// rounding margin. X_12 places shape 2 in shape 1's frame. False says
/// nothing: the caller measures. Spheres, capsules and boxes are bounded;
/// every other kind gives false.
bool apartBeyond(OxShape const& shape1, OxShape const& shape2, OxCoordinateSystemTransformation const& X_12,
                 double reach);

/// The first, cheapest of those bounds alone (the bounding balls, and each
/// box's faces against the other shape's ball), with each shape placed in a
/// common frame: X_S1 places shape 1, X_S2 shape 2. It needs no relative
/// placement of the two, so a caller can try it before building one. True
/// only when the shapes are more than the reach apart, as for apartBeyond.
bool ballsApartBeyond(OxShape const& shape1, OxShape const& shape2,
                      OxCoordinateSystemTransformation const& X_S1,
                      OxCoordinateSystemTransformation const& X_S2, double reach);

}  // namespace OxSeparationBound

#endif
