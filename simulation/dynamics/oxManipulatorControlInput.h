#ifndef OX_SIMULATION_DYNAMICS_OXMANIPULATORCONTROLINPUT_H
#define OX_SIMULATION_DYNAMICS_OXMANIPULATORCONTROLINPUT_H

#include "geometry/spatial/oxGeneralForce.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxReArray;

/// The commands one manipulator's actuators receive in one dynamic step: one
/// value per joint in joint index order (whatever the joint's actuator takes
/// as input) and a force and moment on the base, which is carried and written
/// but read by no computation.
class OxManipulatorControlInput : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;

  OxManipulatorControlInput() = default;
  OxManipulatorControlInput(OxManipulatorControlInput const& other)
      : OxXmlCompoundType(other),
        m_jointControlInputs(other.m_jointControlInputs),
        m_generalControlInput(other.m_generalControlInput) {}
  OxManipulatorControlInput& operator=(OxManipulatorControlInput const& other);
  ~OxManipulatorControlInput() override = default;

  virtual RealVector const& jointControlInputs() const { return m_jointControlInputs; }
  virtual RealVector& jointControlInputs() { return m_jointControlInputs; }
  virtual void setJointControlInputs(RealVector const& inputs) { m_jointControlInputs = inputs; }
  /// Input i = element (i, 0), the list resized to the number of rows. A row
  /// without a value gives a message, false and no change.
  virtual bool setJointControlInputs(OxReArray const& array);
  virtual OxGeneralForce const& generalControlInput() const { return m_generalControlInput; }
  virtual OxGeneralForce& generalControlInput() { return m_generalControlInput; }
  virtual void setGeneralControlInput(OxGeneralForce const& force) { m_generalControlInput = force; }

  OxXmlObject* clone() const override { return new OxManipulatorControlInput(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorControlInput(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxManipulatorControlInput.xml" with copies.
  bool selfTest() const override;
  bool xmlInit() override { return OxXmlCompoundType::xmlInit(); }
  bool read(OxXmlReader& reader) override { return OxXmlCompoundType::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  void registerComponents() override;

  bool operator==(OxManipulatorControlInput const& other) const;
  bool operator!=(OxManipulatorControlInput const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxManipulatorControlInput(); }
  static OxManipulatorControlInput nullObject() { return OxManipulatorControlInput(); }
  /// Inputs 1, 2, -3, 0 and a base force and moment that are not zero.
  static OxManipulatorControlInput testObject();

private:
  RealVector m_jointControlInputs;
  OxGeneralForce m_generalControlInput;
};

#endif
