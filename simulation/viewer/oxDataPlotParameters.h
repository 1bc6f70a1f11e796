#ifndef OX_SIMULATION_VIEWER_OXDATAPLOTPARAMETERS_H
#define OX_SIMULATION_VIEWER_OXDATAPLOTPARAMETERS_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The settings of a data plot: the plot area in pixels and two time scales
/// in seconds. Carried with the viewer parameters; nothing in the toolkit
/// reads the single values, so they are stored as given, unchecked (the
/// initial time scale may exceed the maximum). It has no element name of its
/// own: it is written under the holder's member element.
class OxDataPlotParameters : public OxXmlCompoundType {
public:
  OxDataPlotParameters() = default;
  OxDataPlotParameters(OxDataPlotParameters const& other);
  OxDataPlotParameters& operator=(OxDataPlotParameters const& other);
  ~OxDataPlotParameters() override;

  bool operator==(OxDataPlotParameters const& other) const;
  bool operator!=(OxDataPlotParameters const& other) const { return !(*this == other); }

  virtual unsigned int plotAreaWidth() const { return m_plotAreaWidth.value(); }
  virtual void setPlotAreaWidth(unsigned int width) { m_plotAreaWidth.value() = width; }
  virtual unsigned int plotAreaHeight() const { return m_plotAreaHeight.value(); }
  virtual void setPlotAreaHeight(unsigned int height) { m_plotAreaHeight.value() = height; }
  virtual unsigned int maxTimeScale() const { return m_maxTimeScale.value(); }
  virtual void setMaxTimeScale(unsigned int scale) { m_maxTimeScale.value() = scale; }
  virtual unsigned int initialTimeScale() const { return m_initialTimeScale.value(); }
  virtual void setInitialTimeScale(unsigned int scale) { m_initialTimeScale.value() = scale; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxDataPlotParameters(*this); }
  OxXmlObject* newObject() const override { return new OxDataPlotParameters(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDataPlotParameters.xml" with copies.
  bool selfTest() const override;

  static OxDataPlotParameters nullObject() { return OxDataPlotParameters(); }
  /// Area 150 x 150, maximum time scale 15, initial time scale 6.
  static OxDataPlotParameters testObject();

private:
  OxXmlBasicType<unsigned int> m_plotAreaWidth{250u};
  OxXmlBasicType<unsigned int> m_plotAreaHeight{250u};
  OxXmlBasicType<unsigned int> m_maxTimeScale{20u};
  OxXmlBasicType<unsigned int> m_initialTimeScale{5u};
};

#endif
