#ifndef OX_MANIPULATOR_OXINDIVIDUALMANIPULATOR_H
#define OX_MANIPULATOR_OXINDIVIDUALMANIPULATOR_H

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShape.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorReferenceDescription.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxCollisionDescriptor;
class OxLineSegment;
class OxManipulatorPointEvent;
class OxMassMatrixTool;
class OxManipulatorStateCacheKey;
class OxManipulatorSystem;
class OxPlane;
class OxPositionState;
class OxPropagationResultData;
class OxSystemActiveState;
class OxVelocityState;
class OxReArray;

/// One robot of a system: a tree of links whose root is the manipulator
/// itself (its own base link, link index -2). It adds the placement of the
/// base in the system, a coarse bounding sphere (in the base's primary
/// frame), three flags, an optional reference to another manipulator whose
/// link tree it reuses, general bound objects and named surface property
/// sets.
///
/// Outside its XML data it keeps a flat index of its non-base links (the
/// position being the link index), a label map (the base's label
/// included), its index in the system and the manipulator whose index
/// answers the queries: itself, or the one it references once the system
/// has configured the reference. The derived data are rebuilt wholesale by
/// mapManipulator after every structural change; link pointers obtained
/// from a manipulator are valid until the next one.
class OxIndividualManipulator : public OxManipulatorLink {
public:
  typedef OxShape::SurfaceMap SurfaceMap;

  OxIndividualManipulator();
  /// A deep copy that maps itself; the reference is not carried over (the
  /// copy answers from its own links until the system configures it).
  OxIndividualManipulator(OxIndividualManipulator const& other);
  /// The same manipulator, taking `other`'s links, shapes, self-collision
  /// map and candidate table over rather than copying them; `other` keeps
  /// its other members, maps itself without its links and is only fit to be
  /// destroyed or assigned.
  OxIndividualManipulator(OxIndividualManipulator&& other);
  OxIndividualManipulator& operator=(OxIndividualManipulator const& other);
  ~OxIndividualManipulator() override;

