#ifndef OX_GEOMETRY_OXSHAPE_H
#define OX_GEOMETRY_OXSHAPE_H

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/convex/oxAABBCollisionDetection.h"
#include "geometry/convex/oxGjk.h"
#include "manipulator/model/oxDataMap.h"
#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlTemplatesFwd.h"

class OxAxisAlignedBoundingBox;
class OxBasePhysicalExtent;
class OxCapsule;
class OxCoordinateSystemTransformation;
class OxLineSegment;
class OxLinkStateCacheKey;
class OxManipulatorLink;
class OxManipulatorSystem;
class OxPolygonWithKey;
class OxShapeCollisionEvent;
class OxShapePointEvent;
class OxShapeProximityData;
class OxShapeProximityDescriptor;
class OxShapeQueryData;
class OxShapeStateCacheKey;
class OxStatedSystem;
class OxSystemActiveState;
class OxSystemShapeProximityState;
class OxXmlVectorVector;

/// Owns one object of a class that this header only names (a shape's cached
/// mesh or capsule). The kind given to reset() is complete where reset() is
/// called, so deleting and copying (by clone) go through functions made
/// there. Copies are deep.
///
/// Copies of a model share their shapes between threads that only read
/// them, and reading builds these objects on first use: obtain() builds
/// under the cache's own lock and publishes the finished object, so readers
/// see either none or a complete one, and it is built once. reset() and
/// assignment change the shape and belong to its one writing thread.
template <class T>
class OxShapeOwnedCache {
public:
  OxShapeOwnedCache() = default;
  OxShapeOwnedCache(OxShapeOwnedCache const& other) { adopt(other.copyOfObject(), other.m_ops); }
  OxShapeOwnedCache& operator=(OxShapeOwnedCache const& other) {
    if (this != &other) {
      T* copy = other.copyOfObject();
      reset();
      adopt(copy, other.m_ops);
    }
    return *this;
  }
  ~OxShapeOwnedCache() { reset(); }

  T* get() const { return m_object.load(std::memory_order_acquire); }
  /// The held object, else the one `build` returns (a new object of a kind
  /// derived from T, owned from then on, or null for none). Threads asking
  /// at once wait for a single build.
  template <class Build>
  T* obtain(Build const& build) {
    if (T* held = get()) return held;
    std::lock_guard<std::mutex> lock(m_buildMutex);
    if (T* held = m_object.load(std::memory_order_relaxed)) return held;
    auto* built = build();
    if (built) adopt(built, &opsFor<typename std::remove_pointer<decltype(built)>::type>());
    return built;
  }
  /// Takes ownership of `object` (of kind D), deleting the held one.
  template <class D>
  void reset(D* object) {
    reset();
    if (object) adopt(object, &opsFor<D>());
  }
  void reset() {
    T* held = m_object.exchange(nullptr, std::memory_order_acq_rel);
    if (held) m_ops->destroy(held);
    m_ops = nullptr;
  }

private:
  struct Ops {
    void (*destroy)(T*);
    T* (*copy)(T const*);
  };
  template <class D>
  static Ops const& opsFor() {
    static Ops const ops = {[](T* object) { delete static_cast<D*>(object); },
                            [](T const* object) -> T* {
                              OxXmlObject* copy = static_cast<D const*>(object)->clone();
                              D* typed = dynamic_cast<D*>(copy);
                              if (!typed) delete copy;
                              return typed;
                            }};
    return ops;
  }
  T* copyOfObject() const {
    T const* held = get();
    return held ? m_ops->copy(held) : nullptr;
  }
  // The operations are in place before the object is published.
  void adopt(T* object, Ops const* ops) {
    if (!object) return;
    m_ops = ops;
    m_object.store(object, std::memory_order_release);
  }

  std::atomic<T*> m_object{nullptr};
  Ops const* m_ops = nullptr;
  std::mutex m_buildMutex;
};

