#ifndef OX_MANIPULATOR_OXTESTMANIPULATORBUILDER_H
#define OX_MANIPULATOR_OXTESTMANIPULATORBUILDER_H

#include <string>

#include "manipulator/model/oxIndividualManipulator.h"
#include "xml/oxXmlBasicType.h"

class OxOrientation;
class OxPolyPhysicalExtent;
class OxVector;

/// Builds fixed sample manipulators in code for the samples and self tests
/// of other classes. Every sample operation first resets the builder's one
/// working manipulator, builds its sample into it and returns it: copy
/// it before the next call on the same builder. One builder serves one
/// thread. Lengths in metres, masses in kilograms, angles in radians.
class OxTestManipulatorBuilder {
public:
  OxTestManipulatorBuilder() = default;
  /// Copies nothing: the copy starts with a new working manipulator.
  OxTestManipulatorBuilder(OxTestManipulatorBuilder const&) {}
  /// Changes nothing.
  OxTestManipulatorBuilder& operator=(OxTestManipulatorBuilder const&) { return *this; }
  virtual ~OxTestManipulatorBuilder() = default;
  /// Any two builders build the same samples.
  bool operator==(OxTestManipulatorBuilder const&) const { return true; }

  /// The builder's articulated floating-base sample, copied and replaced by
  /// a new manipulator, equals a new manipulator.
  virtual bool selfTest() const;

  // Main sample and its deformation variant. With `rods` the base mesh
  // carries its two rods.
  /// "manipulator": two arms of four links on a three-link column.
  virtual OxIndividualManipulator const& testManipulator(bool const& rods);
  /// The main sample whose two arm tips can deform other shapes, without
  /// capsule bounding volumes.
  virtual OxIndividualManipulator const& testManipulatorForDeformation(bool const& rods);

  // Articulated samples.
  /// "articulated-object": two rotational links on the base mesh.
  virtual OxIndividualManipulator const& testManipulator2();
  /// "flying-object": a finned body with a sliding link and a turning box.
  virtual OxIndividualManipulator const& testManipulator3();
  /// "flying-object" with crossed fins and a cross-shaped turning link.
  virtual OxIndividualManipulator const& testManipulator4();
  /// "sliding-object": a column with one sliding block.
  virtual OxIndividualManipulator const& testManipulator5();
  /// "flying-object" with a screw-jointed second link.
  virtual OxIndividualManipulator const& testManipulator6();
  /// "manipulator": 21 links in two branches under a floating base.
  virtual OxIndividualManipulator const& testManipulator7();
  /// "articulated-object" with lighter link inertias.
  virtual OxIndividualManipulator const& testManipulator9();
  /// "manipulator": six links with one fork.
  virtual OxIndividualManipulator const& simpleBifurcatingManipulator();
  /// "manipulator": a chain of 13 rotational links.
  virtual OxIndividualManipulator const& highDofSerialManipulator();

  // Walking robot and quadrilateral joints.
  /// "walkingRobot": a planar biped of five capsules on two sliding links.
  virtual OxIndividualManipulator const& planar5LinkWalkingRobot();
  /// Base cylinder "base-link" and one link "link0" on a fixed-slider
  /// quadrilateral joint, with its two bound objects.
  virtual OxIndividualManipulator const& testManipulatorWithQuadrilateralJoint();
  /// The same with a pivoted-slider quadrilateral joint.
  virtual OxIndividualManipulator const& testManipulatorWithQuadrilateralJoint2();

  // Spheres, capsules and deformable bodies (mass 50, second moment 2 I).
  /// "manipulator": a sphere of `radius` at the origin, or its polygon mesh
  /// in two coloured halves when `mesh` is true.
  virtual OxIndividualManipulator const& testSphere(double radius, bool mesh);
  /// "capsule": a capsule of axis length `length` along x, centred at the
  /// origin, or its polygon mesh in three coloured stripes.
  virtual OxIndividualManipulator const& testCapsule(double const& length, double const& radius,
                                                     bool const& mesh);
  /// A labelled sphere that can deform other shapes or is deformable itself.
  virtual OxIndividualManipulator const& testSphereCanDeformOrDeformable(OxXmlBasicType<double> const& radius,
                                                                         bool const& canDeform,
                                                                         bool const& deformable,
                                                                         std::string const& label);
  /// "manipulator": a deformable sphere of radius 1.
  virtual OxIndividualManipulator const& testDeformableSphere();
  /// "manipulator": a sphere of radius 0.5.
  virtual OxIndividualManipulator const& testManipulator8();

  // Boxes and flat squares: one fixed-base body whose base link carries a
  // convex polygon mesh with one named surface map.

