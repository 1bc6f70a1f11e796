#ifndef OX_CONTROL_FORCE_OXTOUCHSENSORPROCESSOR_H
#define OX_CONTROL_FORCE_OXTOUCHSENSORPROCESSOR_H

#include "control/force/oxBaseSensorProcessor.h"

/// A touch sensor ("touchSensorProcessor"): one reading, the size of the
/// contact force on one shape of its link (the deepest contact) times
/// "collisionForceToSensorReadingConstant". Its error is the shortfall of
/// the measured force (reading times "sensorReadingToForceConstant")
/// against the desired force's size, along the sensor frame's z axis. One
/// reading serves one error: the three-argument computeForceDelta consumes
/// it.
class OxTouchSensorProcessor : public OxBaseSensorProcessor {
public:
  OxTouchSensorProcessor() = default;
  OxTouchSensorProcessor(OxTouchSensorProcessor const& other);
  OxTouchSensorProcessor& operator=(OxTouchSensorProcessor const& other);
  ~OxTouchSensorProcessor() override;

  bool operator==(OxTouchSensorProcessor const& other) const;
  bool operator!=(OxTouchSensorProcessor const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxTouchSensorProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxTouchSensorProcessor(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// A shape that touches nothing reads 0 (no force). False, without a
  /// message, when the link or its shape is missing; false with a message
  /// for a manipulator index the system lacks.
  bool simulateSensorOutput(OxSystemActiveState& activeState,
                            OxStatedSystem const& statedSystem) const override;
  /// False while no fresh reading waits; otherwise the error from the
  /// readings, and the reading is used up.
  bool computeForceDelta(OxStatedSystem const& statedSystem, OxDesiredForce const& desiredForce,
                         OxGeneralForce& delta) const override;
  using OxBaseSensorProcessor::computeForceDelta;
  /// Sets only the force part of delta.
  bool computeForceDeltaFromSensorReadings(OxStatedSystem const& statedSystem,
                                           OxDesiredForce const& desiredForce, Readings const& readings,
                                           OxGeneralForce& delta) const override;

  virtual std::string const& sensorShapeName() const { return m_sensorShapeName.value(); }
  virtual void setSensorShapeName(std::string const& name) { m_sensorShapeName.value() = name; }
  virtual double collisionForceToSensorReadingConstant() const { return m_collisionForceToReading.value(); }
  virtual void setCollisionForceToSensorReadingConstant(double const& c) {
    m_collisionForceToReading.value() = c;
  }
  virtual double sensorReadingToForceConstant() const { return m_readingToForce.value(); }
  virtual void setSensorReadingToForceConstant(double const& c) { m_readingToForce.value() = c; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxTouchSensorProcessor(); }
  static OxTouchSensorProcessor nullObject() { return OxTouchSensorProcessor(); }
  /// Link "link-6", manipulator 0, shape "sensor".
  static OxTouchSensorProcessor testObject();

private:
  OxXmlBasicType<double> m_collisionForceToReading{1.0};
  OxXmlBasicType<double> m_readingToForce{1.0};
  OxXmlBasicType<std::string> m_sensorShapeName{std::string()};
};

#endif