/// Abstract base of every solid shape: the primitives, the meshes and the
/// union and intersection expressions. Shapes are given in their link's
/// primary frame.
///
/// A shape heads a chain of coarser bounding volumes: each element owns the
/// next coarser one (its lower-fidelity representation) and points back to
/// the next finer one. Its level in the chain (bvhLevel) and its index within
/// its link (proximityDatabaseIndex) are set by the link.
///
/// Pair operations take the placement xf of the other shape in this shape's
/// frame (a point p of the other shape is at xf * p here). Distances are
/// negative for penetration; 0 means touching. A distance operation without a
/// success flag reports failure by a message and the large value
/// failedDistance(), never by 0.
///
/// The meshes and capsules that const operations build on first use are
/// built once, under a lock, even while other threads read the shape (copies
/// of a model share it). The other state the const queries keep (the GJK
/// warm start, the child list, the mesh-proximity engine) is not locked: a
/// shape is queried by one thread at a time.
class OxShape : public OxBaseExpressionTreeElement {
public:
  /// Type ids: the shape with the higher id computes a pair.
  enum OxShapeValues {
    OxBaseMeshType = 0,
    OxPolygonMeshType = 1,
    OxTriangleMeshType = 2,
    OxSphereType = 3,
    OxCapsuleType = 4,
    OxEllipsoidType = 5,
    OxTetrahedronType = 6,
    OxBoxType = 7,
    OxLozengeType = 8,
    OxHalfSpaceType = 9,
    OxGridMeshType = 10,
    OxCylinderType = 11,
    OxConeType = 12,
    OxUnionType = 13,
    OxIntersectionType = 14
  };

  /// Mode of collisions(): 0 every collision event, 1 the deepest only.
  class OxCollisionQueryOptions {
  public:
    explicit OxCollisionQueryOptions(std::uint32_t mode = 0) : m_mode(mode) {}
    std::uint32_t mode() const { return m_mode; }
    void setMode(std::uint32_t mode) { m_mode = mode; }

  private:
    std::uint32_t m_mode;
  };

  typedef OxXmlMapType<OxXmlBasicType<std::string>, OxDataMap> SurfaceMap;
  typedef std::vector<std::pair<OxShapeStateCacheKey, OxShapeStateCacheKey> > ShapeKeyPairList;
  typedef std::map<std::string, OxShape const*> ShapeByIdentifierMap;

  static double const m_theCollisionTolerance;

  OxShape();
  /// Copies the members, deep-copies the bounding chain (whose head points
  /// back to the copy); the copy's own higher link is null.
  OxShape(OxShape const& other);
  /// Deletes the bounding chain below this shape.
  ~OxShape() override;
  /// Assigns the members and replaces the bounding chain by a deep copy of
  /// the other's; keeps this shape's bvhLevel and clears its higher link.
  OxShape& operator=(OxShape const& other);

  /// The element's equality, then detailLevel, surfaces, surface name,
  /// identifier and the four flags. The chain, bvhLevel, the stated system,
  /// proximityDatabaseIndex (given by the link, never read) and
  /// supportPointID (the GJK warm start, never written) are not compared.
  bool operator==(OxShape const& other) const;
  bool operator!=(OxShape const& other) const { return !(*this == other); }

  void registerComponents() override;
  bool xmlInit() override;
  /// False, with a message, also when a nested shape (an operand or a
  /// bounding volume) is of no known kind or fails its own read: that shape
  /// is dropped, the rest of the document is read.
  bool read(OxXmlReader& reader) override;
  /// The members, then the lower-fidelity representation nested under its
  /// own token.
  bool write(OxXmlWriter& writer) const override;
  /// The compound schema, then the container's (every kind it can create).
  bool writeSchema(OxXmlSchema& schema) const override;
  /// The whole bounding chain lives in the shape's container.
  void setContainer(OxXmlBaseVariableCompoundType const* container) override;
  /// A child that is not a member is the lower-fidelity representation,
  /// created through the container; false without a container.
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;

