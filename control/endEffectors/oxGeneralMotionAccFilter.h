#ifndef OX_CONTROL_ENDEFFECTORS_OXGENERALMOTIONACCFILTER_H
#define OX_CONTROL_ENDEFFECTORS_OXGENERALMOTIONACCFILTER_H

#include "control/endEffectors/oxGeneralMotionFilter.h"

/// The acceleration twin of the general motion filter: the same members,
/// defaults and laws under acceleration names. Its own class, so a
/// velocity filter never compares equal to it.
class OxGeneralMotionAccFilter : public OxGeneralMotionFilter {
public:
  OxGeneralMotionAccFilter() = default;
  OxGeneralMotionAccFilter(OxGeneralMotionAccFilter const& other) = default;
  OxGeneralMotionAccFilter& operator=(OxGeneralMotionAccFilter const& other) = default;
  ~OxGeneralMotionAccFilter() override = default;

  bool operator==(OxGeneralMotionAccFilter const& other) const {
    return OxGeneralMotionFilter::operator==(other);
  }
  bool operator!=(OxGeneralMotionAccFilter const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;

  virtual bool calculateGeneralAccMotion(OxCoordinateSystemTransformation const& current,
                                         OxCoordinateSystemTransformation const& desired,
                                         OxGeneralMotion const& feedForward, double timeStep,
                                         OxGeneralMotion& result) const;
  virtual bool calculateAcceleration(OxVector const& current, OxVector const& desired,
                                     OxVector const& feedForward, double timeStep, OxVector& result) const;

  static OxGeneralMotionAccFilter nullObject();
  /// Offset (0, 0, 0), weight 0.5, threshold 1.5, gains 64.
  static OxGeneralMotionAccFilter testObject();
  static OxXmlObject* creator() { return new OxGeneralMotionAccFilter(); }
};

#endif
