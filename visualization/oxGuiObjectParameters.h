#ifndef OX_VISUALIZATION_OXGUIOBJECTPARAMETERS_H
#define OX_VISUALIZATION_OXGUIOBJECTPARAMETERS_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Sizes of the on-screen markers: the axis length of the guide frames the
/// user drags and the radius of the centre-of-interest sphere. Unchecked.
class OxGUIObjectParameters : public OxXmlCompoundType {
public:
  /// Axis length 0.2, sphere radius 0.05.
  OxGUIObjectParameters();
  OxGUIObjectParameters(OxGUIObjectParameters const& other);
  ~OxGUIObjectParameters() override;
  OxGUIObjectParameters& operator=(OxGUIObjectParameters const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxGUIObjectParameters.xml"; prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double guideFrameAxisLength() const;
  virtual void setGuideFrameAxisLength(double length);
  virtual double COISphereRadius() const;
  virtual void setCOISphereRadius(double radius);

  bool operator==(OxGUIObjectParameters const& other) const;
  bool operator!=(OxGUIObjectParameters const& other) const { return !(*this == other); }

  static OxGUIObjectParameters nullObject() { return OxGUIObjectParameters(); }
  static OxGUIObjectParameters testObject() { return OxGUIObjectParameters(); }
  static OxXmlObject* creator() { return new OxGUIObjectParameters(); }

private:
  OxXmlBasicType<double> m_guideFrameAxisLength;
  OxXmlBasicType<double> m_coiSphereRadius;
};

#endif
