#ifndef OX_VISUALIZATION_OXRENDERPARAMETERS_H
#define OX_VISUALIZATION_OXRENDERPARAMETERS_H

#include "visualization/oxColor.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Clipping distances, background colour and z-buffer flag of a view. When
/// the use-defaults flag is set the window replaces the clipping distances by
/// its own choice. No value is checked: the near distance may exceed the far.
class OxRenderParameters : public OxXmlCompoundType {
public:
  /// Use defaults, near 0.1, far 20, opaque black background, no z-buffer.
  OxRenderParameters();
  OxRenderParameters(OxRenderParameters const& other);
  ~OxRenderParameters() override;
  OxRenderParameters& operator=(OxRenderParameters const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxRenderParameters.xml"; prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual bool useDefaults() const;
  virtual void setUseDefaults(bool flag);
  virtual double nearClippingDistance() const;
  virtual void setNearClippingDistance(double distance);
  virtual double farClippingDistance() const;
  virtual void setFarClippingDistance(double distance);
  virtual OxColor const& backgroundColor() const;
  virtual void setBackgroundColor(OxColor const& color);
  bool ZBufferFlag() const;
  void setZBufferFlag(bool flag);

  bool operator==(OxRenderParameters const& other) const;
  bool operator!=(OxRenderParameters const& other) const { return !(*this == other); }

  static OxRenderParameters nullObject() { return OxRenderParameters(); }
  /// The defaults with near 0.5 and far 50.
  static OxRenderParameters testObject();
  static OxXmlObject* creator() { return new OxRenderParameters(); }

private:
  OxXmlBasicType<bool> m_useDefaults;
  OxXmlBasicType<double> m_nearClippingDistance;
  OxXmlBasicType<double> m_farClippingDistance;
  OxColor m_backgroundColor;
  OxXmlBasicType<bool> m_zBufferFlag;
};

#endif
