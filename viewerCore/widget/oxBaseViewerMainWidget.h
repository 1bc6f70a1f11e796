#ifndef OX_VIEWERCORE_WIDGET_OXBASEVIEWERMAINWIDGET_H
#define OX_VIEWERCORE_WIDGET_OXBASEVIEWERMAINWIDGET_H

#include <cstdint>
#include <memory>
#include <string>

#include "manipulator/model/oxCoordinateSystemTransformationVector.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "rendCore/window/oxRenderWindow.h"
#include "viewerCore/model/oxSimulationInterface.h"
#include "viewerCore/model/oxViewSimulation.h"
#include "viewerCore/widget/oxPerformance.h"
#include "viewerCore/widget/oxSGWidgetQt.h"
#include "visualization/oxDisplayOptions.h"

class OxEndEffectorVector;
class OxLineSegment;
class OxMainWidgetContextMenu;
class OxManipulatorActiveState;
class OxSystemPointEvent;
class OxTransformation;
class OxXmlReader;
class QMenu;
class QPoint;
class QTimer;

/// The viewer's central 3-D view: a Qt GL widget that is its own render
/// window. It owns the view simulation, the simulation interface of the shown
/// simulation, the frame rate of the frame timer, the selected manipulator and
/// end-effector, the display options, the per-manipulator active states and
/// the performance meter, runs the frame from the timer tick to the swapped
/// buffers, and opens, merges, clears and saves simulations, systems and
/// images. The application derives its own widget, creates the frame timer
/// and computes the state of each frame. GUI thread only.
class OxBaseViewerMainWidget : public OxSGWidgetQt, public OxRenderWindow {
  Q_OBJECT

public:
  typedef OxViewSimulation::EndEffectorSets EndEffectorSets;
  typedef OxViewSimulation::DesiredForces DesiredForces;
  typedef OxViewSimulation::PropagationResults PropagationResults;
  typedef OxSimulationInterface::Placements Placements;

  /// Index of no manipulator or no end-effector.
  static constexpr std::uint32_t None = 0xFFFFFFFF;

  explicit OxBaseViewerMainWidget(QWidget* parent = nullptr);
  /// Clears the contents and closes the render window.
  ~OxBaseViewerMainWidget() override;

