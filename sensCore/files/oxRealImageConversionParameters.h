#ifndef OX_SENSCORE_FILES_OXREALIMAGECONVERSIONPARAMETERS_H
#define OX_SENSCORE_FILES_OXREALIMAGECONVERSIONPARAMETERS_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Per-channel bounds that map real values to bytes, linearly or
/// logarithmically (element "realImageConversionParameters").
class OxRealImageConversionParameters : public OxXmlCompoundType {
public:
  using Bounds = OxXmlVectorType<OxXmlBasicType<double> >;

  OxRealImageConversionParameters();
  OxRealImageConversionParameters(OxRealImageConversionParameters const& other);
  OxRealImageConversionParameters& operator=(OxRealImageConversionParameters const& other);
  ~OxRealImageConversionParameters() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual Bounds const& lowerBounds() const;
  virtual void setLowerBounds(Bounds const& bounds);
  virtual Bounds const& upperBounds() const;
  virtual void setUpperBounds(Bounds const& bounds);
  virtual bool logarithmicMapping() const;
  virtual void setLogarithmicMapping(bool logarithmic);
  /// The byte of a channel value: lower bound 0, upper bound 255; linear
  /// to the nearest byte, or 51 ln(e^5 (v - lo) / (hi - lo) + 1). Values
  /// beyond the bounds give 0 or 255; a channel without bounds, or a value
  /// without a defined byte (NaN), gives 0.
  virtual unsigned char convertChannelValue(double value, unsigned int channel) const;

  bool operator==(OxRealImageConversionParameters const& other) const;

  static OxRealImageConversionParameters nullObject() { return OxRealImageConversionParameters(); }
  /// Logarithmic, bounds 10 ... 100000 on three channels.
  static OxRealImageConversionParameters testObject();
  static OxXmlObject* creator() { return new OxRealImageConversionParameters(); }

private:
  Bounds m_lowerBounds;
  Bounds m_upperBounds;
  OxXmlBasicType<bool> m_logarithmicMapping;
};

#endif
