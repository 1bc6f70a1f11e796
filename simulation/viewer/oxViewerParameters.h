#ifndef OX_SIMULATION_VIEWER_OXVIEWERPARAMETERS_H
#define OX_SIMULATION_VIEWER_OXVIEWERPARAMETERS_H

#include <string>

#include "geometry/elements/oxPlane.h"
#include "simulation/viewer/oxDataPlotParameters.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"

/// The viewer's share of a simulation document: animation rate, run-on-load,
/// what the user's input moves first, the wall-clock time scale and where
/// outputs go. A plain value: setters copy and check nothing. It has no
/// element name of its own; holders write it as "viewerParameters".
class OxViewerParameters : public OxXmlCompoundType {
public:
  /// Values of "initialControlMode", written by name.
  enum ControlMode : unsigned int { eyepoint = 0, endEffector = 1, centerOfInterest = 2 };

  OxViewerParameters() = default;
  OxViewerParameters(OxViewerParameters const& other);
  OxViewerParameters& operator=(OxViewerParameters const& other);
  ~OxViewerParameters() override;

  bool operator==(OxViewerParameters const& other) const;
  bool operator!=(OxViewerParameters const& other) const { return !(*this == other); }

  /// Frames per second of the viewer's animation.
  virtual unsigned int frameRate() const { return m_frameRate.value(); }
  virtual void setFrameRate(unsigned int rate) { m_frameRate.value() = rate; }
  virtual bool runOnLoad() const { return m_runOnLoad.value(); }
  virtual void setRunOnLoad(bool run) { m_runOnLoad.value() = run; }
  /// One of `ControlMode`, as its unsigned value.
  virtual unsigned int initialControlMode() const { return m_initialControlMode.value(); }
  virtual void setInitialControlMode(unsigned int mode) { m_initialControlMode.value() = mode; }
  virtual unsigned int initiallyControlledManipulator() const {
    return m_initiallyControlledManipulator.value();
  }
  virtual void setInitiallyControlledManipulator(unsigned int index) {
    m_initiallyControlledManipulator.value() = index;
  }
  /// Simulated seconds per wall-clock second.
  virtual double timeScaleFactor() const { return m_timeScaleFactor.value(); }
  virtual void setTimeScaleFactor(double factor) { m_timeScaleFactor.value() = factor; }
  virtual unsigned int renderableBoundingVolumeLevel() const { return m_renderableBvLevel.value(); }
  virtual void setRenderableBoundingVolumeLevel(unsigned int const& level) {
    m_renderableBvLevel.value() = level;
  }
  virtual OxDataPlotParameters const& dataPlotParameters() const { return m_dataPlotParameters; }
  virtual void setDataPlotParameters(OxDataPlotParameters const& plot) { m_dataPlotParameters = plot; }
  virtual std::string const& outputDirectory() const { return m_outputDirectory.value(); }
  virtual void setOutputDirectory(std::string const& folder) { m_outputDirectory.value() = folder; }
  virtual std::string const& outputFileName() const { return m_outputFileName.value(); }
  virtual void setOutputFileName(std::string const& name) { m_outputFileName.value() = name; }
  /// The zero-moment-point plane.
  virtual OxPlane const& zmpPlane() const { return m_zmpPlane; }
  virtual void setZmpPlane(OxPlane const& plane) { m_zmpPlane = plane; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxViewerParameters(*this); }
  OxXmlObject* newObject() const override { return new OxViewerParameters(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxViewerParameters.xml" with copies.
  bool selfTest() const override;

  static OxViewerParameters nullObject() { return OxViewerParameters(); }
  /// Frame rate 44, run on load, end-effector control first, time scale 2;
  /// the rest default.
  static OxViewerParameters testObject();

private:
  OxXmlBasicType<unsigned int> m_frameRate{40u};
  OxXmlBasicType<bool> m_runOnLoad{false};
  OxXmlEnumType<unsigned int> m_initialControlMode{eyepoint};
  OxXmlBasicType<unsigned int> m_initiallyControlledManipulator{0u};
  OxXmlBasicType<double> m_timeScaleFactor{1.0};
  OxXmlBasicType<unsigned int> m_renderableBvLevel{1u};
  OxDataPlotParameters m_dataPlotParameters;
  OxXmlBasicType<std::string> m_outputDirectory;
  OxXmlBasicType<std::string> m_outputFileName{std::string("SimOutputs")};
  OxPlane m_zmpPlane;
};

#endif
