#ifndef OX_MANIPULATOR_STATE_OXACCELERATIONSTATE_H
#define OX_MANIPULATOR_STATE_OXACCELERATIONSTATE_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxReArray;
class OxVelocityState;

/// Accelerations of one manipulator: one joint acceleration per non-base link
/// in link index order and the spatial acceleration of the base.
class OxAccelerationState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > JointVector;

  OxAccelerationState() = default;
  OxAccelerationState(OxAccelerationState const& other)
      : OxXmlCompoundType(other),
        m_jointAccelerations(other.m_jointAccelerations),
        m_generalAcceleration(other.m_generalAcceleration) {}
  ~OxAccelerationState() override = default;
  OxAccelerationState& operator=(OxAccelerationState const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual JointVector const& jointAccelerations() const { return m_jointAccelerations; }
  virtual JointVector& jointAccelerations() { return m_jointAccelerations; }
  virtual void setJointAccelerations(JointVector const& qdd) { m_jointAccelerations = qdd; }
  /// Acceleration i = element (i, 0), the vector resized to the number of
  /// rows. A row without a value gives a message, false and no change.
  virtual bool setJointAccelerations(OxReArray const& array);
  virtual OxGeneralMotion const& generalAcceleration() const { return m_generalAcceleration; }
  virtual OxGeneralMotion& generalAcceleration() { return m_generalAcceleration; }
  virtual void setGeneralAcceleration(OxGeneralMotion const& a) { m_generalAcceleration = a; }
  /// New entries 0.0, surplus entries dropped.
  virtual void resize(unsigned int n);
  /// The base accelerations by their approxEq, equal joint counts, and every
  /// joint pair within tol (a difference of exactly tol passes).
  virtual bool approxEq(OxAccelerationState const& other, double tol) const;

  /// As many zero joint accelerations as the velocity state has rates, and a
  /// zero base acceleration.
  static OxAccelerationState zeroCompatibleState(OxVelocityState const& velocity);

  bool operator==(OxAccelerationState const& other) const;
  bool operator!=(OxAccelerationState const& other) const { return !(*this == other); }

  static OxAccelerationState nullObject() { return OxAccelerationState(); }
  static OxAccelerationState testObject();
  static OxXmlObject* creator() { return new OxAccelerationState(); }

private:
  JointVector m_jointAccelerations;
  OxGeneralMotion m_generalAcceleration;
};

#endif