  /// "box": a box 0.1 x 0.2 x 0.1 at the origin, surface "box" with the
  /// texture "texture.jpg".
  virtual OxIndividualManipulator const& testBox();
  /// A box of full edge lengths (x, y, z) at the origin, labelled `label`,
  /// its faces and its one surface map both under `label`. The mesh stays
  /// axis-aligned; the base frame is rotation-only with the orientation
  /// OxOrientation::setFrom321Euler(a1, a3, a2), so the box is turned once.
  /// Nothing is checked: negative lengths mirror the box.
  virtual OxIndividualManipulator const& testBox(double const& x, double const& y, double const& z,
                                                 std::string const& label, double const& a1, double const& a2,
                                                 double const& a3);
  /// "polygon": the unit square in the x-y plane (normal -z) with the
  /// texture "texture.jpg".
  virtual OxIndividualManipulator const& testPolygon();
  /// testPolygon() with the texture file `texture`, stored unchanged.
  virtual OxIndividualManipulator const& testPolygonWithTexture(std::string const& texture);

  // Compound and generated shapes.

  /// "union-shape": a box on the base link and a child "link-1" holding
  /// the union of two spheres.
  virtual OxIndividualManipulator const& testShapeUnion();
  /// "barbell": the union of a bar box of extents (length / 2, w, w) at
  /// the origin and two end boxes of `ends` extents touching its end faces.
  virtual OxIndividualManipulator const& testBarbell(OxVector const& ends, double const& w,
                                                     double const& length);
  /// A convex prism: a regular polygon of `corners` corners on a circle of
  /// `radius` about the z axis, from z = 0 to z = `height`, every face
  /// outward. The corner count comes from outside files: fewer than 3 or
  /// more than theMaxExtrudedCorners gives a message and a sample without
  /// shape.
  virtual OxIndividualManipulator const& testExtrudedPolygon(unsigned int const& corners,
                                                             double const& radius, double const& height);
  static unsigned int const theMaxExtrudedCorners = 65536;

  // Floors, boxes to collide with and obstacles: bodies without joints,
  // identity base placement, surfaces on the shape only, mass properties
  // and bounding sphere those of a new manipulator.

  /// "fragileBoundingBox": a cube of side 0.12 at the origin, "cloth".
  virtual OxIndividualManipulator const& testFragileBoundingBox();
  /// "half-space-plane": a box 4 x 0.2 x 4 at the origin, "metal".
  virtual OxIndividualManipulator const& testBoundingBox();
  /// "half-space-plane": a cube of side 0.12 at the origin, "metal".
  virtual OxIndividualManipulator const& testBoundingBox2();
  /// "half-space-plane": everything at y <= -2, "ground-plane".
  virtual OxIndividualManipulator const& testHalfSpace();
  /// "ground-plane": a box 4 x 0.2 x 4 centred at (0, -2, 0).
  virtual OxIndividualManipulator const& testGroundPlane();
  /// "obstacles": two fixed blocks in one mesh keyed "obstacle".
  virtual OxIndividualManipulator const& testObstacles();

  OxIndividualManipulator const& workingManipulator() const { return m_manipulator; }

  // Link meshes: each replaces the points, faces and surfaces of `mesh`,
  // appends a convex-hull bounding volume and clears the convex flag.
  /// The pedestal: frustum and pin, with two rods and two obstacle blocks on
  /// request.
  static void setTestObjectBaseExtent(OxPolyPhysicalExtent& mesh, bool rods, bool obstacles);
  static void setTestObjectLink1Extent(OxPolyPhysicalExtent& mesh);
  static void setTestObjectLink2Extent(OxPolyPhysicalExtent& mesh);
  static void setTestObjectLink3Extent(OxPolyPhysicalExtent& mesh);
  static void setTestObjectLink6Extent(OxPolyPhysicalExtent& mesh);

  // Box meshes of the articulated samples.
  /// Appends a box of full edge lengths lx, ly, lz about `centre`, turned by
  /// `orientation`, under `surface` (8 points, 6 faces); neither `centre`
  /// nor `orientation` is changed.
  static void addBox(OxPolyPhysicalExtent& mesh, OxXmlBasicType<std::string> const& surface, OxVector& centre,
                     OxOrientation& orientation, double lx, double ly, double lz);
  /// A body with two side fins and a tail fin.
  static void setFlyingBaseExtent(OxPolyPhysicalExtent& mesh, double bodyLength, double bodyWidth,
                                  double bodyHeight, double finLength, double finSpan, double finThickness,
                                  double tailFinHeight, double finSetback, double finHeight);
  /// A body with two crossed fins.
  static void setFlyingBaseExtent2(OxPolyPhysicalExtent& mesh, double bodyLength, double bodyWidth,
                                   double bodyHeight, double finLength, double finWidth, double finThickness,
                                   double finSetback);

  static OxTestManipulatorBuilder testObject() { return OxTestManipulatorBuilder(); }
  static OxTestManipulatorBuilder nullObject() { return OxTestManipulatorBuilder(); }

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
  /// Steps shared by the main sample and its deformation variant; with
  /// `deformingTips` the shapes of link-4 and link-8 can deform.
  void buildMainSample(bool rods, bool deformingTips);
  /// The two-link articulated objects, second moment j and centre-of-mass
  /// offset c.
  OxIndividualManipulator const& twoLinkObject(double j, double c);
  /// The base and one link on a quadrilateral joint.
  OxIndividualManipulator const& quadrilateralSample(bool pivoted);

  /// Resets the working manipulator to a labelled one at the identity.
  void startBody(std::string const& label);

  OxIndividualManipulator m_manipulator;
};

#endif