  /// Makes this shape enclose `shape`. False, with a message, for a pair
  /// that cannot be fitted; the shape is then unchanged.
  virtual bool fitFromShape(OxShape const& shape) = 0;
  /// The support point the GJK engine uses: the mesh's for a deformable
  /// shape, supportPoint(d) otherwise.
  virtual OxVector computeSupportPoint(OxVector const& direction) const;
  /// The point of the shape farthest along `direction`, from its mesh.
  virtual OxVector supportPoint(OxVector const& direction) const;
  virtual void scaleBy(double factor) = 0;
  /// Moves the bounding chain below; each kind moves its own geometry and
  /// calls this.
  virtual void transformBy(OxCoordinateSystemTransformation const& xf);
  /// Generic distance through GJK; failedDistance() with a message when GJK
  /// fails. The primitives override it for their closed forms.
  virtual double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                            OxShapeProximityDescriptor const& descriptor,
                            OxSystemShapeProximityState& state) const;
  virtual bool distanceQuery(OxShape const& other, OxLinkStateCacheKey const& linkKey1,
                             OxLinkStateCacheKey const& linkKey2, OxCoordinateSystemTransformation const& xf,
                             bool const& computePenetration, OxSystemShapeProximityState& state,
                             double& distance, ShapeKeyPairList* collisionPairs,
                             std::vector<bool>* pairFlags) const;
  virtual bool gjkDistanceAndWitnessPointsQuery(OxShape const& other, OxShapeStateCacheKey const& key1,
                                                OxShapeStateCacheKey const& key2,
                                                OxCoordinateSystemTransformation const& xf,
                                                bool const& computePenetration,
                                                OxSystemShapeProximityState& state, double& distance,
                                                OxVector& witness1, OxVector& witness2) const;
  virtual double distanceTo(OxLineSegment const& segment) const = 0;
  virtual double distanceTo(OxVector const& point) const = 0;
  virtual bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                              OxShapeProximityDescriptor const& descriptor,
                              OxSystemShapeProximityState& state, ShapeKeyPairList* collisionPairs) const = 0;
  virtual bool checkIntersect(OxLineSegment const& segment) const = 0;
  virtual void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const = 0;
  virtual bool checkIntersect(OxVector const& point) const = 0;

  virtual OxShape const* lowerFidelityRepresentation() const;
  /// This shape for n 0 or without a chain; else the shape n steps down, or
  /// the coarsest one when the chain is shorter.
  virtual OxShape const* lowestFidelityNotToExceed(unsigned int n) const;
  virtual OxShape const* higherFidelityRepresentation() const;
  /// Store the pointer only: the previous lower representation is neither
  /// deleted nor unlinked.
  virtual void setLowerFidelityRepresentation(OxShape* shape);
  virtual void setHigherFidelityRepresentation(OxShape* shape);
  /// Fits a new shape of the kind to this shape and links it below the
  /// coarsest element of the chain. Kinds 10, 13, 14 and above add nothing.
  /// A volume whose fit fails is not linked. True when a volume was linked.
  virtual bool addBoundingVolume(OxShapeValues const& kind);
  virtual void deleteBoundingVolumes();
  virtual bool canDeform() const;
  virtual void setCanDeform(bool const& canDeform);
  /// The normal of the first facet of the cached mesh that the segment
  /// crosses, the segment given in a frame that xf maps into this shape's;
  /// the normal comes back turned into that frame. False, normal unchanged,
  /// without a cached mesh or such a facet.
  virtual bool normalOfIntersection(OxLineSegment const& segment, OxCoordinateSystemTransformation const& xf,
                                    OxVector& normal) const;
  virtual bool fitToPoints(OxXmlVectorVector const& points) = 0;
  /// Appends the shape's meshes.
  virtual void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const = 0;
  /// The shape's mesh (owned by the shape), or null.
  virtual OxBasePhysicalExtent* physicalExtent() const = 0;
  virtual std::string const& surfaceProperty() const;
  virtual void setSurfaceProperty(std::string const& name);
  virtual bool isConvex() const = 0;
  /// One of OxShapeValues.
  virtual unsigned int type() const = 0;
  virtual unsigned int detailLevel() const;
  /// Levels above maxDetailLevel() are refused with a message and taken as
  /// that level.
  virtual void setDetailLevel(unsigned int level);
  /// Takes index `next` (and increments it), records itself under its
  /// identifier (the last shape of an identifier wins) and in `shapes`,
  /// then numbers its lower representation with the same counter.
  virtual void setIndexAndBackPointer(unsigned int& next, OxManipulatorLink const* link,
                                      ShapeByIdentifierMap& byIdentifier, std::vector<OxShape*>& shapes);
  virtual unsigned int proximityDatabaseIndex() const;
  /// Takes `level`, increments it and passes it down the chain.
  virtual void mapBVHLevel(unsigned int& level);
  virtual std::string const& identifier() const;
  virtual void setIdentifier(std::string const& identifier);
  virtual void setBVHLevel(unsigned int const& level);
  virtual unsigned int bvhLevel() const;
  virtual void axisAlignedBoundingBoxInPrimary(OxAxisAlignedBoundingBox& box) const;
  virtual void capsuleBoundingVolumeVectorInPrimary(OxXmlVectorType<OxCapsule>& capsules,
                                                    std::vector<unsigned int>& ids) const;
  /// Splits the triangle `face` (three indices into points) depth times,
  /// projecting new points onto the unit sphere and sharing edge midpoints
  /// with neighbouring faces; appends the triangles facing away from the
  /// origin.
  virtual void subdivide(OxXmlVectorVector& points, OxXmlVectorType<OxPolygonWithKey>& polygons,
                         unsigned int const* face, int depth) const;
  /// A sphere mesh of 20 * 4^depth triangles around `centre`.
  virtual void icosahedron(OxBasePhysicalExtent& mesh, double radius, OxVector centre,
                           unsigned int depth) const;
  /// The surfaces map; when it is empty, a shared map of "default" with the
  /// default manipulator colour (the shape itself is not changed).
  virtual SurfaceMap const& surfaces() const;
  /// The surfaces map as stored.
  virtual SurfaceMap& surfaces();
  /// The surface name at a mesh point; the name stays valid while the shape
  /// and its mesh are unchanged.
  virtual std::string const& impactedSurface(unsigned int const& index) const;
  /// properties = the surfaces entry `name` (of the shown default when the
  /// map is empty), or null; true when found.
  virtual bool lookup(std::string const& name, OxDataMap const*& properties) const;
  virtual OxShape* lowerFidelityRepresentation();
  virtual OxShape* higherFidelityRepresentation();
  virtual void setStatedSystem(OxStatedSystem const* system);
  /// The child shapes (none for a plain shape), refilled on every call.
  virtual std::vector<OxShape const*> const& children() const;
  /// The support point id of the shape's mesh.
  virtual unsigned int supportPointID() const;
  virtual void setSupportPointID(unsigned int id);
  /// The mesh point nearest to the partner of `data`: with bounding boxes in
  /// use the mesh-proximity engine's nearest vertex, else the mesh's tip
  /// point.
  virtual unsigned int nearPointID(OxShapeProximityData const& data) const;
  /// The mesh-proximity engine of this shape: it measures this shape's tool
  /// tip, and keeps the search state of the pairs in which this shape is the
  /// measured mesh.
  OxAABBCollisionDetection& aabbCollisionDetection() const { return m_aabbEngine; }
  virtual bool useAABB() const;
  virtual void setUseAABB(bool const& use);
  virtual void collectChildPointers(std::vector<OxShape const*>& children) const;
  virtual unsigned int numberOfShapes() const;
  /// Links a clone of `shape` (with any chain of its own) below the coarsest
  /// element, unfitted, under the surface "Bounding".
  virtual void addExplicitBoundingVolume(OxShape const& shape);
  virtual bool collisions(OxSystemActiveState& activeState, OxLinkStateCacheKey const& linkKey,
                          OxManipulatorSystem const& system, OxCollisionQueryOptions const& options,
                          double const& time, std::vector<OxShapeCollisionEvent>& events) const;
  virtual bool computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                          OxCoordinateSystemTransformation const& xf,
                                                          OxVector& point1, OxVector& point2,
                                                          double& distance, OxVector& proximityVector) const;
  virtual bool computePenetrationDistanceAndNearestPointsByAABBProcessor(
      OxShape const& other, OxCoordinateSystemTransformation const& xf, OxShapeProximityData& record,
      OxVector& witness1, OxVector& witness2, double& distance) const;
  virtual bool penetrationDistanceByAABBProcessor(OxShape const& other, OxVector& point1, OxVector& point2,
                                                  double& distance) const;
  /// Replaces the property set of an existing entry (the shown default
  /// becomes an entry of its own); false, nothing added, when there is no
  /// entry `name`.
  virtual bool setSurfaceProperties(std::string const& name, OxDataMap const& properties);
  /// Appends the shape `level` steps down the chain (levels 0 and 1 both
  /// give the first lower representation); nothing when the chain is shorter.
  virtual void boundingVolumes(std::vector<OxShape const*>& list, unsigned int level) const;
  virtual bool distanceAndWitnessPointsQuery(
      OxShape const& other, OxLinkStateCacheKey const& linkKey1, OxLinkStateCacheKey const& linkKey2,
      OxCoordinateSystemTransformation const& xf, bool const& computePenetration,
      OxSystemShapeProximityState& state, bool distanceOnly, double& distance, OxVector& witness1,
      OxVector& witness2, ShapeKeyPairList* collisionPairs, std::vector<bool>* pairFlags) const;
  /// Generic distance and witness points through GJK; failedDistance() with
  /// a message when GJK fails.
  virtual double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                            OxShapeProximityDescriptor const& descriptor,
                                            OxSystemShapeProximityState& state, OxVector& witness1,
                                            OxVector& witness2) const;
  /// The first capsule down the chain, else the mesh's capsule.
  virtual OxCapsule const* capsuleBoundingVolume() const;
  virtual void setCapsuleBoundingVolume(OxCapsule const& capsule);

  void setSurfaces(SurfaceMap const& surfaces);
  bool deformable() const;
  void setDeformable(bool const& deformable);
  bool bypassDynamics() const;
  void setBypassDynamics(bool const& bypass);
  OxStatedSystem const* statedSystem() const { return m_statedSystem; }
  bool gjkDistanceQuery(OxShape const& other, OxShapeStateCacheKey const& key1,
                        OxShapeStateCacheKey const& key2, OxCoordinateSystemTransformation const& xf,
                        bool const& computePenetration, OxSystemShapeProximityState& state,
                        double& distance) const;
  bool computePenetrationInformation(OxShape const& other, OxShapeStateCacheKey const& key1,
                                     OxShapeStateCacheKey const& key2,
                                     OxCoordinateSystemTransformation const& xf,
                                     OxSystemShapeProximityState& state, double& distance) const;
  static bool query(OxShapeQueryData& data, OxSystemActiveState& activeState, bool distanceOnly,
                    ShapeKeyPairList* collisionPairs);

  /// Depth of nested bounding volumes that reading accepts; also the depth of
  /// shapes nested in one another (volumes and expression operands) that one
  /// document may hold.
  static unsigned int maxChainReadDepth() { return 256; }

  /// Highest detail level a shape takes: a sphere at this level has 20 * 4^6
  /// (81,920) triangles; each further level quadruples the mesh.
  static unsigned int maxDetailLevel() { return 6; }

  /// Counts, per thread, the shapes being read inside one another while it
  /// lives, so that a hostile document cannot exhaust the stack.
  class NestedReadGuard {
  public:
    NestedReadGuard();
    ~NestedReadGuard();
    NestedReadGuard(NestedReadGuard const&) = delete;
    NestedReadGuard& operator=(NestedReadGuard const&) = delete;
    /// False when this level is deeper than maxChainReadDepth().
    bool admitted() const;
  };

  /// What a distance operation without a success flag returns on failure.
  static double failedDistance() { return 1.0e300; }

  /// The verdict of a collision test whose distance query failed: whether
  /// the other shape, placed by xf, comes within `tolerance`. A failure is
  /// never taken for "apart". A convex pair (neither a half space, a grid
  /// or an expression) is measured again by GJK from a cold start; when
  /// that fails too, the separation its support planes proved (beyond the
  /// tolerance: apart) or the distance its simplex attains (within it:
  /// contact) decides. Undecided, it is contact, with the message
  /// "<caller>-->distance query failed: the pair counts as colliding".
  bool contactAfterFailedDistance(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                  double tolerance, char const* caller) const;
  /// A collision test's verdict from a distance d: d <= 0, or, for the
  /// failed distance, contactAfterFailedDistance with tolerance 0.
  bool meets(double d, OxShape const& other, OxCoordinateSystemTransformation const& xf,
             char const* caller) const;