  /// Puts the fixed scene back and tells listeners.
  bool loadScene() override;
  /// Rebuilds the scene of `system` and tells listeners: the rebuilt scene
  /// shows the shapes alone.
  bool loadScene(OxStatedSystem const* system) override;
  /// Called from inside the draw: the display options' time and manipulator,
  /// the render window's scene update, a yield of the processor, and the end
  /// of the frame's front end for the meter.
  void updateScene() override;
  /// Draws the shown state without swapping, between `signalPreRender` and
  /// `signalPostRender`, then swaps. False, drawing nothing, while the render
  /// window is not system-ready.
  virtual bool renderScene();
  using OxRenderWindow::renderScene;
  /// Shows `simulation` (the view simulation's own): frame rate, display
  /// options, shown state, active states and guide transforms sized to it, a
  /// new simulation interface, the visualization parameters, the clock reset
  /// (and started when the file runs on load), the initial control mode and a
  /// full rebuild on the next update. False when the render window refused
  /// the visualization parameters; then nothing is drawn.
  virtual bool setDataFromSystemSimulation(OxSystemSimulation& simulation);
  /// The stated system of the shown simulation; the render window draws it.
  OxStatedSystem const* statedSystem() const override;
  /// The shown state for simulated time `t`; false without an interface.
  virtual bool updateState(double const& t);
  /// `state` becomes the simulation's current state and a repaint is asked
  /// for. Always false.
  virtual bool updateState(OxManipulatorSystemState const& state);
  /// The interface's desired placements; empty without an interface.
  virtual Placements desiredPlacementVector() const;
  virtual void setDesiredPlacementVector(Placements const& placements);
  /// Nothing is drawn while the sets change; the previous readiness comes
  /// back afterwards. Always true.
  virtual bool setGuideFrameEndEffectorSetVec(EndEffectorSets const& sets);
  /// The same bracket around the desired forces. Always true.
  virtual bool setDesiredForceVec3D(DesiredForces const& forces);
  /// False without an interface; true whatever the interface returned.
  virtual bool setDesiredPlacementSize(unsigned int m, unsigned int n);
  virtual OxTransportHandle* transportHandle();
  virtual OxPerformance* performance();
  /// Filled by listeners of its `initializeContextMenu` for every showing.
  virtual QMenu* contextMenu();
  virtual void setExternalControl(bool external);
  virtual OxViewSimulation* simulation();
  virtual OxViewSimulation const* simulation() const;
  virtual OxSystemSimulation& systemSimulation();
  virtual OxSystemSimulation const& systemSimulation() const;
  virtual bool generateCollisionReport(PropagationResults& report);
  /// Picks along the segment (system frame) through the shown state, with
  /// the bounding volumes' level when they are displayed; true on a hit.
  virtual bool checkIntersection(OxLineSegment const& segment, OxSystemPointEvent& event);
  /// Picks along the line through the widget point (pixels from the top-left
  /// corner) from the near to the far plane.
  virtual void checkIntersection(QPoint const& point, OxSystemPointEvent& event);
  /// Puts the guide frames of manipulator `m` on the current poses of
  /// `endEffectors`; an index that names no manipulator is ignored.
  virtual void setGuideFrameToCurrentEndEffectorPose(unsigned int m, OxEndEffectorVector const& endEffectors);
  /// Marks only the end-effector on link `link` of manipulator `m`.
  virtual void setEndEffectorForDisplayOption(unsigned int m, unsigned int link);
  /// Tool tips with the label of the link under the pointer, on or off.
  virtual void setLinkLabelMouseOver(bool on);
  /// Removes manipulator `index` from the shown simulation and keeps every
  /// per-manipulator table in step; the guide frames go to the current poses.
  /// False, with nothing changed, while the simulation runs (after a warning
  /// box) and for an index that names no manipulator (with a message).
  virtual bool deleteManipulator(unsigned int index);
  /// The active state of manipulator `index`; null, with a message, for an
  /// index that names no manipulator.
  OxManipulatorActiveState* activeState(unsigned int index);
  void setSelectedArm(unsigned int manipulator) { m_selectedManipulator = manipulator; }
  void setSelectedEndEffectorID(unsigned int endEffector) { m_selectedEndEffector = endEffector; }
  /// The guide frame the mouse drags; null unless both selections are in
  /// range.
  OxTransformation* getSelectedGuideTrans();
  /// Clears, loads the file and shows it with the timer started. False, and
  /// nothing shown, when the load fails.
  virtual bool openFile(std::string const& name);
  virtual void closeFile();
  /// Merges the file's simulation into the shown one and shows the result.
  /// A failed load returns false and leaves everything as it was.
  virtual bool merge(std::string const& name);
  /// Clears, reads a simulation from `reader` and shows it with the timer
  /// started. False, and nothing shown, when the read fails.
  virtual bool openStream(OxXmlReader& reader);
  /// Clears, takes a copy of `simulation` and shows it with the timer
  /// started; the result of showing it. For a simulation already read whole,
  /// so that a bad document never empties what is shown.
  virtual bool openSimulation(OxSystemSimulation const& simulation);
  /// The held simulation unchanged; gzip for ".oxz" and ".xml.gz" names.
  virtual bool saveAs(std::string const& name);
  /// The held simulation starting from the shown pose at time 0, seen from
  /// the current camera.
  virtual bool saveCurrentAs(std::string const& name);
  /// The visualizable stated system of the held simulation.
  virtual bool saveSystemAs(std::string const& name);
  /// One frame captured in colour, written in the format of the extension.
  virtual bool saveImageAs(std::string const& name);
  /// One frame's depth buffer, written in the format of the extension.
  virtual bool saveDepthImageAs(std::string const& name);
  /// Stores the rate; with a timer and a rate above 0, the timer ticks every
  /// 1000 / rate ms, truncated.
  virtual void setFrameRate(std::uint32_t rate);
  std::uint32_t frameRate() const { return m_frameRate; }
  /// No manipulator and end-effector selected, 100 frames per second, the
  /// display flags reset, the view mouse mode and a rebuild asked of the
  /// next update.
  virtual void initParams();
  /// Deletes the simulation interface and makes a new one for `simulation`.
  virtual void setInterfacePointer(OxSystemSimulation const* simulation);

  std::uint32_t selectedManipulator() const { return m_selectedManipulator; }
  std::uint32_t selectedEndEffector() const { return m_selectedEndEffector; }
  OxSimulationInterface* simulationInterface() const { return m_simulationInterface.get(); }
  OxSystemActiveState const& systemActiveState() const { return m_systemActiveState; }
  OxDisplayOptions const& displayOptions() const { return m_displayOptions; }

Q_SIGNALS:
  void signalPreRender();
  void signalPostRender();
  void signalFrameDone(double time);
  void signalStartSimulation();
  void signalStopSimulation();
  void signalLoadScene();
  void signalDeleteContents();

public Q_SLOTS:
  /// The network service of the frame, then a repaint request.
  virtual void triggerFrame();
  /// The base widget ignores a sensor's frames; a widget that follows a
  /// sensor overrides this.
  virtual void onSensorInput(OxCoordinateSystemTransformationVector sensorData);
  /// Stops the simulation and the timer and empties everything shown.
  void deleteContents() override;
  /// Nothing without an interface.
  virtual void startSimulation();
  virtual void stopSimulation();
  virtual void startAnimation();
  virtual void stopAnimation();

public:
  /// The widget's initialisation, the render window's, the parameters and
  /// a default input handler.
  void initializeGL() override;

protected:
  /// Link-label tool tips when mouse-over is on; then the widget's own
  /// handling.
  bool event(QEvent* event) override;
  /// Picks under the mouse, lets listeners fill the menu, shows it when they
  /// did and empties it.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void paintGL() override;

  std::uint32_t m_selectedManipulator;
  std::uint32_t m_selectedEndEffector;
  std::unique_ptr<OxSimulationInterface> m_simulationInterface;
  std::unique_ptr<OxViewSimulation> m_viewSimulation;
  /// Created by the application's widget; null until then.
  QTimer* m_frameTimer;
  std::uint32_t m_frameRate;
  OxSystemActiveState m_systemActiveState;
  OxPerformance m_performance;
  OxDisplayOptions m_displayOptions;
  /// A Qt child of the widget.
  OxMainWidgetContextMenu* m_contextMenu;
  bool m_linkLabelMouseOver;
};

#endif
