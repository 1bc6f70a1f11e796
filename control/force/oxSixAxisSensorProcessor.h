#ifndef OX_CONTROL_FORCE_OXSIXAXISSENSORPROCESSOR_H
#define OX_CONTROL_FORCE_OXSIXAXISSENSORPROCESSOR_H

#include "control/force/oxBaseSensorProcessor.h"

/// A six-axis force-torque sensor ("sixAxisSensorProcessor") at the joint of
/// its link: six readings, the negated wrench that the joint transmits in
/// the link's DH frame (force x, y, z, then moment x, y, z). Its error is
/// measured minus desired, component by component (the opposite sign of the
/// touch sensor). Like the touch sensor, one reading serves one error
/// through the three-argument computeForceDelta. The sensor frame is not
/// used.
class OxSixAxisSensorProcessor : public OxBaseSensorProcessor {
public:
  OxSixAxisSensorProcessor() = default;
  OxSixAxisSensorProcessor(OxSixAxisSensorProcessor const& other) = default;
  OxSixAxisSensorProcessor& operator=(OxSixAxisSensorProcessor const& other) = default;
  ~OxSixAxisSensorProcessor() override;

  bool operator==(OxSixAxisSensorProcessor const& other) const {
    return OxBaseSensorProcessor::operator==(other);
  }
  bool operator!=(OxSixAxisSensorProcessor const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxSixAxisSensorProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxSixAxisSensorProcessor(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  /// False with a message for a manipulator index or link name the system
  /// lacks, or an active state without that manipulator's entries.
  bool simulateSensorOutput(OxSystemActiveState& activeState,
                            OxStatedSystem const& statedSystem) const override;
  /// False while no fresh reading waits; otherwise the error from the own
  /// readings, and the reading is used up.
  bool computeForceDelta(OxStatedSystem const& statedSystem, OxDesiredForce const& desiredForce,
                         OxGeneralForce& delta) const override;
  using OxBaseSensorProcessor::computeForceDelta;
  /// False with a message unless there are exactly six readings.
  bool computeForceDeltaFromSensorReadings(OxStatedSystem const& statedSystem,
                                           OxDesiredForce const& desiredForce, Readings const& readings,
                                           OxGeneralForce& delta) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSixAxisSensorProcessor(); }
  static OxSixAxisSensorProcessor nullObject() { return OxSixAxisSensorProcessor(); }
  /// Link "link-6", manipulator 0.
  static OxSixAxisSensorProcessor testObject();
};

#endif
