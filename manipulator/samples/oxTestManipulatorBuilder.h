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
  /// "highDofManipulator": a fixed-base serial arm of 24 rotational
  /// Denavit-Hartenberg links "link-0" to "link-23" (a 0.25, d 0.05, twist
  /// alternating +pi/2 and -pi/2), each a rod of mass 1 along its link with
  /// a geared actuator (rotor inertia 0.01, friction 0.2, gear ratio 20).
  OxIndividualManipulator const& highDofSerialManipulator();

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

  OxIndividualManipulator m_manipulator;
};

#endif
