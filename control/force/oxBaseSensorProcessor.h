#ifndef OX_CONTROL_FORCE_OXBASESENSORPROCESSOR_H
#define OX_CONTROL_FORCE_OXBASESENSORPROCESSOR_H

#include <string>
#include <vector>

#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBasicType.h"

class OxDesiredForce;
class OxDynamicSimulatorSystem;
class OxIndividualManipulator;
class OxStatedSystem;
class OxSystemActiveState;

/// One simulated force sensor on a link ("sensorFrame" relative to the
/// link's primary frame). A kind produces readings from a dynamic
/// simulation's active state and turns readings into the force error
/// against a desired force, in the axes of the link's primary frame.
///
/// The readings are run-time state: compared and copied, not written.
/// Readings and the ready flag change in the const operations that produce
/// and consume them, so they are mutable.
class OxBaseSensorProcessor : public OxBaseExpressionTreeElement {
public:
  typedef std::vector<double> Readings;

  OxBaseSensorProcessor() = default;
  /// The members and the readings; the event list starts empty.
  OxBaseSensorProcessor(OxBaseSensorProcessor const& other);
  /// The members and the readings; the event list stays.
  OxBaseSensorProcessor& operator=(OxBaseSensorProcessor const& other);
  ~OxBaseSensorProcessor() override;

  bool operator==(OxBaseSensorProcessor const& other) const;
  bool operator!=(OxBaseSensorProcessor const& other) const { return !(*this == other); }

  void registerComponents() override;
  bool read(OxXmlReader& reader) override { return OxXmlCompoundType::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  /// The own schema, then the schema of the holding container, if any.
  bool writeSchema(OxXmlSchema& schema) const override;
  /// A child that is not a member: without a container "Bad token" and
  /// false; otherwise a sensor processor child is read through the
  /// container's kinds and discarded, and every such child is reported as
  /// ignored.
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;

  /// Produces the readings; false when no reading can be made.
  virtual bool simulateSensorOutput(OxSystemActiveState& activeState,
                                    OxStatedSystem const& statedSystem) const = 0;
  /// The error for one desired force from the readings already produced.
  virtual bool computeForceDelta(OxStatedSystem const& statedSystem, OxDesiredForce const& desiredForce,
                                 OxGeneralForce& delta) const = 0;
  /// Produces a reading from the simulator's active state, then the error
  /// from the own readings.
  virtual bool computeForceDelta(OxDynamicSimulatorSystem& dynamics, OxStatedSystem const& statedSystem,
                                 OxDesiredForce const& desiredForce, OxGeneralForce& delta) const;
  virtual OxCoordinateSystemTransformation const& sensorFrame() const { return m_sensorFrame; }
  virtual void setSensorFrame(OxCoordinateSystemTransformation const& frame) { m_sensorFrame = frame; }
  virtual std::string const& linkName() const { return m_linkName.value(); }
  virtual void setLinkName(std::string const& name) { m_linkName.value() = name; }
  virtual unsigned int manipulatorIndex() const { return m_manipulatorIndex.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorIndex.value() = index; }
  virtual Readings const& sensorReadings() const { return m_readings; }
  virtual void setSensorReadings(Readings const& readings) { m_readings = readings; }
  virtual bool computeForceDeltaFromSensorReadings(OxStatedSystem const& statedSystem,
                                                   OxDesiredForce const& desiredForce,
                                                   Readings const& readings, OxGeneralForce& delta) const = 0;

  bool sensorReadingsReady() const { return m_sensorReadingsReady.value(); }
  void setSensorReadingsReady(bool ready) const { m_sensorReadingsReady.value() = ready; }

protected:
  /// The manipulator at manipulatorIndex(), or null when the system has
  /// no such manipulator.
  OxIndividualManipulator const* sensorManipulator(OxStatedSystem const& statedSystem) const;

  mutable Readings m_readings;
  mutable std::vector<OxShapeCollisionEvent> m_events;

private:
  OxCoordinateSystemTransformation m_sensorFrame;
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxXmlBasicType<std::string> m_linkName{std::string()};
  mutable OxXmlBasicType<bool> m_sensorReadingsReady{false};
};

#endif
