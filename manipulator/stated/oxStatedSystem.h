#ifndef OX_MANIPULATOR_STATED_OXSTATEDSYSTEM_H
#define OX_MANIPULATOR_STATED_OXSTATEDSYSTEM_H

#include <atomic>
#include <string>
#include <vector>

#include "geometry/convex/oxGjk.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "manipulator/stated/oxSystemProcessingParameters.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlVectorType.h"

class OxCoordinateSystemTransformation;
class OxDataMap;
class OxLineSegment;
class OxSystemPointEvent;
class OxIndividualManipulator;
class OxManipulatorLink;
class OxOrientation;
class OxShape;
class OxSystemCollisionExclusionMap;
class OxSystemEnvironment;

/// A manipulator system paired with its state and processing parameters:
/// the value that the control, dynamics, simulation and viewer layers pass
/// around (element "statedSystem", members "system", "state",
/// "processingParameters").
///
/// Copies share the manipulator system and the deformation-state vector
/// until one of them changes it: each shared object carries a count of the
/// OTHER holders (0 = sole owner); every operation that changes the system
/// first calls aboutToModifySystem, which gives this holder a deep copy of
/// its own when the count is above 0. The counts are atomic, so holders of
/// one system may be copied and destroyed on different threads; the shared
/// system itself (whose links keep mutable caches) is only read by one
/// thread at a time, so a stated system handed to another thread is first
/// detach()ed, which gives it a system, manipulator list and deformation
/// states of its own.
///
/// The state is not shared, not checked by its setters, and made to fit the
/// system on reading (missing joint positions 1e-9, missing velocities 0,
/// surplus values cut off). Caches (own active state, proximity state, GJK
/// engine, backups and result vectors) belong to one object: copies start
/// them empty and assignment keeps its own.
class OxStatedSystem : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxDeformationState> DeformationStates;
  typedef OxXmlMapType<OxXmlBasicType<std::string>, OxDataMap> SurfaceMap;
  typedef std::atomic<int> ShareCount;

  OxStatedSystem();
  OxStatedSystem(OxStatedSystem const& other);
  OxStatedSystem& operator=(OxStatedSystem const& other);
  ~OxStatedSystem() override;

  /// System, state, parameters, deformation states, shape keys,
  /// transparency and the two display flags; not the sharing, the caches
  /// or isSystemModified.
  bool operator==(OxStatedSystem const& other) const;
  bool operator!=(OxStatedSystem const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// Un-shares, reads, repairs the state's dimensions against the system
  /// (with a message per kind of mismatch), initialises the deformation
  /// states and the GJK limit; the result is the XML read's.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Appends the other's manipulators and states; true when both merges do.
  virtual bool mergeWith(OxStatedSystem const& other);
  /// The held system, or the static empty one.
  virtual OxManipulatorSystem const& system() const;
  virtual void setSystem(OxManipulatorSystem const& system);
  /// Takes ownership of `system` (not null) in place of the held one.
  virtual void setAndDeleteSystemPointer(OxManipulatorSystem* system);
  virtual void setFromSystem(OxManipulatorSystem const& system);
  virtual void setFromManipulator(OxIndividualManipulator const& manipulator);
  /// The only manipulator of a system reset to one default manipulator, to
  /// be filled in place; finalizeOneManipulator ends the sequence.
  virtual OxIndividualManipulator& clearAndInitializeForOneManipulator();
  virtual void finalizeOneManipulator();
  virtual void addManipulator(OxIndividualManipulator const& manipulator, OxPositionState const& position,
                              OxVelocityState const& velocity);
  /// False (nothing changed, nothing un-shared) for an index at or beyond
  /// the number of position states; false for one beyond the manipulators.
  virtual bool exchangeManipulator(unsigned int index, OxIndividualManipulator const& manipulator,
                                   OxPositionState const& position, OxVelocityState const& velocity);
  /// The index of the new manipulator.
  virtual unsigned int addShapeAsManipulator(OxShape const& shape, OxCoordinateSystemTransformation const& placement,
                                             std::string const& label);
  /// The former index of the manipulator, -1 when no manipulator carries
  /// the label (the system is un-shared either way).
  virtual int deleteManipulator(std::string const& label);
  virtual OxSystemEnvironment const& environment() const;
  virtual void setEnvironment(OxSystemEnvironment const& environment);
  virtual OxManipulatorSystemState const& state() const { return m_state; }
  /// Unchecked.
  virtual void setState(OxManipulatorSystemState const& state) { m_state = state; }
  virtual void setIndividualPositionState(unsigned int index, OxPositionState const& position);
  virtual void setIndividualCoordinateSystemTransformation(unsigned int index,
                                                           OxCoordinateSystemTransformation const& placement);
  virtual void setIndividualVelocityState(unsigned int index, OxVelocityState const& velocity);
  /// Turns both parts of the base velocity of manipulator `index`.
  virtual void rotateIndividualBaseVelocity(unsigned int index, OxOrientation const& rotation);
  virtual void zeroIndividualVelocityState(unsigned int index);
  virtual void setPositionStates(OxXmlVectorType<OxPositionState> const& states);
  virtual void setVelocityStates(OxXmlVectorType<OxVelocityState> const& states);
  virtual OxSystemProcessingParameters const& processingParameters() const { return m_processingParameters; }
  /// Also sets the GJK engine's iteration limit.
  virtual void setProcessingParameters(OxSystemProcessingParameters const& parameters);
  /// A default state sized to the system: every joint at 1e-9.
  virtual void addCompatibleState();
  /// Every joint at the middle of its limits, identity bases, zero
  /// velocities, time 0.
  virtual void setToMidpointState();
  virtual void rightSizeState(OxManipulatorSystemState& state) const;
  virtual OxSphere absoluteBoundingSphere() const;
  virtual bool setSurfacesByKey(OxShapeStateCacheKey const& key, SurfaceMap const& surfaces);
  /// The held vector or the static empty one.
  virtual DeformationStates const& deformationStates() const;
  /// Does not un-share: a caller that changes the vector through it calls
  /// aboutToModifyDeformationState first. Without a vector held it makes an
  /// empty one of its own, so the static empty vector is never handed out
  /// for writing.
  virtual DeformationStates& deformationStates();
  virtual void setDeformationStates(DeformationStates const& states);
  virtual std::vector<OxShapeStateCacheKey> const& modifiedShapeKeyVec() const { return m_modifiedShapeKeyVec; }
  virtual std::vector<OxShapeStateCacheKey>& modifiedShapeKeyVec() { return m_modifiedShapeKeyVec; }
  virtual void setModifiedShapeKeyVec(std::vector<OxShapeStateCacheKey> const& keys) { m_modifiedShapeKeyVec = keys; }
  /// Appends the key unless it is the null key or present already.
  virtual void addModifiedShapeKeyVec(OxShapeStateCacheKey const& key);
  virtual bool isTransparentDisplay() const { return m_isTransparentDisplay; }
  virtual void setIsTransparentDisplay(bool transparent) const { m_isTransparentDisplay = transparent; }
  /// Scales manipulator `index` and the joint values that scale with it
  /// (prismatic, screw and four-bar joints); false for a bad index.
  virtual bool scaleManipulatorBy(unsigned int index, double factor);
  virtual bool findAndConvertToReferences();
  virtual unsigned int jointDof(unsigned int const& index) const;
  virtual bool setJointLimit(unsigned int index, std::string const& linkLabel, bool lower, double value);
  virtual bool replaceLinkProperties(unsigned int index, std::string const& linkLabel, OxManipulatorLink const& link,
                                     bool withShapes);
  virtual bool isSystemModified() const { return m_isSystemModified; }
  virtual void resetIsSystemModified() const { m_isSystemModified = false; }
  virtual void truncateValues(double const& tolerance);
  /// Entry "0" of the keyed shape's surfaces gets the alpha value; nothing
  /// happens when no shape carries the key.
  virtual void changeAmbientAlpha(OxShapeStateCacheKey const& key, double const& alpha);
  virtual void changeDiffuseAlpha(OxShapeStateCacheKey const& key, double const& alpha);
  virtual void changeSpecularAlpha(OxShapeStateCacheKey const& key, double const& alpha);
  virtual void changeEmissionAlpha(OxShapeStateCacheKey const& key, double const& alpha);
  virtual std::vector<OxShapeStateCacheKey> const& selectedShapeKeyVector() const { return m_selectedShapeKeyVector; }
  virtual void setSelectedShapeKeyVector(std::vector<OxShapeStateCacheKey> const& keys) {
    m_selectedShapeKeyVector = keys;
  }
  virtual double transparencyAlpha() const { return m_transparencyAlpha; }
  virtual void setTransparencyAlpha(double alpha) { m_transparencyAlpha = alpha; }
  virtual bool isSelectionDataChanged() const { return m_isSelectionDataChanged; }
  virtual void setIsSelectionDataChanged(bool changed) const { m_isSelectionDataChanged = changed; }
  virtual void setCollisionExclusionMap(OxSystemCollisionExclusionMap const& map);
  /// As many position and velocity states as manipulators; false (with a
  /// message) when it had to correct.
  virtual bool validateTopLevelDimensions();
  /// Every manipulator's joint positions and velocities counted to its
  /// jointDof(); false (with a message per mismatch) when it had to correct.
  virtual bool validateLowLevelDimensions();
  /// Makes this holder the sole owner of its system (a new empty one when
  /// none is held) and sets isSystemModified.
  virtual void aboutToModifySystem();
  /// Makes this holder the sole owner of its deformation states; a copy it
  /// takes keeps every working shape of the shared ones.
  virtual void aboutToModifyDeformationState();
  virtual void reregisterSystem();
  virtual void reregisterDeformationState();
  virtual OxManipulatorSystem* newManipulatorSystem() const;
  virtual DeformationStates* newDeformationStateVector() const;
  /// One deformation state per manipulator, initialised from it.
  virtual void initializeDeformationStates();

  /// The deformed shape of the key when its deformation state has one,
  /// else the system's shape; null when neither exists.
  OxShape const* shapeByKey(OxShapeStateCacheKey const& key) const;

  /// Makes this object share nothing with any other object: a system of
  /// its own with a manipulator list of its own, and deformation states of
  /// its own initialised from that system, which keep the deformation
  /// reached so far (their working shapes). Call it on the handing thread
  /// before a stated system (or a copy) goes to another thread. The
  /// contents and isSystemModified stay as they were.
  void detach();
  /// Number of other holders of the system and of the deformation-state
  /// vector; 0 also when none is held.
  int systemShareCount() const;
  int deformationShareCount() const;

  // Propagation and collision handling (in a file of their own). The
  // collision mode: 0 none, 1 every manipulator back to its start when any
  // collides, 2 only the colliding ones back; any other value handles none.
  // The tolerance is a threshold on the links' collision-avoidance metric,
  // the fidelity the BVH level of the shapes tested. The operations are
  // const but use the backup, scratch, own and report active states of this
  // object: one thread at a time.

  typedef OxXmlVectorType<OxPropagationResultData> PropagationResults;

  /// Mode 0 into the default results, with `activeState` or the own one.
  virtual void propagateTo(double t, OxManipulatorSystemState& out, OxSystemActiveState* activeState) const;
  virtual void propagateTo(double t, OxManipulatorSystemState& out, PropagationResults& results,
                           OxSystemActiveState& activeState) const;
  /// `out` takes this state advanced to time t; `results` one entry per
  /// manipulator propagated. After modes 1 and 2 no manipulator reported as
  /// colliding keeps its propagated position in `out`, and `activeState`
  /// describes `out`.
  virtual void propagateTo(double t, OxManipulatorSystemState& out, PropagationResults& results,
                           OxSystemActiveState& activeState, unsigned int mode, double const& tolerance,
                           unsigned int const& fidelity) const;
  /// The same on this object's own state.
  virtual void propagateSelfTo(double t, OxSystemActiveState* activeState);
  virtual void propagateSelfTo(double t, PropagationResults& results, OxSystemActiveState* activeState);
  virtual void propagateSelfTo(double t, PropagationResults& results, OxSystemActiveState* activeState,
                               unsigned int mode, double const& tolerance, unsigned int const& fidelity);
  /// Manipulator i's propagateState; nothing for a bad index.
  virtual void propagateSingleStateBy(unsigned int i, OxVelocityState const& v, double dt, OxPositionState& p,
                                      OxPropagationResultData& r) const;
  virtual void propagateSingleStateBy(unsigned int i, OxVelocityState const& v, double dt, OxPositionState& p) const;
  /// Every manipulator's collision test over the broad-phase candidates;
  /// `results` grows to the number of manipulators (never shrinks), every
  /// entry's flag is cleared and the colliding ones set. True when any
  /// collides.
  virtual bool checkForCollisions(OxSystemActiveState& activeState, double const& tolerance,
                                  unsigned int const& fidelity, PropagationResults& results) const;
  /// checkForCollisions of this state in the report active state (made on
  /// first use), tolerance 1.
  virtual bool generateCollisionReport(PropagationResults& results, unsigned int const& fidelity) const;
  /// The cutoff for a bad index; else manipulator a's distanceTo b.
  virtual double distanceBetweenManipulators(unsigned int a, unsigned int b, double d, double cutoff,
                                             OxSystemActiveState* activeState, unsigned int fidelity) const;
  virtual double distanceAndWitnessPointsBetweenManipulators(unsigned int a, unsigned int b, double d,
                                                             double cutoff, OxVector& pointA, OxVector& pointB,
                                                             OxSystemActiveState* activeState,
                                                             unsigned int fidelity) const;
  /// The nearest hit of the segment (system frame) over all manipulators;
  /// no hit without an active state.
  virtual void intersectLineSegment(OxLineSegment const& segment, OxSystemPointEvent& event,
                                    OxSystemActiveState* activeState, unsigned int fidelity) const;
  /// The active state used where a caller passes none.
  OxSystemActiveState& ownActiveState() const { return m_ownActiveState; }

  // Sample stated systems (in a file of their own). Every twelve-joint arm
  // takes the reference configuration 0.503881, -0.46942, -1.77795,
  // 0.994958, 0.425054, 2.13634, -0.011515, 0.0592323, 0.579904, 0.826406,
  // -0.334235, 0.299118 with zero joint rates; bases have identity rotation
  // and zero velocity; the time is 0.

  /// OxManipulatorSystem::testObject(), manipulator i at (1 - 2i, 0, 0).
  static OxStatedSystem testObject();
  /// The systems of the same names, every base at the identity.
  static OxStatedSystem testObjectNoPaths();
  static OxStatedSystem testObjectOneManipulator();
  static OxStatedSystem testObjectNoRails();
  /// The deformation arm at (-1.25, 1, 0) and the deformable sphere.
  static OxStatedSystem testSphereWithArm();
  /// OxManipulatorSystem::testObject7(): the arm at (1.5, 1.5, 0), the
  /// bounding box at (0, -10, 0), the sphere at the identity.
  static OxStatedSystem testObject7();
  /// The systems of the same numbers with a compatible state.
  static OxStatedSystem testObject2();
  static OxStatedSystem testObject3();
  static OxStatedSystem testObject4();
  static OxStatedSystem testObject5();
  static OxStatedSystem testObject6();
  /// The builder's sphere body and ground plane, compatible state.
  static OxStatedSystem testObject8();
  /// Two of the builder's sphere bodies, the second base 1 further along x
  /// than the compatible state puts it.
  static OxStatedSystem testObject9();
  /// The builder's shape-union sample and ground plane, compatible state.
  static OxStatedSystem testObject10();
  /// OxManipulatorSystem::testObject9() with a compatible state.
  static OxStatedSystem testObject11();
  /// The builder's quadrilateral-joint samples, joint at 0.1 and at 0.
  static OxStatedSystem testObjectQuadrilateralLink();
  static OxStatedSystem testObjectQuadrilateralLink2();
  /// Seven boxes (five "half-space-plane", two "fragileBoundingBox") and the
  /// free-base twelve-joint arm, without environment (no gravity).
  static OxStatedSystem testObjectCollisionReasoning();

  // Demo table scenes (in a file of their own): free bodies of mass 2 over
  // the fixed table "ground-plane" at G = (-0.15, -0.15, z0), up-gravity
  // (0, 9.8, 0), no joints, zero velocities. The system's one link
  // interaction is a link collision force: mass-spring contacts with static,
  // viscous and kinetic friction from the sample friction table.

  /// The barbell over the table at z0 = 0.5, raised by `height`; the second
  /// argument has no effect.
  static OxStatedSystem tableWithBarbell(double const& height, double ignoredValue);
  /// Two spheres ("metal1" with spring exponent 2, "metal2") over a lozenge
  /// table at z0 = 1.25, raised by `height`.
  static OxStatedSystem tableWithTwoSpheres(double const& height);
  /// The sphere, capsule and small barbell that the flags select, in that
  /// order, over the table at z0 = 1.25, raised by `height`.
  static OxStatedSystem tableWithObjects(double const& height, bool withBarbell, bool withSphere,
                                         bool withCapsule);

  static OxToken const& classToken();
  static OxStatedSystem nullObject() { return OxStatedSystem(); }
  static OxXmlObject* creator() { return new OxStatedSystem(); }

  static OxManipulatorSystem const m_theNullSystem;
  static DeformationStates const m_theNullDeformationStateVector;

private:
  void releaseSystem();
  void releaseDeformationStates();
  void shareFrom(OxStatedSystem const& other);
  /// Holds a deep copy of the shared system (or a new empty one) with a
  /// count of its own; true when it took a new object.
  bool takeOwnSystem();
  bool takeOwnDeformationStates();
  /// Refreshes the collision-report active state after the manipulators
  /// changed.
  void refreshCollisionReportState();
  void copyValuesFrom(OxStatedSystem const& other);
  void changeAlpha(OxShapeStateCacheKey const& key, double const& alpha, char const* dataKey,
                   char const* firstMessage);

  OxManipulatorSystem* m_system = nullptr;
  ShareCount* m_systemShareCount = nullptr;
  ShareCount* m_deformationShareCount = nullptr;
  OxManipulatorSystemState m_state;
  OxSystemProcessingParameters m_processingParameters;
  OxGJK m_gjkEngine;
  OxSystemShapeProximityState m_proximityState;
  mutable OxXmlVectorType<OxPositionState> m_positionBackup;
  mutable OxSystemActiveState m_ownActiveState;
  mutable OxSystemActiveState* m_collisionReportState = nullptr;
  mutable OxXmlVectorType<OxPropagationResultData> m_collisionScratchResults;
  mutable OxXmlVectorType<OxPropagationResultData> m_defaultPropagationResults;
  DeformationStates* m_deformationStates = nullptr;
  std::vector<OxShapeStateCacheKey> m_modifiedShapeKeyVec;
  mutable bool m_isSystemModified = false;
  std::vector<OxShapeStateCacheKey> m_selectedShapeKeyVector;
  double m_transparencyAlpha = 0.0;
  mutable bool m_isSelectionDataChanged = false;
  mutable bool m_isTransparentDisplay = false;
};

extern template class OxXmlVectorType<OxDeformationState>;

#endif
