#ifndef OX_MANIPULATOR_STATE_OXVELOCITYSTATE_H
#define OX_MANIPULATOR_STATE_OXVELOCITYSTATE_H

#include <iosfwd>

#include "geometry/spatial/oxGeneralMotion.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxReArray;

/// Rates of one manipulator: one joint rate per non-base link in link index
/// order and the spatial velocity of the base (linear part the rate of the
/// base translation, angular part the angular velocity, both in the system
/// frame). The state does not know its manipulator; callers size it.
///
/// Binary record (fixed-width little-endian, 52 + 8n bytes): linear and
/// angular parts x, y, z as doubles, the count n as an unsigned 32-bit
/// integer, then the n joint rates.
class OxVelocityState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > JointVector;

  OxVelocityState() = default;
  OxVelocityState(OxVelocityState const& other)
      : OxXmlCompoundType(other),
        m_jointVelocities(other.m_jointVelocities),
        m_generalVelocity(other.m_generalVelocity) {}
  ~OxVelocityState() override = default;
  OxVelocityState& operator=(OxVelocityState const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual JointVector const& jointVelocities() const { return m_jointVelocities; }
  virtual JointVector& jointVelocities() { return m_jointVelocities; }
  virtual void setJointVelocities(JointVector const& qd) { m_jointVelocities = qd; }
  /// Rate i = element (i, 0), the vector resized to the number of rows. A row
  /// without a value gives a message, false and no change.
  virtual bool setJointVelocities(OxReArray const& array);
  virtual OxGeneralMotion const& generalVelocity() const { return m_generalVelocity; }
  virtual OxGeneralMotion& generalVelocity() { return m_generalVelocity; }
  virtual void setGeneralVelocity(OxGeneralMotion const& v) { m_generalVelocity = v; }
  /// The base velocities by their approxEq, equal joint counts, and every
  /// joint pair within tol (a difference of exactly tol passes).
  virtual bool approxEq(OxVelocityState const& other, double tol) const;
  /// Reads one record. On a short input or a count larger than the input can
  /// hold it writes a message, returns false and leaves the state unchanged.
  virtual bool readBin(std::istream& in);
  /// Writes one record; false when the stream fails.
  virtual bool writeBin(std::ostream& out) const;
  /// (1 - s) a + s b for the joint rates and the base velocity; s is not
  /// clamped. Different joint counts give a message, false and no change.
  virtual bool linearInterpolation(OxVelocityState const& a, OxVelocityState const& b, double const& s);

  /// Exact: joint vectors and base velocities equal.
  bool operator==(OxVelocityState const& other) const;
  bool operator!=(OxVelocityState const& other) const { return !(*this == other); }

  static OxVelocityState nullObject() { return OxVelocityState(); }
  static OxVelocityState testObject();
  static OxXmlObject* creator() { return new OxVelocityState(); }

private:
  JointVector m_jointVelocities;
  OxGeneralMotion m_generalVelocity;
};

#endif
