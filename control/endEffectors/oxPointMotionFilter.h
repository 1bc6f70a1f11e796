#ifndef OX_CONTROL_ENDEFFECTORS_OXPOINTMOTIONFILTER_H
#define OX_CONTROL_ENDEFFECTORS_OXPOINTMOTIONFILTER_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxPlanarVector;
class OxVector;

/// Turns a point's position error into a commanded velocity: k (desired -
/// actual) with k = linearGain / max(linearGain dt, 1), cut to length
/// threshold, plus the feed-forward (which is never cut).
class OxPointMotionFilter : public OxXmlCompoundType {
public:
  OxPointMotionFilter() = default;
  OxPointMotionFilter(OxPointMotionFilter const& other);
  OxPointMotionFilter& operator=(OxPointMotionFilter const& other);
  ~OxPointMotionFilter() override = default;

  bool operator==(OxPointMotionFilter const& other) const;
  bool operator!=(OxPointMotionFilter const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double threshold() const { return m_threshold.value(); }
  virtual void setThreshold(double t) { m_threshold.value() = t; }
  virtual double linearGain() const { return m_linearGain.value(); }
  virtual void setLinearGain(double g) { m_linearGain.value() = g; }
  /// Always true.
  virtual bool calculate3DVelocity(OxVector const& actual, OxVector const& desired,
                                   OxVector const& feedForward, double timeStep, OxVector& result) const;
  /// The same on planar vectors; always true.
  virtual bool calculate2DVelocity(OxPlanarVector const& actual, OxPlanarVector const& desired,
                                   OxPlanarVector const& feedForward, double timeStep,
                                   OxPlanarVector& result) const;

  /// Threshold 1e300 (no limit), gain 1.
  static OxPointMotionFilter nullObject();
  /// Threshold 1.5, gain 64.
  static OxPointMotionFilter testObject();
  static OxXmlObject* creator() { return new OxPointMotionFilter(); }

private:
  OxXmlBasicType<double> m_threshold{1.0};
  OxXmlBasicType<double> m_linearGain{200.0};
};

#endif
