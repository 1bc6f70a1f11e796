#ifndef OX_MANIPULATOR_STATE_OXMANIPSYSSTATE_H
#define OX_MANIPULATOR_STATE_OXMANIPSYSSTATE_H

#include <iosfwd>

#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// The dynamic state of a whole system at one time: one position and one
/// velocity state per manipulator (index = manipulator index) and the time.
/// The class never looks at a system; it keeps only the agreement of its two
/// vectors (as many velocity as position states, as many joint rates as joint
/// values), which reading from XML restores.
///
/// Binary form (fixed-width little-endian, nothing before or after): time as
/// a double, the count n of position states as an unsigned 32-bit integer, n
/// position records, the count m of velocity states, m velocity records (see
/// OxPositionState and OxVelocityState); 16 + sum(60 + 8k) + sum(52 + 8k)
/// bytes in all.
class OxManipulatorSystemState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxPositionState> PositionStates;
  typedef OxXmlVectorType<OxVelocityState> VelocityStates;

  OxManipulatorSystemState() : m_time(0.0) {}
  OxManipulatorSystemState(OxManipulatorSystemState const& other)
      : OxXmlCompoundType(other),
        m_positionStates(other.m_positionStates),
        m_velocityStates(other.m_velocityStates),
        m_time(other.m_time) {}
  ~OxManipulatorSystemState() override = default;
  OxManipulatorSystemState& operator=(OxManipulatorSystemState const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The compound read, then both dimension corrections (their results are
  /// not used); the result is the compound read's.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Appends copies of the other's position, then velocity states; the time
  /// stays. Returns true.
  virtual bool mergeWith(OxManipulatorSystemState const& other);
  virtual PositionStates const& positionStates() const { return m_positionStates; }
  virtual PositionStates& positionStates() { return m_positionStates; }
  virtual void setPositionStates(PositionStates const& states) { m_positionStates = states; }
  virtual VelocityStates const& velocityStates() const { return m_velocityStates; }
  virtual VelocityStates& velocityStates() { return m_velocityStates; }
  virtual void setVelocityStates(VelocityStates const& states) { m_velocityStates = states; }
  /// Zero base velocities and joint rates, every count kept.
  virtual void zeroVelocityStates();
  virtual double time() const { return m_time.value(); }
  virtual void setTime(double t) { m_time.value() = t; }
  /// Times, counts, transformations, base velocities and every joint pair
  /// within tol.
  virtual bool approxEq(OxManipulatorSystemState const& other, double tol) const;
  /// Reads the binary form. On a short input or a count larger than the rest
  /// of the input can hold it writes a message, returns false and leaves the
  /// state unchanged. No dimension correction is made.
  virtual bool readBin(std::istream& in);
  /// Writes the binary form; false when the stream fails.
  virtual bool writeBin(std::ostream& out) const;
  /// The blend of a and b at s = (t - t_a) / (t_b - t_a), time t. False when
  /// the times are equal (blend at s = 0) or the factor blend fails.
  virtual bool linearInterpolation(OxManipulatorSystemState const& a, OxManipulatorSystemState const& b,
                                   double const& t);
  /// (1 - s) a + s b state by state and for the time; s is not clamped. When
  /// a and b are not compatible (checkCompatibleState) it writes a message,
  /// returns false and leaves this a copy of a.
  virtual bool linearFactorInterpolation(OxManipulatorSystemState const& a, OxManipulatorSystemState const& b,
                                         double const& s);
  /// Same numbers of position and of velocity states, and the same joint
  /// counts index by index; values and times are not compared.
  virtual bool checkCompatibleState(OxManipulatorSystemState const& other) const;
  /// Makes as many velocity as position states (kept, then default ones);
  /// false with a message when it had to.
  virtual bool validateTopLevelDimensions();
  /// Makes each velocity state hold as many rates as its position state has
  /// values (old rates kept, then zeros; surplus velocity states dropped);
  /// false with a message per mismatch when it had to.
  virtual bool validateLowLevelDimensions();

  /// Exact: both vectors and the time.
  bool operator==(OxManipulatorSystemState const& other) const;
  bool operator!=(OxManipulatorSystemState const& other) const { return !(*this == other); }

  static OxManipulatorSystemState nullObject() { return OxManipulatorSystemState(); }
  static OxManipulatorSystemState testObject();
  static OxXmlObject* creator() { return new OxManipulatorSystemState(); }

private:
  PositionStates m_positionStates;
  VelocityStates m_velocityStates;
  OxXmlBasicType<double> m_time;
};

extern template class OxXmlVectorType<OxPositionState>;
extern template class OxXmlVectorType<OxVelocityState>;

#endif