protected:
  /// The pair query against a given proximity database: starts from the
  /// coarsest bounding volumes and refines towards the level the
  /// descriptor asks for when they are closer than its minimum distance.
  /// The result is written even when a query failed.
  static bool queryInDatabase(OxShapeQueryData& data, OxSystemShapeProximityState& state, bool distanceOnly,
                              ShapeKeyPairList* collisionPairs);

  /// The mesh a kind builds lazily for physicalExtent(), owned by the shape
  /// and deep-copied with it.
  OxBasePhysicalExtent* cachedMesh() const { return m_cachedMesh.get(); }
  /// The cached mesh, built by `build` (returning a new mesh, or null) on
  /// first use; safe while other threads read the shape.
  template <class Build>
  OxBasePhysicalExtent* obtainCachedMesh(Build const& build) const {
    return m_cachedMesh.obtain(build);
  }
  template <class Mesh>
  void setCachedMesh(Mesh* mesh) const {
    m_cachedMesh.reset(mesh);
  }
  /// Drops the cached mesh: every change of the geometry calls it, so that
  /// nothing uses a stale mesh.
  void discardCachedMesh() const { m_cachedMesh.reset(); }
  /// The capsule a kind builds lazily (the union's bound, the mesh's fit),
  /// owned and copied like the mesh.
  OxCapsule* cachedCapsule() const { return m_cachedCapsule.get(); }
  template <class Build>
  OxCapsule* obtainCachedCapsule(Build const& build) const {
    return m_cachedCapsule.obtain(build);
  }
  template <class Capsule>
  void setCachedCapsule(Capsule* capsule) const {
    m_cachedCapsule.reset(capsule);
  }
  void discardCachedCapsule() const { m_cachedCapsule.reset(); }

  /// A deep copy of `shape` (null for null, or when the copy is no shape);
  /// the caller owns it.
  static OxShape* cloneOf(OxShape const* shape);

  /// The convex distance to `other` placed by xf from a cold start, reading
  /// and writing no proximity state: for kinds whose pair answer is their
  /// own and must not fail for want of a sized database. Negative when they
  /// overlap (with penetration asked for); the witness points each in its
  /// shape's frame; false when the engine fails.
  bool coldConvexDistance(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                          bool computePenetration, double& distance, OxVector& witness1,
                          OxVector& witness2) const;

  /// An operand element of an expression: the shape its token makes through
  /// the container, read in that container. Null when the token makes no
  /// shape (the element is skipped) or the shape fails its read (it is
  /// dropped): either makes this shape's read false. `refused` (with a
  /// message, nothing read) when shapes are nested too deep. The caller owns
  /// the shape.
  OxShape* readChildShape(OxToken const& token, OxXmlReader& reader, bool& refused);

  /// The chain element to link new volumes below: the coarsest one.
  OxShape* coarsestRepresentation();
  /// Gives a new bounding volume its surface and links it below the
  /// coarsest element; takes ownership.
  void linkBoundingVolume(OxShape* volume);

