#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXREACHTARGETDATACAPTURETYPE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXREACHTARGETDATACAPTURETYPE_H

#include <string>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "simulationAnalysis/capture/oxEndEffectorCaptureKinds.h"
#include "xml/oxXmlBasicType.h"

/// Whether one end-effector reached the placement it is driven to. Columns:
/// 0 reached (1 or 0), 1 translation error, 2 orientation error (radians),
/// 3-9 the desired and 10-16 the actual placement in the system frame
/// (translation, then quaternion q0 first), 17-19 the last propagation's
/// joint-limit, singularity and collision flags. Reached: translation error
/// <= "translationTolerance" and, unless the end-effector is a point
/// end-effector, orientation error <= "orientationTolerance" (a NaN error
/// never reaches, a NaN orientation error never withdraws). The desired
/// placement and the working state carry over to the next capture when
/// their source has no entry. False without a propagation result (columns
/// 0-16 still filled).
class OxReachTargetDataCaptureType : public OxEndEffectorCaptureKind<OxReachTargetDataCaptureType> {
public:
  static constexpr unsigned int theLevel = endEffectorLevel;
  static constexpr unsigned int theDataSize = 20;
  static constexpr char const* theClassName = "OxReachTargetDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels();

  OxReachTargetDataCaptureType() = default;
  /// The base and the tolerances; fresh working members.
  OxReachTargetDataCaptureType(OxReachTargetDataCaptureType const& other);
  /// The base and the tolerances; the working members stay.
  OxReachTargetDataCaptureType& operator=(OxReachTargetDataCaptureType const& other);

  bool operator==(OxReachTargetDataCaptureType const& other) const;
  bool operator!=(OxReachTargetDataCaptureType const& other) const { return !(*this == other); }

  /// Length units.
  virtual double translationTolerance() const { return m_translationTolerance.value(); }
  virtual void setTranslationTolerance(double value) { m_translationTolerance.value() = value; }
  /// Radians.
  virtual double orientationTolerance() const { return m_orientationTolerance.value(); }
  virtual void setOrientationTolerance(double value) { m_orientationTolerance.value() = value; }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
  void registerComponents() override;

  /// Column 0 of a verdict: 1 when reached by the rule above, else 0.
  static double reached(double translationError, double orientationError, double translationTolerance,
                        double orientationTolerance, bool isPointEndEffector);

private:
  OxXmlBasicType<double> m_translationTolerance{0.001};
  OxXmlBasicType<double> m_orientationTolerance{0.001};
  OxCoordinateSystemTransformation m_desired;
  OxCoordinateSystemTransformation m_actual;
};

#endif
