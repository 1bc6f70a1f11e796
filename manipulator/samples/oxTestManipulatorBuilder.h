#ifndef OX_MANIPULATOR_OXTESTMANIPULATORBUILDER_H
#define OX_MANIPULATOR_OXTESTMANIPULATORBUILDER_H

#include <string>

#include "manipulator/model/oxIndividualManipulator.h"
#include "xml/oxXmlBasicType.h"

/// Builds fixed sample manipulators in code for the samples and self tests
/// of other classes. Every operation rebuilds the builder's one working
/// manipulator and returns it: copy it before the next call on the same
/// builder. One builder serves one thread.
class OxTestManipulatorBuilder {
public:
  OxTestManipulatorBuilder() = default;

  /// "manipulator": a sphere of `radius` at the origin, or its polygon mesh
  /// in two coloured halves when `mesh` is true.
  OxIndividualManipulator const& testSphere(double radius, bool mesh);
  /// "capsule": a capsule of axis length `length` along x, centred at the
  /// origin, or its polygon mesh in three coloured stripes.
  OxIndividualManipulator const& testCapsule(double const& length, double const& radius, bool const& mesh);
  /// A labelled sphere that can deform other shapes or is deformable itself.
  OxIndividualManipulator const& testSphereCanDeformOrDeformable(OxXmlBasicType<double> const& radius,
                                                                 bool const& canDeform,
                                                                 bool const& deformable,
                                                                 std::string const& label);
  /// "manipulator": a deformable sphere of radius 1.
  OxIndividualManipulator const& testDeformableSphere();
  /// "manipulator": a sphere of radius 0.5.
  OxIndividualManipulator const& testManipulator8();

  // Boxes and flat squares: one fixed-base body whose base link carries a
  // convex polygon mesh with one named surface map.

  /// "box": a box 0.1 x 0.2 x 0.1 at the origin, surface "box" with the
  /// texture "texture.jpg".
  OxIndividualManipulator const& testBox();
  /// A box of full edge lengths (x, y, z) at the origin, labelled `label`,
  /// its faces and its one surface map both under `label`. The mesh stays
  /// axis-aligned; the base frame is rotation-only with the orientation
  /// OxOrientation::setFrom321Euler(a1, a3, a2), so the box is turned once.
  /// Nothing is checked: negative lengths mirror the box.
  OxIndividualManipulator const& testBox(double const& x, double const& y, double const& z,
                                         std::string const& label, double const& a1, double const& a2,
                                         double const& a3);
  /// "polygon": the unit square in the x-y plane (normal -z) with the
  /// texture "texture.jpg".
  OxIndividualManipulator const& testPolygon();
  /// testPolygon() with the texture file `texture`, stored unchanged.
  OxIndividualManipulator const& testPolygonWithTexture(std::string const& texture);

  // Compound and generated shapes.

  /// "union-shape": a box on the base link and a child "link-1" holding
  /// the union of two spheres.
  OxIndividualManipulator const& testShapeUnion();
  /// "barbell": the union of a bar box of extents (length / 2, w, w) at
  /// the origin and two end boxes of `ends` extents touching its end faces.
  OxIndividualManipulator const& testBarbell(OxVector const& ends, double const& w, double const& length);
  /// A convex prism: a regular polygon of `corners` corners on a circle of
  /// `radius` about the z axis, from z = 0 to z = `height`, every face
  /// outward. The corner count comes from outside files: fewer than 3 or
  /// more than theMaxExtrudedCorners gives a message and a sample without
  /// shape.
  OxIndividualManipulator const& testExtrudedPolygon(unsigned int const& corners, double const& radius,
                                                     double const& height);
  static unsigned int const theMaxExtrudedCorners = 65536;

  // Floors, boxes to collide with and obstacles: bodies without joints,
  // identity base placement, surfaces on the shape only, mass properties
  // and bounding sphere those of a new manipulator.

  /// "fragileBoundingBox": a cube of side 0.12 at the origin, "cloth".
  OxIndividualManipulator const& testFragileBoundingBox();
  /// "half-space-plane": a box 4 x 0.2 x 4 at the origin, "metal".
  OxIndividualManipulator const& testBoundingBox();
  /// "half-space-plane": a cube of side 0.12 at the origin, "metal".
  OxIndividualManipulator const& testBoundingBox2();
  /// "half-space-plane": everything at y <= -2, "ground-plane".
  OxIndividualManipulator const& testHalfSpace();
  /// "ground-plane": a box 4 x 0.2 x 4 centred at (0, -2, 0).
  OxIndividualManipulator const& testGroundPlane();
  /// "obstacles": two fixed blocks in one mesh keyed "obstacle".
  OxIndividualManipulator const& testObstacles();

  OxIndividualManipulator const& workingManipulator() const { return m_manipulator; }

private:
  /// Resets the working manipulator to a labelled one at the identity with
  /// these surfaces.
  void start(std::string const& label, OxIndividualManipulator::SurfaceMap const& surfaces);
  /// The mass properties every single-body sample carries, then the
  /// bounding sphere refitted.
  OxIndividualManipulator const& finish();
  /// The shape's mesh, its polygons keyed by the angle of their first
  /// vertex about the x axis through `centre`, becomes the link's shape.
  void setMeshForm(OxShape const& shape, OxVector const& centre, unsigned int stripes);

  /// Resets the working manipulator to a labelled one at the identity.
  void startBody(std::string const& label);

  OxIndividualManipulator m_manipulator;
};

#endif
