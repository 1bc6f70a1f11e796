#ifndef OX_MANIPULATOR_OXSYSTEMACTIVEBOUNDINGBOXSTATE_H
#define OX_MANIPULATOR_OXSYSTEMACTIVEBOUNDINGBOXSTATE_H

#include <utility>
#include <vector>

#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/convex/oxIntervalIntersectionProcessor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxPositionState.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxManipulatorActivePositionState;
class OxManipulatorActiveState;
class OxManipulatorLink;
class OxManipulatorSystem;

/// The broad phase of collision detection for a manipulator system: one
/// axis-aligned box per link (base links included) in system coordinates,
/// kept in a sweep-and-prune engine that answers the link pairs whose boxes
/// overlap. It lives in the system active state, which marks the box
/// positions stale whenever a manipulator moves.
///
/// Interval ids run manipulator by manipulator: links 0 .. jointDof-1 of
/// manipulator i take first_i .. first_i + jointDof-1, its base first_i +
/// jointDof. Link boxes are grown by the tolerance on every face, base
/// boxes are not. A fixed base's box is recomputed only when the base's
/// placement in the system changed since it was last computed, so moving
/// such a base still shows its collisions; a manipulator whose position
/// state is the one its boxes were computed for is not boxed again.
///
/// The active-state vector given to the operations holds one cache per
/// manipulator, by manipulator index. Nothing of the object is written as
/// XML.
class OxSystemActiveBoundingBoxState : public OxXmlCompoundType {
public:
  /// (manipulator index, link index), link -2 for a base.
  typedef std::pair<unsigned int, unsigned int> LinkId;
  typedef std::vector<std::pair<LinkId, LinkId> > IntersectionList;
  typedef OxXmlVectorType<OxManipulatorActiveState> ActiveStateVector;

  OxSystemActiveBoundingBoxState();
  /// Copies the engine, the tables, the flags and the tolerance; the copy
  /// starts with an empty intersection list.
  OxSystemActiveBoundingBoxState(OxSystemActiveBoundingBoxState const& other);
  /// The same members; the intersection list stays this object's own.
  OxSystemActiveBoundingBoxState& operator=(OxSystemActiveBoundingBoxState const& other);
  ~OxSystemActiveBoundingBoxState() override;

  /// The flags, both tables and the tolerance; not the engine or the list.
  bool operator==(OxSystemActiveBoundingBoxState const& other) const;
  bool operator!=(OxSystemActiveBoundingBoxState const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// The key's manipulator and link index for an interval id (by the
  /// system's joint counts); the key is left as it was for an id beyond the
  /// last base.
  virtual void intervalIDtoShapeKeyID(unsigned int const& id, OxManipulatorSystem const& system,
                                      OxShapeStateCacheKey& key) const;
  virtual void shapeKeyIDToIntervalID(OxShapeStateCacheKey const& key, OxManipulatorSystem const& system,
                                      unsigned int& id) const;
  /// Builds the tables and the engine from scratch; with an empty
  /// active-state vector the database stays not initialised.
  virtual void buildAABBDatabase(OxManipulatorSystem const& system, ActiveStateVector& states);
  virtual bool isInitialized() const { return m_initialized; }
  virtual void setIsInitialized(bool initialized) { m_initialized = initialized; }
  /// The box positions become stale; the database stays.
  virtual void invalidateAll() { m_positionsValid = false; }
  /// Recomputes the box of one link (a base link included) without
  /// re-sorting; nothing for a link without manipulator or with another
  /// index.
  virtual void updateLinkPosition(OxManipulatorLink const& link, OxManipulatorActivePositionState& state);
  /// Recomputes the boxes of every link, and of the bases that are free or
  /// have moved, then re-sorts.
  virtual void updateBoxPositions(OxManipulatorSystem const& system, ActiveStateVector& states);
  virtual void sortDatabase() { m_engine.update(); }
  virtual void setTolerance(double const& tolerance) { m_tolerance = tolerance; }
  virtual double tolerance() const { return m_tolerance; }

  /// Every overlapping pair of link boxes, the smaller interval id first, in
  /// ascending order; the database is built and the boxes brought up to
  /// date first when needed. The list is a member, valid until the next
  /// call.
  IntersectionList const& intersectionList(OxManipulatorSystem const& system, ActiveStateVector& states);

  /// The engine, for inspection.
  OxIntervalIntersectionProcessor const& engine() const { return m_engine; }
  bool positionsValid() const { return m_positionsValid; }
  /// (first interval id, joint count) per manipulator.
  std::vector<std::pair<unsigned int, unsigned int> > const& manipulatorTable() const {
    return m_manipulatorTable;
  }
  /// The link of each interval id.
  std::vector<LinkId> const& intervalTable() const { return m_intervalTable; }

  static OxToken const& classToken();
  static OxSystemActiveBoundingBoxState nullObject() { return OxSystemActiveBoundingBoxState(); }
  static OxSystemActiveBoundingBoxState testObject() { return OxSystemActiveBoundingBoxState(); }
  static OxXmlObject* creator() { return new OxSystemActiveBoundingBoxState(); }

private:
  /// The link's box in m_box: grown for a link, plain for a base. False
  /// when the link has no entry in the tables.
  bool computeBox(OxManipulatorLink const& link, OxManipulatorActivePositionState& state, unsigned int& id);

  OxIntervalIntersectionProcessor m_engine;
  std::vector<std::pair<unsigned int, unsigned int> > m_manipulatorTable;
  std::vector<LinkId> m_intervalTable;
  IntersectionList m_intersectionList;
  OxAxisAlignedBoundingBox m_box;
  bool m_initialized = false;
  bool m_positionsValid = false;
  double m_tolerance = 0.0;
  // The base primary frame in the system with which each manipulator's
  // base box was last computed: a fixed base is boxed again only when it
  // differs.
  std::vector<OxCoordinateSystemTransformation> m_baseFrames;
  // The position state each manipulator's boxes were computed for, while
  // the flag says so.
  std::vector<OxPositionState> m_boxedPositions;
  std::vector<bool> m_boxedValid;
  // Scratch of a build.
  OxXmlVectorType<OxAxisAlignedBoundingBox> m_buildBoxes;
};

#endif
