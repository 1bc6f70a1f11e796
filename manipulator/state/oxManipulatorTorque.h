#ifndef OX_MANIPULATOR_STATE_OXMANIPULATORTORQUE_H
#define OX_MANIPULATOR_STATE_OXMANIPULATORTORQUE_H

#include "geometry/spatial/oxGeneralForce.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxReArray;

/// The joint-space drive of one manipulator: one generalised force per joint
/// in link index order and a spatial force on the base.
class OxManipulatorTorque : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > JointVector;

  OxManipulatorTorque() = default;
  OxManipulatorTorque(OxManipulatorTorque const& other)
      : OxXmlCompoundType(other),
        m_jointTorques(other.m_jointTorques),
        m_generalForce(other.m_generalForce) {}
  ~OxManipulatorTorque() override = default;
  OxManipulatorTorque& operator=(OxManipulatorTorque const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual JointVector const& jointTorques() const { return m_jointTorques; }
  virtual JointVector& jointTorques() { return m_jointTorques; }
  virtual void setJointTorques(JointVector const& tau) { m_jointTorques = tau; }
  /// Torque i = element (i, 0), the vector resized to the number of rows. A
  /// row without a value gives a message, false and no change.
  virtual bool setJointTorques(OxReArray const& array);
  virtual OxGeneralForce const& generalForce() const { return m_generalForce; }
  virtual OxGeneralForce& generalForce() { return m_generalForce; }
  virtual void setGeneralForce(OxGeneralForce const& f) { m_generalForce = f; }

  bool operator==(OxManipulatorTorque const& other) const;
  bool operator!=(OxManipulatorTorque const& other) const { return !(*this == other); }

  static OxManipulatorTorque nullObject() { return OxManipulatorTorque(); }
  static OxManipulatorTorque testObject();
  static OxXmlObject* creator() { return new OxManipulatorTorque(); }

private:
  JointVector m_jointTorques;
  OxGeneralForce m_generalForce;
};

#endif
