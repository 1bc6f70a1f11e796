#ifndef OX_CONTROL_ENDEFFECTORS_OXGENERALMOTIONFILTER_H
#define OX_CONTROL_ENDEFFECTORS_OXGENERALMOTIONFILTER_H

#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;
class OxGeneralMotion;

/// Turns a frame's placement error into a bounded commanded velocity:
/// proportional on the position error of the offset point and on the
/// rotation error (the shorter rotation), each gain at most 1 / time step,
/// a common limit on |v|^2 + angularWeight^2 |w|^2, then the feed-forward.
/// Placements and results share one frame (the system, or a relative
/// link's frame).
class OxGeneralMotionFilter : public OxXmlCompoundType {
public:
  /// Below this |q0| of the error quaternion the rotation angle is exact;
  /// above it the small-angle form 2 u serves.
  static double const m_theCosThreshold;

  OxGeneralMotionFilter() = default;
  OxGeneralMotionFilter(OxGeneralMotionFilter const& other);
  OxGeneralMotionFilter& operator=(OxGeneralMotionFilter const& other);
  ~OxGeneralMotionFilter() override = default;

  bool operator==(OxGeneralMotionFilter const& other) const;
  bool operator!=(OxGeneralMotionFilter const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxVector const& offset() const { return m_offset.value(); }
  virtual void setOffset(OxVector const& offset) { m_offset.value() = offset; }
  virtual double angularWeight() const { return m_angularWeight.value(); }
  virtual void setAngularWeight(double w) { m_angularWeight.value() = w; }
  virtual double threshold() const { return m_threshold.value(); }
  virtual void setThreshold(double t) { m_threshold.value() = t; }
  virtual double linearGain() const { return m_linearGain.value(); }
  virtual void setLinearGain(double g) { m_linearGain.value() = g; }
  virtual double angularGain() const { return m_angularGain.value(); }
  virtual void setAngularGain(double g) { m_angularGain.value() = g; }
  /// The commanded motion of the current frame towards the desired one
  /// plus the feed-forward; always true.
  virtual bool calculateGeneralMotion(OxCoordinateSystemTransformation const& current,
                                      OxCoordinateSystemTransformation const& desired,
                                      OxGeneralMotion const& feedForward, double timeStep,
                                      OxGeneralMotion& result) const;
  /// The point law on the linear gain and the threshold; always true.
  virtual bool calculateVelocity(OxVector const& current, OxVector const& desired,
                                 OxVector const& feedForward, double timeStep, OxVector& result) const;

  /// g / max(g dt, 1): the gain, or 1/dt once one step would overshoot.
  static double effectiveGain(double gain, double timeStep);
  /// The rotation vector, in the current frame, of the shorter rotation with
  /// error quaternion (q0, u).
  static OxVector rotationError(double q0, OxVector const& u);

  /// (0, 0, 0), weight 1, no limit (1e300), gains 1.
  static OxGeneralMotionFilter nullObject();
  /// Offset (0, 0, 0), weight 0.4, threshold 1.5, gains 64.
  static OxGeneralMotionFilter testObject();
  static OxXmlObject* creator() { return new OxGeneralMotionFilter(); }

  /// The motion law, shared with the acceleration twin.
  static void generalMotionLaw(OxGeneralMotionFilter const& parameters,
                               OxCoordinateSystemTransformation const& current,
                               OxCoordinateSystemTransformation const& desired,
                               OxGeneralMotion const& feedForward, double timeStep, OxGeneralMotion& result);
  /// The point law, shared with the acceleration twin.
  static void pointLaw(double gain, double threshold, OxVector const& current, OxVector const& desired,
                       OxVector const& feedForward, double timeStep, OxVector& result);

private:
  OxXmlVector m_offset{OxVector(0.0, 0.0, 0.0)};
  OxXmlBasicType<double> m_angularWeight{0.4};
  OxXmlBasicType<double> m_threshold{1.0};
  OxXmlBasicType<double> m_linearGain{200.0};
  OxXmlBasicType<double> m_angularGain{200.0};
};

#endif
