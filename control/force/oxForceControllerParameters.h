#ifndef OX_CONTROL_FORCE_OXFORCECONTROLLERPARAMETERS_H
#define OX_CONTROL_FORCE_OXFORCECONTROLLERPARAMETERS_H

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// The proportional-integral controller of one desired force: the control
/// force u = kp e + ki (integral of e dt) is turned into a twist by the 6 x 6
/// gain matrix D (rows and columns: force x, y, z, then moment x, y, z).
/// The integral and the time of the last call are run-time state: compared
/// and copied, not written. No element token of its own.
class OxForceControllerParameters : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > Matrix;

  /// kp 0.125, ki 0.1, D = 0.5 I, zero integral, last time 0.
  OxForceControllerParameters();
  OxForceControllerParameters(OxForceControllerParameters const& other);
  OxForceControllerParameters& operator=(OxForceControllerParameters const& other);
  ~OxForceControllerParameters() override = default;

  bool operator==(OxForceControllerParameters const& other) const;
  bool operator!=(OxForceControllerParameters const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxForceControllerParameters(*this); }
  bool selfTest() const override;
  bool read(OxXmlReader& reader) override { return OxXmlCompoundType::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxForceControllerParameters(); }
  void registerComponents() override;

  virtual OxXmlBasicType<double> const& kp() const { return m_kp; }
  virtual void setKp(OxXmlBasicType<double> const& kp) { m_kp = kp; }
  virtual OxXmlBasicType<double> const& ki() const { return m_ki; }
  virtual void setKi(OxXmlBasicType<double> const& ki) { m_ki = ki; }
  virtual Matrix const& D() const { return m_D; }
  virtual void setD(Matrix const& D) { m_D = D; }
  /// Zeroes the integral; the last time stays, so the next call still
  /// integrates over the interval since the previous one.
  virtual void reset() const { m_integral.setToZero(); }
  /// One step of the law for the error at `time` (s): the integral grows by
  /// error * (time - last time) unless the last time is 0 (so the first call
  /// integrates nothing), then velocity = D (kp error + ki integral), linear
  /// from rows 0-2, angular from rows 3-5, in the axes of the error. Rows or
  /// columns that D lacks count as zero. Always true.
  virtual bool calculateVelocity(OxGeneralForce const& error, double const& time,
                                 OxGeneralMotion& velocity) const;

  OxGeneralForce const& integral() const { return m_integral; }
  double lastTime() const { return m_lastTime; }

  static OxForceControllerParameters nullObject() { return OxForceControllerParameters(); }
  /// Gains 0.25 and 0.05 with the default D.
  static OxForceControllerParameters testObject();
  static OxXmlObject* creator() { return new OxForceControllerParameters(); }

private:
  OxXmlBasicType<double> m_kp{0.125};
  OxXmlBasicType<double> m_ki{0.1};
  Matrix m_D;
  mutable OxGeneralForce m_integral;
  mutable double m_lastTime = 0.0;
};

#endif
