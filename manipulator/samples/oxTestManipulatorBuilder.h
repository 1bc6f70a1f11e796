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

  OxIndividualManipulator m_manipulator;
};

#endif
