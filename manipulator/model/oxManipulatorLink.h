#ifndef OX_MANIPULATOR_OXMANIPULATORLINK_H
#define OX_MANIPULATOR_OXMANIPULATORLINK_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "manipulator/actuators/oxDamperProperties.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxJointActuatorContainer.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/actuators/oxSpringProperties.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxLinkReferenceDescription.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxBasePhysicalExtent;
class OxDataMap;
class OxIndividualManipulator;
class OxLinkKinematics;
class OxGeneralForce;
class OxGeneralMotion;
class OxLineSegment;
class OxManipulatorActivePositionState;
class OxManipulatorActiveState;
class OxArticulatedBodyDynamics;
class OxAxisAlignedBoundingBox;
class OxCollisionDescriptor;
class OxShapeStateCacheKey;
class OxSystemShapeProximityState;
class OxLinkPointEvent;
class OxManipulatorStateCacheKey;
class OxManipulatorSystem;
class OxSystemActiveState;
class OxManipulatorExternalForce;
class OxManipulatorTorque;
class OxVector;

/// One body of a manipulator with the joint that connects it to its parent:
/// label, joint kinematics, shapes (in the primary frame), joint actuator,
/// mass, spring and damper properties, and the child links, held by value,
/// so that a link is the root of its whole subtree.
///
/// Run-time bookkeeping (parent pointer, link index, manipulator pointer,
/// the link whose shapes this one uses) is filled when the owning
/// manipulator maps itself; any change of the tree leaves it stale until
/// the manipulator maps again. Because the children are held by value,
/// growing a child vector may move the links: pointers into a tree are
/// valid until its next structural change.
///
/// Link indices: 0 to jointDof-1 in depth-first pre-order, -1 while
/// unmapped, -2 for the manipulator itself (its own base link).
class OxManipulatorLink : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxManipulatorLink> LinkVector;
  typedef std::vector<OxManipulatorLink const*> LinkPointerVector;
  typedef std::map<std::string, OxManipulatorLink*> LinkLabelMap;
  typedef OxXmlVectorType<OxXmlBasicType<std::uint32_t> > IndexVector;

  static double const m_theDefaultCollisionAvoidanceMetric;

  OxManipulatorLink();
  /// A deep copy of the subtree; the copy is its own shape source, has no
  /// manipulator pointer and re-maps its shapes.
  OxManipulatorLink(OxManipulatorLink const& other);
  /// copyAllButChildLinksFrom, then a deep copy of the children.
  OxManipulatorLink& operator=(OxManipulatorLink const& other);
  /// As the copies, but the children and shapes are taken over, not cloned;
  /// `other` is left without them. Not noexcept: the other members copy.
  OxManipulatorLink(OxManipulatorLink&& other);
  OxManipulatorLink& operator=(OxManipulatorLink&& other);
  ~OxManipulatorLink() override;

  /// Members, children and shapes; the legacy members and the run-time
  /// bookkeeping are not compared.
  bool operator==(OxManipulatorLink const& other) const;
  bool operator!=(OxManipulatorLink const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The members, then shapes mapped, parents set, the DH-frame mass
  /// properties recomputed and legacy actuators converted.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  // The virtual operations keep the order that OxIndividualManipulator and
  // OxDeformableManipulatorLink build on.

  virtual std::string const& label() const;
  virtual void setLabel(std::string const& label);
  /// label + suffix on this link and every link below.
  virtual void appendToAllLabels(std::string const& suffix);
  virtual bool deformable() const;
  virtual void setDeformable(bool const& deformable);
  /// The surfaces of the resolved shape `shapeId`; false when the id is not
  /// below the shape source's shape count.
  virtual bool setSurfacesByShapeID(unsigned int shapeId, OxShape::SurfaceMap const& surfaces);
  /// setSurfacesByShapeID on the first link of the subtree (depth first)
  /// labelled `label`.
  virtual bool setSurfaces(std::string const& label, unsigned int shapeId,
                           OxShape::SurfaceMap const& surfaces);
  virtual OxLinkKinematicsContainer const& linkKinematicsContainer() const;
  virtual void setLinkKinematicsContainer(OxLinkKinematicsContainer const& container);
  /// The container holds a copy of `kinematics` (with its own primary frame).
  virtual void setLinkKinematics(OxLinkKinematics const& kinematics);
  virtual LinkVector const& childLinks() const;
  virtual bool setChildLinks(LinkVector const& links);
  virtual void addChild(OxManipulatorLink const& link);
  /// As above, but `link` is taken over (moved), not copied. Not virtual: a
  /// derived link (the manipulator maps itself again) or a derived `link`
  /// gets the copying form.
  void addChild(OxManipulatorLink&& link);
  virtual void clearChildLinks();
  /// Below the deepest first child.
  virtual void addLinkToEndOfChain(OxManipulatorLink const& link);
  /// As above, but the link's shapes and children are taken over, not
  /// cloned; `link` is left without them. Not virtual: a manipulator's own
  /// overload also maps it again.
  void addLinkToEndOfChain(OxManipulatorLink&& link);
  /// The resolved top shape's mesh; an empty one, with a message, when the
  /// link has no shape (or its shape no mesh).
  virtual OxBasePhysicalExtent const& physicalExtent() const;
  /// The resolved shape container (that of the referenced link when this
  /// link uses another link's shapes).
  virtual OxShapeContainer const& shapeContainer() const;
  /// The link's own container, whatever it references.
  virtual OxShapeContainer const& memberShapeContainer() const;
  virtual void setShapeContainer(OxShapeContainer const& container);
  /// As above, but the container's shape is taken over, not cloned; the
  /// container is left empty.
  void setShapeContainer(OxShapeContainer&& container);
  virtual void setShape(OxShape const& shape);
  /// Turns the link into a sample link around `shape`: empty kinematics,
  /// sample actuator and mass properties, label "shape".
  virtual void setFromShape(OxShape const& shape);
  virtual void setFromShapeContainer(OxShapeContainer const& container);
  virtual OxCoordinateSystemTransformation const& primaryFrame() const;
  virtual void setPrimaryFrame(OxCoordinateSystemTransformation const& frame);
  virtual OxJointActuator const& jointActuator() const;
  virtual void setJointActuator(OxJointActuator const& actuator);
  /// Truncates the values of the physical extents among the non-bounding
  /// shapes.
  virtual void truncateValues(double tolerance);
  virtual OxRigidBodyMassProperties const& massProperties() const;
  virtual void setMassProperties(OxRigidBodyMassProperties const& properties);
  virtual OxSpringProperties const& springProperties() const;
  virtual void setSpringProperties(OxSpringProperties const& properties);
  virtual OxDamperProperties const& damperProperties() const;
  virtual void setDamperProperties(OxDamperProperties const& properties);
  virtual OxLinkReferenceDescription const& linkReferenceDescription() const;
  virtual void setLinkReferenceDescription(OxLinkReferenceDescription const& description);
  virtual OxRigidBodyMassProperties const& massPropertiesInDHFrame() const;
  virtual void updateDHMassProperties();
  /// Moves the mass properties and the own shapes; the joint stays.
  virtual void transformComponentsBy(OxCoordinateSystemTransformation transformation);
  virtual OxManipulatorLink const* parentLink() const;
  virtual void setParentLink(OxManipulatorLink const* link);
  virtual std::uint32_t linkIndex() const;
  virtual IndexVector const& deformedShapeIndexVec() const;
  virtual IndexVector& deformedShapeIndexVec();
  virtual void setDeformedShapeIndexVec(IndexVector const& indices);
  virtual unsigned int subtreeLinkCount() const;
  /// The "oxCollisionAvoidanceMetric" of the top shape's surface, else 1.
  virtual double lookupCollisionAvoidanceMetric() const;
  /// Numbers this link and its subtree depth first into `links` and
  /// enters their labels (a later duplicate wins).
  virtual bool mapLinks(LinkPointerVector& links, LinkLabelMap& labels);
  virtual void collectLeafLinks(LinkPointerVector& leaves) const;
  /// A hook for links that keep rendering data; nothing here.
  virtual void optimizeForRendering();
  /// The surface `name` of the resolved top shape, else of the owning
  /// manipulator; `properties` is set to what was found.
  virtual bool lookup(std::string const& name, OxDataMap const*& properties) const;
  virtual void recursiveOptimizeForRendering();
  virtual OxShapeQueryData& queryData() const;
  virtual OxIndividualManipulator const* manipulator() const;
  virtual void setManipulatorPointer(OxIndividualManipulator const* manipulator) const;
  /// The bound of the DH-frame distance over the joint range; 0 without
  /// kinematics.
  virtual double upperBoundExtentDistance() const;
  /// A bound of the distance of every shape point of the subtree from this
  /// link's DH frame, over the joint ranges.
  virtual double upperBoundSubmanipulatorExtentDistance() const;
  /// Labels prefix + counter, counting one more before each child (so a
  /// chain relabelled from 0 reads 0, 2, 4).
  virtual void relabelSubtree(std::string const& prefix, unsigned int& counter);
  virtual void deleteBoundingVolumes();
  /// The shapes of the resolved top shape's fidelity chain.
  virtual unsigned int numberOfShapes() const;
  virtual OxShape const* shapeByIndex(unsigned int index) const;
  virtual OxShape const* shapeByIdentifier(std::string const& identifier) const;
  /// Numbers the own shapes for the proximity database.
  virtual bool mapShapes();
  virtual void setNumShapes(unsigned int count);
  virtual unsigned int numShapes() const;
  virtual unsigned int numShapesInPhysicalRepresentation() const;
  virtual void scaleIndividualLinkBy(double factor);
  virtual void scaleBy(double factor);
  /// Moves the joint, and with it the subtree below.
  virtual bool transformLinkTreeBy(OxCoordinateSystemTransformation const& transformation);
  /// Resolves the shape references of the subtree by label.
  virtual bool setLinkReferences(LinkLabelMap const& labels);
  /// Makes links whose shapes equal those of a link numbered before them
  /// reference that link's shapes.
  virtual bool useReferencesWherePossible(LinkPointerVector const& links);
  /// The mass properties of a solid capsule (density 2700) around the top
  /// shape's capsule bounding volume.
  virtual void estimateMassProperties();
  virtual OxShape const* getNthNonBoundingShape(unsigned int n) const;
  virtual void boundingVolumes(std::vector<OxShape const*>& volumes, unsigned int level) const;
  virtual void deleteAllBoundingVolumes();
  /// The lower (or upper) limit of the first link labelled `label`.
  virtual bool setJointLimit(std::string const& label, bool lower, double value);
  /// The first link labelled `label` takes the properties (and, when asked,
  /// the resolved shapes) of `source`; its label and children stay.
  virtual bool replaceLinkProperties(std::string const& label, OxManipulatorLink const& source, bool shapes);
  /// Sets the property set `name` on every own shape; true when any took it.
  virtual bool setSurfaceProperties(std::string const& name, OxDataMap const& properties);

  // Kinematics and dynamics recursions over an active state (in files of
  // their own). Each fills the link's entry when it is invalid, from the
  // parent (frames, motions) or the children (composite quantities), and
  // returns a reference into the active state, valid until it changes. An
  // index outside the active state gives a message and a zero or identity.
  virtual OxCoordinateSystemTransformation const& dhFrameInSystem(
      OxManipulatorActivePositionState& state) const;
  virtual OxCoordinateSystemTransformation const& primaryFrameInSystem(
      OxManipulatorActivePositionState& state) const;
  virtual OxGeneralMotion const& dhFrameVelocityInLocal(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& dhFrameVelocityInSystem(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& primaryFrameVelocityInSystem(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& dhFrameAccelerationInLocal(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& comVelocityInLocal(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& comAccelerationInLocal(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& spatialMomentumInLocal(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& compositeSpatialMomentumInLocal(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& spatialMomentumRateInLocal(OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& compositeSpatialMomentumRateInLocal(OxManipulatorActiveState& state) const;
  virtual bool computeMomentFromLinearAcceleration(OxVector const& point, OxManipulatorActiveState& state,
                                                   OxVector& moment) const;
  virtual OxGeneralForce const& dhFrameForceInLocal(OxManipulatorExternalForce const& external,
                                                    OxManipulatorActiveState& state) const;
  virtual OxRigidBodyMassProperties const& crbi(OxManipulatorActiveState& state) const;
  virtual double totalLocalTorque(OxManipulatorActiveState& state) const;
  /// Articulated-body inertia and bias force of the subtree, DH frame.
  virtual OxArticulatedBodyDynamics const& arbd(OxManipulatorExternalForce const& external,
                                                OxManipulatorTorque const& torque,
                                                OxManipulatorActiveState& state) const;
  /// Joins this link's articulated body into `parent` through its joint.
  virtual void addArbdToParent(OxArticulatedBodyDynamics& parent, OxManipulatorExternalForce const& external,
                               OxManipulatorTorque const& torque, OxManipulatorActiveState& state) const;
  /// The joint acceleration the torques and external forces add to those of
  /// the acceleration state; 0 out of range.
  virtual double arbiJointAcceleration(OxManipulatorExternalForce const& external,
                                       OxManipulatorTorque const& torque,
                                       OxManipulatorActiveState& state) const;
  virtual OxGeneralMotion const& arbiSupplementalDhFrameAccelerationInLocal(
      OxManipulatorExternalForce const& external, OxManipulatorTorque const& torque,
      OxManipulatorActiveState& state) const;

  virtual OxLineSegment const& forceVectorInLocal(OxManipulatorActiveState const& state) const;

  // Proximity queries of the link in the system (in a file of their own).

  /// The system-frame axis-aligned box around the capsule bounding volume
  /// of the top shape, placed by the primary frame of `state`; `box` is
  /// left as it was when the link has no shape or its shape no capsule.
  virtual void axisAlignedBoundingBoxInSystem(OxManipulatorActivePositionState& state,
                                              OxAxisAlignedBoundingBox& box) const;
  /// Whether the two links' shapes at BVH level `level` are at most
  /// `tolerance` apart (negative inside): a test of the coarsest bounding
  /// volumes first, then of the shapes at the level. The links' manipulator
  /// states are those of the keys' manipulator indices in `state`; false,
  /// with a message, without manipulator pointers or such states.
  virtual bool checkIntersect(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                              OxManipulatorStateCacheKey const& key2, OxManipulatorSystem const& system,
                              OxSystemActiveState& state, unsigned int level, double tolerance) const;
  /// As the tolerance form, but collecting: `descriptors` is emptied and
  /// gets one descriptor per shape pair in contact, `count` their number.
  /// Each names its links in the order of the pair's proximity record (link
  /// 1 the link whose shape the record holds first, this link or `other`),
  /// so that its normal (from link 1 towards link 2) and its contact points
  /// (each in its link's primary frame) agree with the record. True when
  /// at least one pair is in contact. The manipulator states are those of
  /// the links' manipulator indices; `tolerance` is not read.
  virtual bool checkIntersect(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                              OxManipulatorStateCacheKey const& key2, OxManipulatorSystem const& system,
                              OxSystemActiveState& state, unsigned int level, double tolerance,
                              OxXmlVectorType<OxCollisionDescriptor>& descriptors, unsigned int& count) const;
  /// The contact geometry of the pair (k1 on this link, k2 on `other`) from
  /// its newest penetration points: the line of action, the contact points
  /// in each primary frame, the relative frame and the velocities; then the
  /// record is marked valid. A record without penetration points has no
  /// contact to describe and is left as it is (not valid).
  void computeAndStoreCollisionInformation(OxManipulatorLink const* other, OxShapeStateCacheKey const& k1,
                                           OxShapeStateCacheKey const& k2, OxManipulatorActiveState& state1,
                                           OxManipulatorActiveState& state2,
                                           OxSystemShapeProximityState& proximity) const;
  /// The distance of the two links' shapes at BVH level `level`, each
  /// placed by its own manipulator's active state, through the pair
  /// dispatch. A link without shapes is no candidate: +infinity. A failed
  /// query: a message and OxShape::failedDistance().
  double distanceTo(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                    OxManipulatorStateCacheKey const& key2, OxManipulatorSystem const& system,
                    OxManipulatorActiveState& state1, OxManipulatorActiveState& state2,
                    OxSystemShapeProximityState& proximity, unsigned int const& level) const;
  /// As that distanceTo; unless `distanceOnly`, also the closest points in
  /// the system frame, this link's in `witness1`.
  double distanceAndWitnessPointsTo(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                                    OxManipulatorStateCacheKey const& key2, OxManipulatorSystem const& system,
                                    OxManipulatorActiveState& state1, OxManipulatorActiveState& state2,
                                    OxSystemShapeProximityState& proximity, unsigned int const& level,
                                    bool distanceOnly, OxVector& witness1, OxVector& witness2) const;
  /// One system-frame box per capsule bounding volume of the top shape,
  /// appended with the capsule's shape index; nothing without a shape.
  virtual void axisAlignedBoundingBoxVectorInSystem(OxManipulatorActivePositionState& state,
                                                    OxXmlVectorType<OxAxisAlignedBoundingBox>& boxes,
                                                    std::vector<unsigned int>& shapeIndices) const;
  /// The box of this link merged with the boxes of its children.
  virtual void subTreeAxisAlignedBoundingBoxInSystem(OxManipulatorActivePositionState& state,
                                                     OxAxisAlignedBoundingBox& box) const;
  /// The distance of the two links' top shapes through the shape query at
  /// BVH level `level` (negative inside). A link without shapes is no
  /// candidate: +infinity. A failed query or missing manipulators: a
  /// message and OxShape::failedDistance(). `hint` is not read.
  virtual double distanceTo(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                            OxManipulatorStateCacheKey const& key2, OxManipulatorSystem const& system,
                            OxSystemActiveState& state, double const& hint, unsigned int level) const;
  /// As distanceTo; unless `distanceOnly`, also the closest points, this
  /// link's in `witness1` and the other's in `witness2`, system frame.
  virtual double distanceAndWitnessPointsTo(OxManipulatorLink const& other,
                                            OxManipulatorStateCacheKey const& key1,
                                            OxManipulatorStateCacheKey const& key2,
                                            OxManipulatorSystem const& system, OxSystemActiveState& state,
                                            double const& hint, unsigned int level, bool distanceOnly,
                                            OxVector& witness1, OxVector& witness2) const;
  /// The segment (system frame) against the shapes at `level`; the event
  /// keeps the nearer hit. Nothing without an active state.
  virtual void intersectLineSegment(OxLineSegment const& segment, OxLinkPointEvent& event,
                                    OxManipulatorActiveState* state, unsigned int level) const;

  /// Everything but the children; with itself, removes the children.
  void copyAllButChildLinksFrom(OxManipulatorLink const& other);
  /// Gives `target` this link's properties and resolved shapes.
  void copyLinkProperties(OxManipulatorLink& target) const;
  bool addBoundingVolume(OxShape::OxShapeValues const& kind);

  static OxToken const& classToken();
  static OxManipulatorLink nullObject() { return OxManipulatorLink(); }
  /// A link "testLabel1" with sample kinematics, actuator, mass properties
  /// and shapes, and one child, a copy of itself labelled "testLabel2".
  static OxManipulatorLink testObject();
  static OxXmlObject* creator() { return new OxManipulatorLink(); }
  /// Depth of nested child links that reading accepts (the manipulator's
  /// base counting as one level).
  static unsigned int maxTreeReadDepth() { return 512; }

protected:
  /// The link index as the manipulator sets it for its base.
  void setLinkIndex(std::uint32_t index) { m_linkIndex = index; }
  /// The link whose shapes this link uses.
  void setShapeSource(OxManipulatorLink const* source) { m_shapeSource = source; }
  OxManipulatorLink const* shapeSource() const { return m_shapeSource; }
  /// Every child's parent becomes this link.
  void adoptChildren();
  /// The own child vector, whatever a derived class answers.
  LinkVector const& memberChildLinks() const { return m_childLinks; }
  LinkVector& memberChildLinks() { return m_childLinks; }
  /// The members the manipulator writes of its base link.
  OxXmlBasicType<std::string>& labelMember() { return m_label; }
  OxLinkKinematicsContainer& kinematicsMember() { return m_linkKinematicsContainer; }
  OxShapeContainer& shapeContainerMember() { return m_shapeContainer; }
  OxRigidBodyMassProperties& massPropertiesMember() { return m_massProperties; }
  /// The read of a link after its members: shapes, parents, DH-frame mass
  /// properties and legacy conversion.
  void finishRead();

private:
  /// Solves the joint acceleration of this (in-range) link and stores it
  /// with the link frame's supplemental acceleration.
  void solveArbiJointAcceleration(OxManipulatorExternalForce const& external,
                                  OxManipulatorTorque const& torque, OxManipulatorActiveState& state) const;
  void copyMembersFrom(OxManipulatorLink const& other);
  /// This link's children become those of `other` (left without any), reset
  /// as copies start; the former children are destroyed last, so `other`
  /// may lie among them.
  void takeChildLinksFrom(OxManipulatorLink& other);
  /// What a copy of the subtree below starts with, for links taken over:
  /// each its own shape source, no manipulator, no query data, its shapes
  /// mapped again.
  void resetTakenOverChildren();
  /// Moves the children into a vector of about twice their number.
  void growChildLinks();
  /// The end of the chain of shape references (this link on a cycle).
  OxManipulatorLink const& resolvedShapeLink() const;

  OxXmlBasicType<std::string> m_label;
  OxLinkKinematicsContainer m_linkKinematicsContainer;
  LinkVector m_childLinks;
  OxShapeContainer m_shapeContainer;
  OxJointActuator m_jointActuator;
  OxRigidBodyMassProperties m_massProperties;
  OxSpringProperties m_springProperties;
  OxDamperProperties m_damperProperties;
  OxLinkReferenceDescription m_linkReferenceDescription;
  OxXmlBasicType<bool> m_isDeformable;
  IndexVector m_deformedShapeIndexVec;
  // Read only, from older files; converted into the joint actuator on read.
  OxOldJointActuator m_oldJointActuator;
  OxJointActuatorContainer m_oldJointActuatorContainer;

  OxManipulatorLink const* m_parentLink = nullptr;
  std::uint32_t m_linkIndex = 0xFFFFFFFFu;
  OxRigidBodyMassProperties m_massPropertiesInDHFrame;
  std::uint32_t m_numShapes = 0;
  OxShape::ShapeByIdentifierMap m_shapeByIdentifier;
  std::vector<OxShape*> m_shapeVector;
  mutable OxIndividualManipulator const* m_manipulator = nullptr;
  OxManipulatorLink const* m_shapeSource;
  // Made on first use, which may come from several threads reading copies
  // that share this link: most links of a copied tree are never queried.
  // Copies start without one.
  mutable OxShapeOwnedCache<OxShapeQueryData> m_queryData;
};

#endif
