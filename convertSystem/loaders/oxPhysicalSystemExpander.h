#ifndef OX_CONVERTSYSTEM_LOADERS_OXPHYSICALSYSTEMEXPANDER_H
#define OX_CONVERTSYSTEM_LOADERS_OXPHYSICALSYSTEMEXPANDER_H

#include <memory>

#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"

class OxBasePhysicalExtent;
class OxIndividualManipulator;
class OxManipulatorLink;
class OxManipulatorSystem;
class OxRigidBodyMassProperties;
class OxStatedSystem;
class OxVisualizableStatedSystem;

/// Wraps geometry into a system document in three chained steps: a mesh
/// becomes a link or a one-link manipulator with capsule mass properties; a
/// manipulator becomes a stated system with up-gravity (0, 9.8, 0) and a
/// mass-spring contact model with friction; a stated system becomes a
/// visualizable stated system seen from c + (0, 0, 4r) of its bounding sphere.
/// The expander holds no data (its document is an empty element and any two
/// compare equal); every later step goes through the virtual operations, so a
/// derived expander can replace one step. No step checks its input; each
/// fills its second argument in place and returns true.
class OxPhysicalSystemExpander : public OxXmlCompoundType {
public:
  /// Density of a manipulator's base made from a mesh, kg/m^3.
  static double const m_theBaseDensity;
  /// Density of a link made from a mesh: a hair above the base's.
  static double const m_theLinkDensity;

  OxPhysicalSystemExpander();
  OxPhysicalSystemExpander(OxPhysicalSystemExpander const& other);
  ~OxPhysicalSystemExpander() override;
  OxPhysicalSystemExpander& operator=(OxPhysicalSystemExpander const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxPhysicalSystemExpander.xml", then an
  /// assigned and a copied expander.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing.
  void registerComponents() override;

  virtual OxToken token() const;
  /// Label "base", identity base placement, the mesh as its shape, the mass
  /// of the mesh's bounding capsule at the base density; no joints.
  virtual bool convertExtentToIndividualManipulator(OxBasePhysicalExtent const& extent,
                                                    OxIndividualManipulator& manipulator) const;
  /// The same manipulator, the mesh moved into it rather than copied: for
  /// meshes too large to copy. Not a step a derived expander replaces.
  bool moveExtentIntoIndividualManipulator(std::unique_ptr<OxBasePhysicalExtent> extent,
                                           OxIndividualManipulator& manipulator) const;
  /// Label "link", the mesh as its shape, the capsule mass at the link density.
  virtual bool convertExtentToManipulatorLink(OxBasePhysicalExtent const& extent,
                                              OxManipulatorLink& link) const;
  virtual bool convertExtentToStatedSystem(OxBasePhysicalExtent const& extent, OxStatedSystem& stated) const;
  /// The stated system gets a new system holding the manipulator, the
  /// environment and the contact model, and a state sized to it; the system
  /// it held before is deleted.
  virtual bool convertIndividualManipulatorToStatedSystem(OxIndividualManipulator const& manipulator,
                                                          OxStatedSystem& stated) const;
  virtual bool convertIndividualManipulatorToVisualizableStatedSystem(
      OxIndividualManipulator const& manipulator, OxVisualizableStatedSystem& document) const;
  /// The same two, taking the manipulator's links over instead of copying
  /// them. A derived expander goes through its copying forms above.
  bool convertIndividualManipulatorToStatedSystem(OxIndividualManipulator&& manipulator,
                                                  OxStatedSystem& stated) const;
  bool convertIndividualManipulatorToVisualizableStatedSystem(OxIndividualManipulator&& manipulator,
                                                              OxVisualizableStatedSystem& document) const;
  virtual bool convertExtentToVisualizableStatedSystem(OxBasePhysicalExtent const& extent,
                                                       OxVisualizableStatedSystem& document) const;
  /// The document takes the stated system and default visualization
  /// parameters with the eye at c + (0, 0, 4r), the centre of interest c,
  /// field of view 0.5 and the sample light; its former parameters are gone.
  virtual bool convertStatedSystemToVisualizableStatedSystem(OxStatedSystem const& stated,
                                                             OxVisualizableStatedSystem& document) const;

  bool operator==(OxPhysicalSystemExpander const& other) const;
  bool operator!=(OxPhysicalSystemExpander const& other) const { return !(*this == other); }

  /// A uniform solid capsule of the mesh's bounding capsule at `density`
  /// (mass 0 for a mesh without one).
  static OxRigidBodyMassProperties capsuleMassProperties(OxBasePhysicalExtent const& extent, double density);
  static OxToken const& classToken();
  static OxPhysicalSystemExpander nullObject() { return OxPhysicalSystemExpander(); }
  static OxPhysicalSystemExpander testObject() { return OxPhysicalSystemExpander(); }
  static OxXmlObject* creator() { return new OxPhysicalSystemExpander(); }

private:
  /// The environment, the contact model and a state sized to `system`,
  /// which `stated` takes over.
  static void completeStatedSystem(OxManipulatorSystem* system, OxStatedSystem& stated);
  /// Whether this is a plain expander, none of whose operations is overridden.
  bool isExactlyThisExpander() const;
};

#endif
