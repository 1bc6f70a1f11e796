#ifndef OX_MANIPULATOR_OXSYSTEMACTIVECOLLISIONSTATE_H
#define OX_MANIPULATOR_OXSYSTEMACTIVECOLLISIONSTATE_H

#include <vector>

#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "xml/oxXmlCompoundType.h"

class OxManipulatorSystem;

/// The collisions found for the current state of a manipulator system, per
/// manipulator, link slot and shape: slot 0 is the base link (link index
/// -2), slot j + 1 link j. It lives in the system active state, which
/// empties it whenever a position changes; the link-collision interaction
/// sizes it to the system and fills it. Nothing of it is written as XML.
///
/// The lists are sized once per system and cleared, not freed, between
/// states: each reserves one event per other link of the system.
class OxSystemActiveCollisionState : public OxXmlCompoundType {
public:
  typedef std::vector<OxShapeCollisionEvent> EventVector;
  /// By manipulator, link slot and shape.
  typedef std::vector<std::vector<std::vector<EventVector> > > StateArray;

  OxSystemActiveCollisionState() = default;
  OxSystemActiveCollisionState(OxSystemActiveCollisionState const& other);
  OxSystemActiveCollisionState& operator=(OxSystemActiveCollisionState const& other);
  ~OxSystemActiveCollisionState() override;

  bool operator==(OxSystemActiveCollisionState const& other) const;
  bool operator!=(OxSystemActiveCollisionState const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual StateArray const& activeCollisionStateArray() const { return m_array; }
  /// The flags are left as they are.
  virtual void setActiveCollisionStateArray(StateArray const& array) { m_array = array; }
  /// Appends the event to the list of (manipulator, link, shape), link -2
  /// the base, and makes the state valid. False, nothing stored and the
  /// valid flag untouched, for any index out of range.
  virtual bool insertCollision(unsigned int const& manipulator, unsigned int const& link,
                               unsigned int const& shape, OxShapeCollisionEvent const& event);
  /// The events of one shape; the shared empty list for an index out of
  /// range.
  virtual EventVector const& collisions(unsigned int const& manipulator, unsigned int const& link,
                                        unsigned int const& shape) const;
  virtual EventVector const& collisions(OxShapeStateCacheKey const& key) const;
  /// Empties every list and clears every flag and the valid flag; the sizes
  /// and the initialised flag stay.
  virtual void invalidateAll();
  /// Ignored for an index out of range.
  virtual void setCollisionDetected(unsigned int const& manipulator);
  /// False when not initialised; false with a message for an index out of
  /// range.
  virtual bool collisionDetected(unsigned int manipulator) const;
  virtual bool shapeCollisionDetected(OxShapeStateCacheKey const& key) const;
  virtual bool isInitialized() const { return m_initialized; }
  virtual void setIsInitialized(bool const& initialized) { m_initialized = initialized; }
  virtual bool isValid() const { return m_valid; }
  virtual void setIsValid(bool valid) { m_valid = valid; }
  /// Sizes the lists and flags to the system's manipulators, links and
  /// shapes, empties them and sets initialised (valid is not changed).
  virtual void resizeToSystem(OxManipulatorSystem const& system);

  static OxToken const& classToken();
  static OxSystemActiveCollisionState nullObject() { return OxSystemActiveCollisionState(); }
  /// Sized to the sample system.
  static OxSystemActiveCollisionState testObject();
  static OxXmlObject* creator() { return new OxSystemActiveCollisionState(); }

  static EventVector const m_theNullCollisionDataVector;

private:
  /// The list of (manipulator, link, shape), or null when an index is out
  /// of range.
  EventVector const* find(unsigned int manipulator, unsigned int link, unsigned int shape) const;

  StateArray m_array;
  std::vector<bool> m_collisionDetected;
  bool m_initialized = false;
  bool m_valid = false;
};

#endif
