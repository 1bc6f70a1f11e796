#ifndef OX_VIEWER_VIEWERMAINWIDGET_H
#define OX_VIEWER_VIEWERMAINWIDGET_H

#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

class OxManipulatorSystemState;

namespace norix {

/// The viewer program's central 3-D widget. It runs the frame timer and, on
/// every frame, brings the shown state up to date by the network role of the
/// transport handle (computed here, received from the server, or computed
/// here while informing the server), turns the guide frames the user moves
/// into desired end-effector frames (carrying the guide frames of
/// link-relative end-effectors with their links), exchanges joint values
/// with the hardware plug-ins and marks colliding links and joints near
/// their limits. It is also the main window's front end of path recording
/// and playback. GUI thread only.
class viewerMainWidget : public OxBaseViewerMainWidget {
  Q_OBJECT

public:
  /// Creates and starts the frame timer at the current frame rate.
  explicit viewerMainWidget(QWidget* parent = nullptr);
  /// Clears the contents and ends the network connection.
  ~viewerMainWidget() override;

  /// Brings the shown state up to date, marks the display options and
  /// draws. False, with a message and nothing drawn, while the render window
  /// is not system-ready.
  bool renderScene() override;
  using OxBaseViewerMainWidget::renderScene;
  /// Shows the simulation with the guide frames on the current end-effector
  /// poses; the base's result.
  bool setDataFromSystemSimulation(OxSystemSimulation& simulation) override;
  /// The base's parameters, the scene contents re-applied on the next
  /// update, and the hardware state read again on the next frame.
  void initParams() override;
  /// Clears the contents and ends the network connection before the render
  /// window closes.
  void closeWindow() override;

  /// The last step's results (from the server in client mode); empty
  /// without a simulation interface.
  virtual PropagationResults const& propagationResultDataVector() const;
  /// 0 without a simulation interface.
  virtual int animationMode() const;
  virtual void setAnimationMode(OxSimulationInterface::OxAnimationMode mode);
  /// 0 without a simulation interface.
  virtual int animationTarget() const;
  virtual void setAnimationTarget(OxSimulationInterface::OxAnimationTarget target);
  /// The path of the animation target holds samples, and nothing is being
  /// recorded.
  virtual bool isPlayBackReady() const;
  virtual void clearPath();
  virtual bool isPlayBackGuideFrameReady() const;
  virtual bool isPlayBackManipulatorReady() const;
  virtual void setRepeatPlayback(bool repeat);
  /// The guide frames become the desired end-effector frames; those of
  /// link-relative end-effectors relative to their links. The two indices
  /// are not used.
  virtual void updateDesiredPlacement(int manipulator, int endEffector, GuideTransforms& guide);
  /// The guide frames of link-relative end-effectors follow their links.
  virtual void updateGuideFrame(GuideTransforms& guide);
  /// The 16 column-major entries of guide transform j of manipulator i;
  /// null when there is no such guide transform.
  virtual double* getGuideTransMatrix(int i, int j);
  /// False without a simulation interface.
  virtual bool readPathXML(std::string const& name);
  /// The path of the animation target; false without a simulation
  /// interface.
  virtual bool writePathXML(std::string const& name) const;
  /// The shown state of this frame by the network role, and the hardware
  /// exchange. Server and responder roles touch nothing.
  virtual void updateStateFromNetwork();

public Q_SLOTS:
  /// Shows the view simulation's simulation again with the timer running.
  void reload();
  /// Lets the user choose the manipulators that follow the recorded guide
  /// frames during playback.
  virtual void onActionSelectGuideFrameManip();

protected:
  /// The collision and joint-limit flags of the display options.
  void updateDisplayOptions();

private:
  /// The frame of the link that end-effector data names, in the system, for
  /// the refreshed position cache of manipulator `m`; null when the data
  /// names no link of that manipulator.
  OxCoordinateSystemTransformation const* relativeLinkFrame(unsigned int m,
                                                            OxEndEffectorRelativeLinkData const& data);
  /// The position cache of manipulator `m` from the shown state; false when
  /// either has no such manipulator.
  bool refreshPositionCache(unsigned int m);
  /// The state holds one entry per manipulator and joint of the shown
  /// system and only finite numbers.
  bool isSoundState(OxManipulatorSystemState const& state) const;
  /// The first read after a reset, then the state of a sound frame to the
  /// hardware.
  void exchangeWithHardware(bool stateComputed);

  mutable PropagationResults m_propagationResults;
  OxCoordinateSystemTransformation m_workTransformation;
  bool m_hardwareStateRead;
};

}  // namespace norix

#endif