  /// The link parts and the manipulator's XML members; the indices, the
  /// manipulator index and the candidate table are not compared.
  bool operator==(OxIndividualManipulator const& other) const;
  bool operator!=(OxIndividualManipulator const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The members, then mapped (and optimised for rendering when asked).
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Five members of the base link, then the manipulator's own.
  void registerComponents() override;

  using OxManipulatorLink::setSurfaces;

  /// The base's child links, or those of the referenced manipulator.
  LinkVector const& childLinks() const override;
  bool setChildLinks(LinkVector const& links) override;
  void addChild(OxManipulatorLink const& link) override;
  void clearChildLinks() override;
  void addLinkToEndOfChain(OxManipulatorLink const& link) override;
  /// The link's shapes are taken over, not cloned; `link` is left without
  /// shapes.
  void addLinkToEndOfChain(OxManipulatorLink&& link);
  /// The links of the index; the base's own shapes are left as they are.
  void truncateValues(double tolerance) override;
  /// Always -2.
  std::uint32_t linkIndex() const override;
  /// Stores `properties` under an existing surface label; false otherwise.
  bool setSurfaceProperties(std::string const& label, OxDataMap const& properties) override;

  // The manipulator's own operations, in the order derived classes build on.

  /// The manipulator becomes a copy of one link, placed at the identity.
  virtual void setFromLink(OxManipulatorLink const& link);
  virtual OxCoordinateSystemTransformation const& coordSysXForm() const;
  virtual void setCoordSysXForm(OxCoordinateSystemTransformation const& transformation);
  virtual OxSphere const& absoluteBoundingSphere() const;
  virtual void setAbsoluteBoundingSphere(OxSphere const& sphere);
  /// Every pair of the manipulator's labels (base included) set to not
  /// checked, then the candidate table rebuilt.
  virtual void buildSelfCollisionLinkMap();
  /// Centre at the origin of the base's primary frame (whatever the
  /// shapes), radius the bound of every shape point of the tree.
  virtual void fitAbsoluteBoundingSphere();
  virtual bool isFixedBase() const;
  virtual void setIsFixedBase(bool const& fixed);
  virtual bool optimizeOnLoad() const;
  virtual void setOptimizeOnLoad(bool const& optimize);
  virtual bool isControllable() const;
  virtual void setIsControllable(bool const& controllable);
  virtual OxManipulatorReferenceDescription const& manipulatorReferenceDescription() const;
  virtual void setManipulatorReferenceDescription(OxManipulatorReferenceDescription const& description);
  virtual std::uint32_t manipulatorIndex() const;
  /// The label map holds the manipulator's own label: it is made again.
  void setLabel(std::string const& label) override;
  /// The number of non-base links of the manipulator answering the queries.
  virtual unsigned int jointDof() const;
  virtual unsigned int jointAndBaseDof() const;
  virtual unsigned int totalDof() const;
  /// The index of the first link labelled `label`; -1 (also for the base).
  virtual std::uint32_t linkIndexByIdentifier(std::string const& label) const;
  virtual OxManipulatorLink const* linkByIdentifier(std::string const& label) const;
  /// Links 0..jointDof-1; -2 is the manipulator itself; null otherwise.
  virtual OxManipulatorLink const* linkByIndex(std::uint32_t index) const;
  /// Shares equal link shapes by reference (the base keeps its own), then
  /// rebuilds the manipulator.
  virtual bool findAndConvertToReferences();
  /// Copy-on-write: every link that uses the shapes of the link labelled
  /// `label` gets its own copy before that link changes.
  virtual bool aboutToModifyLink(std::string const& label);
  virtual bool replaceLinkAndChildren(std::string const& label, OxManipulatorLink const& link);
  virtual bool replaceLinkKinematics(std::uint32_t index, OxLinkKinematics const& kinematics);
  virtual bool replaceLinkKinematics(std::string const& label, OxLinkKinematics const& kinematics);
  virtual bool replaceLinkShape(std::uint32_t index, OxShape const& shape);
  virtual bool replaceLinkShape(std::string const& label, OxShape const& shape);
  virtual bool replaceLinkPrimaryFrame(std::uint32_t index, OxCoordinateSystemTransformation const& frame);
  virtual bool replaceLinkPrimaryFrame(std::string const& label,
                                       OxCoordinateSystemTransformation const& frame);
  virtual bool transformLinkComponentsBy(std::string const& label,
                                         OxCoordinateSystemTransformation const& transformation);
  virtual bool transformLinkSubtreeBy(std::string const& label,
                                      OxCoordinateSystemTransformation const& transformation);
  /// Points the manipulator at the first of `manipulators` carrying the
  /// referenced label; false, nothing changed, when not referenced or no
  /// label matches.
  virtual bool configureManipulatorReference(OxXmlVectorType<OxIndividualManipulator> const& manipulators);
  virtual OxGeneralBoundObjectVector const& generalBoundObjects() const;
  virtual void setGeneralBoundObjects(OxGeneralBoundObjectVector const& objects);
  /// Numbers the tree into `links` and `labels` (both emptied by the
  /// caller), resolves shape references and sets the back pointers.
  virtual bool mapManipulator(LinkPointerVector& links, LinkLabelMap& labels);
  virtual SurfaceMap const& surfaces() const;
  virtual void setSurfaces(SurfaceMap const& surfaces);
  /// Assigns the map and rebuilds the candidate table.
  virtual void setSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap const& map);
  /// The same, taking the map's entries over (`map` is left empty). A
  /// derived manipulator goes through the copying form above.
  void setSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap&& map);
  /// Moves the map's entries into `map` (dropping those it held) and leaves
  /// the manipulator's map empty, the candidate table rebuilt from it (no
  /// pair checked).
  void takeSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap& map);
  virtual OxManipulatorSelfCollisionLinkMap const& selfCollisionLinkMap() const;
  /// The table of link pairs checked for self-collision, from the map; row
  /// and column jointDof stand for the base.
  virtual void mapLinkCollisionCandidates();
  /// The surfaces of shape `shapeIndex` of the link numbered `linkIndex`
  /// (not the base).
  virtual bool setSurfacesByIDs(std::uint32_t linkIndex, unsigned int shapeIndex, SurfaceMap const& surfaces);
  /// Whether links a and b (-2 the base) are checked against each other;
  /// never a link with itself.
  virtual bool canCollide(std::uint32_t a, std::uint32_t b) const;
  /// The bounding volumes of every link are replaced by one capsule, which
  /// then becomes the link's shape.
  virtual bool simplifyLinkShapesWithCapsules();
  virtual bool simplifyLinkShapesWithConvexHulls();

  // The base cases of the link recursions and the whole-tree quantities
  // rooted at the base (in a file of their own). The base frame is the
  // placement times the position state's base transformation; the base
  // velocity and acceleration are those of the velocity and acceleration
  // states, given in system axes.
  OxCoordinateSystemTransformation const& dhFrameInSystem(
      OxManipulatorActivePositionState& state) const override;
  /// The velocity state's general velocity itself (nothing cached).
  OxGeneralMotion const& dhFrameVelocityInSystem(OxManipulatorActiveState& state) const override;
  OxGeneralMotion const& dhFrameVelocityInLocal(OxManipulatorActiveState& state) const override;
  OxGeneralMotion const& primaryFrameVelocityInSystem(OxManipulatorActiveState& state) const override;
  /// No gravity term: the acceleration state's base acceleration rotated.
  OxGeneralMotion const& dhFrameAccelerationInLocal(OxManipulatorActiveState& state) const override;
  /// The articulated body of the whole tree at the base.
  OxArticulatedBodyDynamics const& arbd(OxManipulatorExternalForce const& external,
                                        OxManipulatorTorque const& torque,
                                        OxManipulatorActiveState& state) const override;
  /// The free base's acceleration under the torque's base force (DH axes);
  /// zero for a fixed base.
  OxGeneralMotion const& arbiSupplementalDhFrameAccelerationInLocal(
      OxManipulatorExternalForce const& external, OxManipulatorTorque const& torque,
      OxManipulatorActiveState& state) const override;
  virtual OxGeneralMotion const& arbiBaseAccelerationInLocal(OxManipulatorExternalForce const& external,
                                                             OxManipulatorTorque const& torque,
                                                             OxManipulatorActiveState& state) const;
  /// The centre of mass of the whole tree, in the system frame.
  virtual OxVector getCenterOfMassInSystem(OxManipulatorActiveState& state) const;
  /// The spatial Cholesky factor of the whole tree's composite inertia
  /// (of the base link alone without child links).
  virtual OxReArray const& crbiSpatialCholeskyDecomposition(OxManipulatorActiveState& state) const;
  /// The zero-moment point on `plane` under gravity `gravity` (system
  /// frame); `zmp` is left as it was when the net force lies in the plane.
  virtual void computeZeroMomentPoint(OxVector const& gravity, OxPlane const& plane,
                                      OxManipulatorActiveState& state, OxVector& zmp) const;
  virtual void computeZeroMomentPoint(OxPlane const& plane, OxManipulatorActiveState& state,
                                      OxVector& zmp) const;
  /// 0.5 u^T M u: u the velocity state's joint rates (then, for a free base,
  /// its general velocity, linear first) and M the tool's mass matrix (fixed
  /// base) or extended mass matrix in system axes (free base). The tool is
  /// set to this manipulator and its base kind; a temporary one serves when
  /// it is null. 0 for a fixed base without joints.
  virtual double computeKineticEnergy(OxManipulatorActiveState& state, OxMassMatrixTool* tool) const;

  // Propagation of a state and the proximity queries against the system
  // (in a file of their own).

  using OxManipulatorLink::checkIntersect;
  using OxManipulatorLink::distanceAndWitnessPointsTo;
  using OxManipulatorLink::distanceTo;

  /// Advances `p` by `v` over dt seconds: the first min(jointDof, rates,
  /// positions) joints integrate their rates and are clamped to their
  /// actuators' limits (upper first, each clamp setting hitJointLimit of
  /// `r`, which is never cleared here); the base moves with its velocity
  /// (linear at the base frame's origin and angular, both in system axes),
  /// the mounting rotation turning it into the axes of the base placement.
  /// Nothing else of `r` is touched.
  virtual void propagateState(OxVelocityState const& v, double dt, OxPositionState& p,
                              OxPropagationResultData& r) const;
  virtual void propagateState(OxVelocityState const& v, double dt, OxPositionState& p) const;
  /// The distance to `other` (negative inside): the bounding spheres' when
  /// they are at least `cutoff` apart, else the least distance over all
  /// pairs of links of the two (bases included), or +infinity when no pair
  /// answered (a link without shapes answers nothing). A failed link
  /// pair query makes the answer OxShape::failedDistance(), with a message.
  /// `hint` is passed on unread. The active states of both manipulators
  /// must be in `state`.
  virtual double distanceTo(OxIndividualManipulator const& other, OxManipulatorStateCacheKey const& key,
                            OxManipulatorStateCacheKey const& otherKey, OxSystemActiveState& state,
                            OxManipulatorSystem const& system, double hint, double cutoff,
                            unsigned int fidelity) const;
  /// As distanceTo; unless `distanceOnly`, the closest points of the
  /// closest pair (system frame) go to `point` (this manipulator's) and
  /// `otherPoint`, which are untouched when the spheres decide.
  virtual double distanceAndWitnessPointsTo(OxIndividualManipulator const& other,
                                            OxManipulatorStateCacheKey const& key,
                                            OxManipulatorStateCacheKey const& otherKey,
                                            OxSystemActiveState& state, OxManipulatorSystem const& system,
                                            double hint, double cutoff, unsigned int fidelity,
                                            bool distanceOnly, OxVector& point, OxVector& otherPoint) const;
  /// Whether any link of this manipulator (base included) is within
  /// `tolerance` of any link of `other` at `fidelity`; false at once when
  /// the bounding spheres are apart.
  virtual bool checkIntersect(OxIndividualManipulator const& other, OxSystemActiveState& state,
                              OxManipulatorSystem const& system, unsigned int fidelity,
                              double tolerance) const;
  /// Collects one descriptor per link pair in contact with `other` into
  /// `descriptors` from entry 0, `count` their number; the vector is first
  /// sized to at least jointAndBaseDof() and grows to 2.5 times its size
  /// plus one when full. The real argument is not read. True when any pair
  /// was appended.
  virtual bool checkIntersect(OxIndividualManipulator const& other, OxSystemActiveState& state,
                              unsigned int const& fidelity, double const& unused,
                              OxManipulatorSystem const& system,
                              OxXmlVectorType<OxCollisionDescriptor>& descriptors, unsigned int& count) const;
  /// Whether two links of this manipulator that may collide (candidate
  /// table) are closer than `threshold`.
  virtual bool checkSelfCollision(OxSystemActiveState& state, OxManipulatorSystem const& system,
                                  unsigned int fidelity, double threshold) const;
  /// Appends at most one descriptor, of the first pair of links that may
  /// collide and are in contact, at entry `count` (not reset), growing the
  /// vector as the collecting checkIntersect does. True when appended.
  virtual bool checkSelfCollision(OxSystemActiveState& state, unsigned int const& fidelity,
                                  OxManipulatorSystem const& system,
                                  OxXmlVectorType<OxCollisionDescriptor>& descriptors,
                                  unsigned int& count) const;
  /// The segment (system frame) against every link, the base last; the
  /// event keeps the nearest hit and its link (-2 the base). Nothing without
  /// an active state.
  virtual void intersectLineSegmentWithManipulator(OxLineSegment const& segment,
                                                   OxManipulatorPointEvent& event,
                                                   OxManipulatorActiveState* state,
                                                   unsigned int fidelity) const;
  /// The first candidate pair of the broad phase involving this
  /// manipulator whose links intersect within `tolerance` at `fidelity`:
  /// pairs inside it when `self` and its self-collision table allow, pairs
  /// with others when `others` and the system's exclusions allow, and only
  /// links whose collision-avoidance metric is at least `metricThreshold`.
  /// The outputs are this manipulator's link, the other link and the other
  /// manipulator (-2 a base).
  bool inCollision(OxSystemActiveState& state, OxManipulatorSystem const& system, bool const& self,
                   bool const& others, unsigned int fidelity, double const& tolerance,
                   double const& metricThreshold, unsigned int& link, unsigned int& otherLink,
                   unsigned int& otherManipulator) const;

  /// True when `surfaces` holds `label`; `properties` is set to that set.
  /// The links ask their manipulator through it once their own shapes lack
  /// the name.
  bool lookup(std::string const& label, OxDataMap const*& properties) const override;
  void setManipulatorIndex(std::uint32_t index) { m_manipulatorIndex = index; }
  /// The manipulator whose links answer the index queries.
  OxIndividualManipulator const* referencedManipulator() const { return m_referencedManipulator; }
  void addCapsuleBoundingVolumeToLinks() const;
  void addSphereBoundingVolumeToLinks() const;
  void addBoundingBoxToLinks() const;
  void addConvexHullToLinks() const;
  /// The link part without its children and every manipulator member;
  /// maps again.
  void copyAllButChildLinksFrom(OxIndividualManipulator const& other);

  /// Orders a pair of manipulator indices larger first; true.
  static bool makeIndicesCompatible(std::uint32_t& a, std::uint32_t& b);

  static OxToken const& classToken();
  static OxIndividualManipulator nullObject() { return OxIndividualManipulator(); }
  /// The sample builder's two-armed, twelve-link "manipulator", its base
  /// mesh with the two rods.
  static OxIndividualManipulator testObject();
  /// The same manipulator without the base mesh's rods.
  static OxIndividualManipulator testObjectNoPaths();
  /// The sample builder's test manipulators 2 to 7, by number.
  static OxIndividualManipulator testObject2();
  static OxIndividualManipulator testObject3();
  static OxIndividualManipulator testObject4();
  static OxIndividualManipulator testObject5();
  static OxIndividualManipulator testObject6();
  static OxIndividualManipulator testObject7();
  /// The sample builder's sphere of radius 0.5.
  static OxIndividualManipulator testObject8();
  /// The sample builder's bounding box.
  static OxIndividualManipulator testObject9();
  /// The sample builder's deformable sphere of radius 1.
  static OxIndividualManipulator testDeformableSphere();
  /// The sample builder's labelled sphere that can deform others or is
  /// deformable itself.
  static OxIndividualManipulator testSphereCanDeformOrDeformable(OxXmlBasicType<double> const& radius,
                                                                 bool const& canDeform,
                                                                 bool const& deformable,
                                                                 std::string const& label);
  static OxXmlObject* creator() { return new OxIndividualManipulator(); }

