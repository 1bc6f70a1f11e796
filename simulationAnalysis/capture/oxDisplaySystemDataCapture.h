#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXDISPLAYSYSTEMDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXDISPLAYSYSTEMDATACAPTURE_H

#include <string>
#include <vector>

#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"

/// The stored description of one plot: a title, a plot type and the left
/// and right captures that hold the plotted quantities. Nothing here draws.
/// Written alone its root element is "displaySystemDataCapture".
class OxDisplaySystemDataCapture : public OxXmlCompoundType {
public:
  /// Values of "plotType", written by name.
  enum PlotType : unsigned int { scrollingCurve = 0, barChart = 1 };

  OxDisplaySystemDataCapture() = default;
  OxDisplaySystemDataCapture(OxDisplaySystemDataCapture const& other);
  OxDisplaySystemDataCapture& operator=(OxDisplaySystemDataCapture const& other);
  ~OxDisplaySystemDataCapture() override;

  bool operator==(OxDisplaySystemDataCapture const& other) const;
  bool operator!=(OxDisplaySystemDataCapture const& other) const { return !(*this == other); }

  virtual std::string const& title() const { return m_title.value(); }
  virtual void setTitle(std::string const& text) { m_title.value() = text; }
  virtual OxSystemDataCapture const& leftSystemDataCapture() const { return m_left; }
  virtual OxSystemDataCapture& leftSystemDataCapture() { return m_left; }
  virtual void setLeftSystemDataCapture(OxSystemDataCapture const& capture) { m_left = capture; }
  virtual OxSystemDataCapture const& rightSystemDataCapture() const { return m_right; }
  virtual OxSystemDataCapture& rightSystemDataCapture() { return m_right; }
  virtual void setRightSystemDataCapture(OxSystemDataCapture const& capture) { m_right = capture; }
  virtual unsigned int plotType() const { return m_plotType.value(); }
  /// Stores any value, unchecked.
  virtual void setPlotType(unsigned int value) { m_plotType.value() = value; }
  /// The value of a registered name (exact match); another name leaves the
  /// value as it was.
  virtual void setPlotType(std::string const& name);
  virtual void registerEnumerations();

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxDisplaySystemDataCapture(*this); }
  OxXmlObject* newObject() const override { return new OxDisplaySystemDataCapture(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDisplaySystemDataCapture.xml" with copies.
  bool selfTest() const override;

  static unsigned int numPlotTypes() { return 2u; }
  /// "scrollingCurve", "barChart".
  static std::vector<std::string> const& plotTypeTokens();
  static OxDisplaySystemDataCapture nullObject() { return OxDisplaySystemDataCapture(); }
  /// "Plot 1", both captures `OxSystemDataCapture::testObject()`, a
  /// scrolling curve.
  static OxDisplaySystemDataCapture testObject();

private:
  OxXmlBasicType<std::string> m_title;
  OxSystemDataCapture m_left;
  OxSystemDataCapture m_right;
  OxXmlEnumType<unsigned int> m_plotType{scrollingCurve};
};

#endif
