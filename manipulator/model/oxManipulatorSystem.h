#ifndef OX_MANIPULATOR_OXMANIPULATORSYSTEM_H
#define OX_MANIPULATOR_OXMANIPULATORSYSTEM_H

#include <string>
#include <vector>

#include "geometry/primitives/oxSphere.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxSharedManipulatorVector.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlVectorType.h"

class OxDataMap;
class OxManipulatorLink;
class OxManipulatorSystemState;
class OxShapeStateCacheKey;
class OxSystemActiveCollisionState;
class OxSystemActiveState;

/// A whole robot system: the environment, the ordered manipulators (the
/// position in the list is the manipulator index everywhere) and the
/// collision exclusions between them. It carries no state; states are sized
/// to it by rightSizeState.
///
/// After every change of the list each manipulator is told its index, the
/// references between manipulators are resolved and the exclusion lookup is
/// rebuilt. A manipulator may be a reference to another one of the same
/// system, taking its link tree and shapes from it; aboutToModifyManipulator
/// turns references back into full manipulators before anything changes
/// one, so that no change shows through a reference.
///
/// Copies of a system share their manipulator list (a pointer copy) until
/// one of them changes it.
class OxManipulatorSystem : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxIndividualManipulator> ManipulatorVector;
  typedef OxXmlMapType<OxXmlBasicType<std::string>, OxDataMap> SurfaceMap;

  OxManipulatorSystem() = default;
  OxManipulatorSystem(OxManipulatorSystem const& other);
  OxManipulatorSystem& operator=(OxManipulatorSystem const& other);
  ~OxManipulatorSystem() override = default;

  /// Manipulators, environment, link interactions, exclusions and the
  /// precision level.
  bool operator==(OxManipulatorSystem const& other) const;
  bool operator!=(OxManipulatorSystem const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The members, then mapped, the precision level taken from the link
  /// interactions and the exclusion lookup rebuilt.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Appends copies of the other system's manipulators only; true.
  virtual bool mergeWith(OxManipulatorSystem const& other);
  virtual unsigned int jointDof() const;
  /// 0, with a message, for an index out of range.
  virtual unsigned int jointDof(unsigned int const& index) const;
  virtual unsigned int jointAndBaseDof() const;
  virtual OxSystemEnvironment const& environment() const;
  virtual void setEnvironment(OxSystemEnvironment const& environment);
  virtual ManipulatorVector const& manipulators() const;
  virtual void setManipulators(ManipulatorVector const& manipulators);
  virtual void addManipulator(OxIndividualManipulator const& manipulator);
  /// The first manipulator labelled `label` (after the copy-on-write step)
  /// becomes a copy of `manipulator`; false when no label matches.
  virtual bool exchangeManipulator(std::string const& label, OxIndividualManipulator const& manipulator);
  /// The index the manipulator had, 0xFFFFFFFF when no label matches. The
  /// exclusions naming it go, those of later manipulators move down.
  virtual unsigned int deleteManipulator(std::string const& label);
  virtual OxIndividualManipulator const* manipulatorByIdentifier(std::string const& label) const;
  virtual void mapManipulators();
  /// Exactly that manipulator, no link interactions; the precision level
  /// stays as it was.
  virtual void setFromIndividualManipulator(OxIndividualManipulator const& manipulator);
  /// The same, taking the manipulator's links over. A derived system or
  /// manipulator goes through the copying form above.
  void setFromIndividualManipulator(OxIndividualManipulator&& manipulator);
  virtual OxLinkInteractionsVector const& linkInteractionsVector() const { return m_linkInteractions; }
  /// Copies the interactions in and takes the precision level from them.
  virtual void setLinkInteractionsVector(OxLinkInteractionsVector const& interactions);
  /// The precision level of the first link collision force among the link
  /// interactions, 0 when there is none.
  virtual void computeCollisionDetectionPrecisionLevel();
  virtual OxSystemCollisionExclusionMap const& collisonExclusionMap() const;
  virtual void setCollisionExclusionMap(OxSystemCollisionExclusionMap const& map);
  /// Sized to the system: missing joint positions are 1e-9, missing
  /// velocities 0, missing placements the identity; values carried over
  /// from the old state are kept exactly.
  virtual void rightSizeState(OxManipulatorSystemState& state) const;
  virtual bool isCompatible(OxManipulatorSystemState const& state) const;
  /// Advances every manipulator that has both a position and a velocity
  /// state (and a model in this system) by dt, without collision checks,
  /// then adds dt to the state's time.
  virtual void propagateStateBy(OxManipulatorSystemState& state, double dt) const;
  /// Grown from a zero sphere at the origin, so it always holds the origin.
  virtual OxSphere absoluteBoundingSphere(OxManipulatorSystemState const& state) const;
  virtual unsigned int numberOfManipulators() const;
  virtual unsigned int collisionDetectionPrecisionLevel() const;
  /// The forces the system's link interactions put on the links for
  /// `time`, into the active state's general force vector (one zeroed
  /// entry per manipulator, sized to its joints, then every interaction in
  /// order adds its forces); nothing when that vector is valid already.
  virtual void processlinkInteractions(OxSystemActiveState& activeState, double const& time) const;
  /// The active state's collision events after the link interactions were
  /// processed for `time`.
  virtual OxSystemActiveCollisionState const& shapeCollisionState(OxSystemActiveState& activeState,
                                                                  double const& time) const;
  /// Manipulators equal to an earlier unreferenced one become references
  /// to it; then every full manipulator shares its equal link shapes. True.
  virtual bool findAndConvertToReferences();
  virtual bool setSurfacesByKey(OxShapeStateCacheKey const& key, SurfaceMap const& surfaces);
  virtual bool setJointLimit(unsigned int index, std::string const& linkLabel, bool lower, double value);
  /// Whether links of two different manipulators may collide.
  virtual bool canCollide(unsigned int m1, unsigned int l1, unsigned int m2, unsigned int l2) const;
  virtual bool replaceLinkProperties(unsigned int index, std::string const& linkLabel,
                                     OxManipulatorLink const& link, bool flag);
  /// For changing in place: call aboutToModifyManipulator first.
  virtual OxIndividualManipulator* manipulatorByLabel(std::string const& label);
  virtual void truncateValues(double const& tolerance);
  virtual bool aboutToModifyManipulator(std::string const& label);
  /// Copy-on-write: afterwards manipulator `index` owns its content, nothing
  /// refers to it, and what referred to it refers to (or holds) an equal
  /// copy. False, with a message, for an index out of range.
  virtual bool aboutToModifyManipulator(unsigned int index);

  /// True while another copy of this system shares the manipulator list.
  bool sharesManipulatorsWith(OxManipulatorSystem const& other) const {
    return m_manipulators.sharesWith(other.m_manipulators);
  }

  static OxManipulatorSystem nullObject() { return OxManipulatorSystem(); }
  /// Two sample manipulators placed at (0, 1, 0), the second a reference to
  /// the first; environment at (1, 1, 0) with up-gravity (0, 9.8, 0); link
  /// interactions: the sample spring and damper between link 1 of each,
  /// then the sample link collision force.
  static OxManipulatorSystem testObject();
  /// The frame of the sample systems: a default environment at
  /// `environmentPlacement` with up-gravity (0, 9.8, 0), then copies of the
  /// manipulators in order, then the link interactions; no exclusions.
  static OxManipulatorSystem sampleSystem(std::vector<OxIndividualManipulator> const& manipulators,
                                          OxCoordinateSystemTransformation const& environmentPlacement =
                                              OxCoordinateSystemTransformation(),
                                          OxLinkInteractionsVector const& interactions = OxLinkInteractionsVector());
  /// The samples below have the environment at the identity unless said
  /// otherwise and up-gravity (0, 9.8, 0). Link interactions: the two of
  /// testObject() for testObjectNoPaths, testObjectNoRails and
  /// testObjectOneManipulator; the sample link collision force for
  /// testSphereWithArm and testObject7; none for the others.
  /// Environment at (1, 1, 0); two copies of
  /// OxIndividualManipulator::testObjectNoPaths() at own base placements
  /// (1, 1, 0) and (-1, 1, 0).
  static OxManipulatorSystem testObjectNoPaths();
  /// As testObjectNoPaths, each arm built by a builder call of its own.
  static OxManipulatorSystem testObjectNoRails();
  /// OxIndividualManipulator::testObject() alone, at the identity.
  static OxManipulatorSystem testObjectOneManipulator();
  /// The builder's deformation arm at the identity, then the deformable
  /// sphere.
  static OxManipulatorSystem testSphereWithArm();
  /// OxIndividualManipulator::testObject2() to testObject6() alone, at the
  /// identity.
  static OxManipulatorSystem testObject2();
  static OxManipulatorSystem testObject3();
  static OxManipulatorSystem testObject4();
  static OxManipulatorSystem testObject5();
  static OxManipulatorSystem testObject6();
  /// The builder's twelve-joint arm at the identity, its bounding box
  /// 4 x 0.2 x 4 and its sphere of radius 0.5.
  static OxManipulatorSystem testObject7();
  /// The builder's shape-union sample and its bounding box 4 x 0.2 x 4.
  static OxManipulatorSystem testObject8();
  /// The sample builder's sphere of radius 0.5 as a polygon mesh.
  static OxManipulatorSystem testObject9();
  /// The builder's unit box "box".
  static OxManipulatorSystem testObject10();
  /// The sample builder's capsule of length 1 and radius 0.25 as a polygon
  /// mesh.
  static OxManipulatorSystem testObject11();
  static OxXmlObject* creator() { return new OxManipulatorSystem(); }

private:
  /// The list for changing; after an un-sharing copy the references are
  /// configured against the new list.
  ManipulatorVector& mutableManipulators();
  /// mapManipulators, then the exclusion lookup.
  void remap();
  /// The content a reference takes from its source (link tree, base shapes,
  /// self-collision map) goes into `target`, which stops being a reference and keeps its other
  /// members.
  static void takeSharedContent(OxIndividualManipulator& target, OxIndividualManipulator const& source);

  OxSystemEnvironment m_environment;
  OxSharedManipulatorVector m_manipulators;
  OxLinkInteractionsVector m_linkInteractions;
  OxSystemCollisionExclusionMap m_collisionExclusionMap;
  unsigned int m_collisionDetectionPrecisionLevel = 0;
};

#endif