private:
  void copyManipulatorMembersFrom(OxIndividualManipulator const& other);
  /// Empties the index and the label map and maps again.
  bool remap();
  template <class Value>
  bool replaceByLabel(std::string const& label, Value const& value,
                      void (OxManipulatorLink::*setter)(Value const&));
  void addBoundingVolumeToLinks(OxShape::OxShapeValues kind) const;

  OxCoordinateSystemTransformation m_coordinateSystemTransform;
  OxSphere m_absoluteBoundingSphere;
  OxXmlBasicType<bool> m_isFixedBase{true};
  OxXmlBasicType<bool> m_optimizeOnLoad{false};
  OxXmlBasicType<bool> m_isControllable{true};
  OxManipulatorReferenceDescription m_manipulatorReferenceDescription;
  OxGeneralBoundObjectVector m_generalBoundObjectVector;
  LinkPointerVector m_linkPointerIndex;
  LinkLabelMap m_linkLabelMap;
  SurfaceMap m_surfaces;
  OxManipulatorSelfCollisionLinkMap m_manipSelfCollisionLinkMap;
  std::uint32_t m_manipulatorIndex = 0;
  std::vector<std::vector<bool> > m_collisionCandidateTable;
  OxIndividualManipulator const* m_referencedManipulator;
};

#endif