private:
  OxShape const* firstCapsuleBelow() const;
  /// computePenetrationInformation on the pair's record `record` (null when
  /// the database has none), looked up by the caller.
  bool penetrationInto(OxShapeProximityData* record, OxShape const& other, OxShapeStateCacheKey const& key1,
                       OxShapeStateCacheKey const& key2, OxCoordinateSystemTransformation const& xf,
                       OxSystemShapeProximityState& state, double& distance) const;
  /// The shape a nested element's token makes through the container; null
  /// (the element skipped, the read marked failed, with a message) for a
  /// token of no shape.
  OxShape* newShapeFromToken(OxToken const& token, OxXmlReader& reader);
  /// A deep copy of the other's lower representation (and its chain), or null.
  static OxShape* cloneChainOf(OxShape const& other);
  void copyChainFrom(OxShape const& other);
  void deleteChain();

  SurfaceMap m_surfaces;
  OxXmlBasicType<std::uint32_t> m_detailLevel;
  OxXmlBasicType<std::string> m_shapeSurfaceProperty;
  OxXmlBasicType<std::string> m_shapeIdentifier;
  OxXmlBasicType<bool> m_deformable;
  OxXmlBasicType<bool> m_canDeform;
  OxXmlBasicType<bool> m_useAABB;
  OxXmlBasicType<bool> m_bypassDynamics;

  OxStatedSystem const* m_statedSystem = nullptr;
  OxShape* m_lowerFidelity = nullptr;
  OxShape* m_higherFidelity = nullptr;
  std::uint32_t m_bvhLevel = 0;
  mutable std::vector<OxShape const*> m_children;
  std::uint32_t m_proximityDatabaseIndex = 0;
  std::uint32_t m_supportPointID = 0;
  // Set while reading when a nested shape was of no known kind or failed.
  bool m_nestedReadFailed = false;
  // Keeps the warm-start cache between the const distance queries; a copy
  // starts with a fresh engine.
  mutable OxGJK m_gjk;
  mutable OxAABBCollisionDetection m_aabbEngine;
  /// Chains replaced by an assignment from one of their own elements.
  std::vector<OxShape*> m_retiredChains;
  mutable OxShapeOwnedCache<OxBasePhysicalExtent> m_cachedMesh;
  mutable OxShapeOwnedCache<OxCapsule> m_cachedCapsule;
};

#endif
