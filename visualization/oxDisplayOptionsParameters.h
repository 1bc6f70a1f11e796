#ifndef OX_VISUALIZATION_OXDISPLAYOPTIONSPARAMETERS_H
#define OX_VISUALIZATION_OXDISPLAYOPTIONSPARAMETERS_H

#include "visualization/oxColor.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// How one highlight category shows: switched on or not, its priority against
/// the other categories, how often per second it blinks and in which colour
/// (the user colour, or its complement with the user alpha).
class OxDisplayOptionsParameters : public OxXmlCompoundType {
public:
  /// Off, priority 0, frequency 0, user colour (0.5, 0.5, 0.5, 1) unused.
  OxDisplayOptionsParameters();
  OxDisplayOptionsParameters(OxDisplayOptionsParameters const& other);
  ~OxDisplayOptionsParameters() override;
  OxDisplayOptionsParameters& operator=(OxDisplayOptionsParameters const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxDisplayOptionsParameters.xml"; prints
  /// nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual bool isOn() const;
  virtual void setIsOn(bool flag);
  virtual bool useUserColor() const;
  virtual void setUseUserColor(bool flag);
  virtual OxXmlBasicType<double> frequency() const;
  virtual void setFrequency(OxXmlBasicType<double> const& frequency);
  virtual OxColor const& userColor() const;
  virtual void setUserColor(OxColor const& color);
  virtual OxXmlBasicType<unsigned int> priority() const;
  virtual void setPriority(OxXmlBasicType<unsigned int> const& priority);

  /// Writes the highlight colour into rgba (four floats) during the second
  /// half of every blink period, counted from the start of each whole second
  /// of time; at other moments, for negative times, a zero frequency or a
  /// time that is not a number rgba is left as it is.
  void getDisplayColor(float* rgba, double const& time) const;

  bool operator==(OxDisplayOptionsParameters const& other) const;
  bool operator!=(OxDisplayOptionsParameters const& other) const { return !(*this == other); }

  static OxDisplayOptionsParameters nullObject() { return OxDisplayOptionsParameters(); }
  /// Off, user colour (0.6, 0.2, 0.1, 1) unused, frequency 5, priority 2.
  static OxDisplayOptionsParameters testObject();
  static OxXmlObject* creator() { return new OxDisplayOptionsParameters(); }

private:
  OxXmlBasicType<double> m_frequency;
  OxColor m_userColor;
  OxXmlBasicType<bool> m_useUserColor;
  OxXmlBasicType<unsigned int> m_priority;
  OxXmlBasicType<bool> m_isOn;
};

#endif
