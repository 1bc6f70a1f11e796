#ifndef OX_VISUALIZATION_OXPOVPARAMETERS_H
#define OX_VISUALIZATION_OXPOVPARAMETERS_H

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The camera of a stored scene, in the system frame: eye point, centre of
/// interest, full vertical opening angle in radians and an up direction
/// (any length, need not be perpendicular to the view).
class OxPovParameters : public OxXmlCompoundType {
public:
  /// Eye (0, -6, 15), centre (0, 0, 1), field of view 0.15, up (0, 1, 0).
  OxPovParameters();
  OxPovParameters(OxVector const& eyePoint, OxVector const& centerOfInterest, double fieldOfView,
                  OxVector const& up);
  OxPovParameters(OxPovParameters const& other);
  ~OxPovParameters() override;
  OxPovParameters& operator=(OxPovParameters const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxPovParameters.xml", then the camera frame
  /// and its inverse; prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxVector const& eyepoint() const;
  virtual void setEyepoint(OxVector const& eyePoint);
  virtual OxVector const& up() const;
  virtual void setUp(OxVector const& up);
  virtual OxVector const& centerOfInterest() const;
  virtual void setCenterOfInterest(OxVector const& centerOfInterest);
  virtual double fieldOfView() const;
  /// Stored unchecked, zero and negative angles included.
  virtual void setFieldOfView(double fieldOfView);
  /// The camera frame at the eye: x along the view, y the up direction made
  /// perpendicular to it, z completing a right-handed frame. A zero view
  /// falls back to x = (1, 0, 0), an up vector that is zero or along the view
  /// to the side axis (0, 0, 1).
  virtual OxCoordinateSystemTransformation viewTransformation() const;
  /// |centre of interest - eye point|.
  virtual double viewDistance() const;
  /// Eye at the frame's origin, centre at the distance along its x axis, up
  /// its y axis; the field of view stays.
  virtual void setFromViewTransformationAndDistance(OxCoordinateSystemTransformation const& view,
                                                    double distance);
  /// Lengthens the view line by distance x factor (at least 0.0001 when the
  /// remaining distance would be that small), by backing the eye away or by
  /// moving the centre on; a negative factor brings them closer.
  virtual void addDistanceFactor(double factor, bool moveEye);

  bool operator==(OxPovParameters const& other) const;
  bool operator!=(OxPovParameters const& other) const { return !(*this == other); }

  static OxPovParameters nullObject() { return OxPovParameters(); }
  /// The same values as the defaults.
  static OxPovParameters testObject() { return OxPovParameters(); }
  static OxXmlObject* creator() { return new OxPovParameters(); }

private:
  OxXmlVector m_eyePoint;
  OxXmlVector m_centerOfInterest;
  OxXmlBasicType<double> m_fieldOfView;
  OxXmlVector m_up;
};

#endif
