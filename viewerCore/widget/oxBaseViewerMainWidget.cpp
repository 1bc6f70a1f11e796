/*
 * Shows one simulation in a Qt OpenGL widget and passes user and program requests on to it.
 * Opening a file, a stream or a simulation clears the old contents, puts the new simulation into
 * m_viewSimulation, and lets setDataFromSystemSimulation size the per-manipulator data and create
 * m_simulationInterface. The system-ready flag gates drawing: while it is off, paintGL takes the
 * base class's path. Each triggerFrame then advances the simulation and asks for a repaint.
 * Picking, tool tips and guide frames work on m_systemActiveState, which is first brought to the
 * shown joint positions.
 */
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QTimer>
#include <QToolTip>
#include <osg/Camera>
#include <osg/Matrixd>
#include <osg/Viewport>
#include <osgViewer/Viewer>

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "geometry/elements/oxLineSegment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxScalarCode.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "simulation/oxSimTokens.h"
#include "viewerCore/widget/oxDefaultInputHandler.h"
#include "viewerCore/widget/oxMainWidgetContextMenu.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// Capture kinds of the render window: colour, and the depth buffer.
unsigned int const ColourCapture = 9;
unsigned int const DepthCapture = 10;
// The initial control mode in which the guide frames command the
// end-effectors.
unsigned int const EndEffectorControlMode = 1;
// Level of the bounding volumes that picking tests while they are shown.
unsigned int const BoundingVolumePickLevel = 3;

}  // namespace

OxBaseViewerMainWidget::OxBaseViewerMainWidget(QWidget* parent)
    : OxSGWidgetQt(this, parent),
      m_selectedManipulator(0),
      m_selectedEndEffector(0),
      m_viewSimulation(new OxViewSimulation),
      m_frameTimer(nullptr),
      m_frameRate(1),
      m_contextMenu(nullptr),
      m_linkLabelMouseOver(false) {
  // Made once every member is set: adding a child sends this widget events,
  // which read them.
  m_contextMenu = new OxMainWidgetContextMenu(this);
  m_contextMenu->setObjectName("mainWidgetContextMenu");
  // This attribute and the next keep Qt from buffering the widget or erasing its background, since
  // OpenGL draws the whole area itself.
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  // renderScene swaps the buffers itself after signalPostRender; an automatic swap after paintGL
  // would be a second one.
  setAutoBufferSwap(false);
}

// The contents go first, while the render window is still open, because deleteContents calls into
// it. The members are destroyed only after this body, so m_viewSimulation is still there to be
// stopped.
OxBaseViewerMainWidget::~OxBaseViewerMainWidget() {
  OxBaseViewerMainWidget::closeFile();
  OxRenderWindow::closeWindow();
}

bool OxBaseViewerMainWidget::loadScene() {
  bool const loaded = OxRenderWindow::loadScene();
  Q_EMIT signalLoadScene();
  return loaded;
}

bool OxBaseViewerMainWidget::loadScene(OxStatedSystem const* system) {
  bool const loaded = OxRenderWindow::loadScene(system);
  if (loaded) Q_EMIT signalLoadScene();
  return loaded;
}

void OxBaseViewerMainWidget::updateScene() {
  // Set before the base class's update, so that the update runs with the current simulation time
  // in the display options.
  m_displayOptions.setTime(m_viewSimulation->elapsedTime());
  m_displayOptions.setManipIndex(0);
  OxRenderWindow::updateScene();
  OxSLEEPMS(0);
  // Closes the measurement that paintEvent opens with setRenderStartTime.
  m_performance.setAccumRenderTime();
}

// Draws nothing and emits no signal while the system is not ready. Otherwise the two signals come
// as a pair around the drawing, and the second goes out before the buffers are swapped, so its
// slots can still add to the frame.
bool OxBaseViewerMainWidget::renderScene() {
  if (!systemReady()) return false;
  Q_EMIT signalPreRender();
  bool const drawn = OxRenderWindow::renderScene(false);
  Q_EMIT signalPostRender();
  OxRenderWindow::swapBuffers();
  return drawn;
}

// Makes a loaded simulation the shown one. The state and the per-manipulator arrays come first,
// then the interface, then the ready flag; starting the run and external control come last because
// both need the interface. The result tells whether the visualization parameters were accepted,
// not whether there is anything to draw.
bool OxBaseViewerMainWidget::setDataFromSystemSimulation(OxSystemSimulation& simulation) {
  OxViewerParameters const& viewer = simulation.viewerParameters();
  setFrameRate(viewer.frameRate());
  m_displayOptions = simulation.visualizationParameters().displayOptions();
  OxStatedSystem const& stated = simulation.statedSystem();
  setState(stated.state());
  OxManipulatorSystem::ManipulatorVector const& manipulators = stated.system().manipulators();
  unsigned int const n = manipulators.size();
  m_systemActiveState.setNumManipulators(n);
  GuideTransforms& guides = vvTrans();
  guides.resize(n);
  EndEffectorSets const& sets = simulation.guideFrameEndEffectorSetVec();
  // Manipulators without an end-effector set get no guide frames: three manipulators with sets of
  // 2 and 1 give sizes 2, 1 and 0.
  for (unsigned int i = 0; i < n; ++i) guides[i].resize(i < sets.size() ? sets[i].size() : 0);
  setInterfacePointer(&simulation);
  bool const accepted = setVisualizationParameters(simulation.visualizationParameters());
  m_displayOptions.setFlagsManipulatorSize(n);
  // One flag more than there are joints, since a chain of 7 joints has 8 links.
  for (unsigned int j = 0; j < n; ++j) m_displayOptions.setFlagsLinkSize(j, manipulators[j].jointDof() + 1);
  // A simulation without manipulators can be accepted and still leaves the system not ready, so
  // renderScene is not used for it.
  setSystemReady(accepted && n > 0);
  // The clock is reset before a run on load begins.
  m_viewSimulation->systemTime().reset();
  if (viewer.runOnLoad()) startSimulation();
  if (viewer.initialControlMode() == EndEffectorControlMode) {
    m_selectedManipulator = viewer.initiallyControlledManipulator();
    m_selectedEndEffector = 0;
    setExternalControl(true);
  }
  // Everything derived from the previous simulation is marked for update.
  m_updateFlags |= OxSGWindow::ALL;
  return accepted;
}

OxStatedSystem const* OxBaseViewerMainWidget::statedSystem() const {
  return &m_viewSimulation->systemSimulation().statedSystem();
}

bool OxBaseViewerMainWidget::updateState(double const& t) {
  OxManipulatorSystemState* const shown = OxRenderWindow::state();
  // Without an interface or a shown state there is nothing to fill. Otherwise the shown state
  // itself is handed over, not a copy.
  if (!m_simulationInterface || !shown) return false;
  return m_simulationInterface->getState(m_viewSimulation->systemSimulation(), *shown, t);
}

bool OxBaseViewerMainWidget::updateState(OxManipulatorSystemState const& state) {
  m_viewSimulation->updateState(state);
  update();
  return false;
}

OxBaseViewerMainWidget::Placements OxBaseViewerMainWidget::desiredPlacementVector() const {
  // The interface exists only between setDataFromSystemSimulation and deleteContents, so the
  // methods that use it test for null. Here an empty vector stands for no simulation.
  return m_simulationInterface ? m_simulationInterface->desiredPlacementVector() : Placements();
}

void OxBaseViewerMainWidget::setDesiredPlacementVector(Placements const& placements) {
  if (m_simulationInterface) m_simulationInterface->setDesiredPlacementVector(placements);
}

// The system counts as not ready while the sets are exchanged, so renderScene refuses to draw in
// between. The earlier flag is put back instead of true, so an empty widget does not become ready
// through this call.
bool OxBaseViewerMainWidget::setGuideFrameEndEffectorSetVec(EndEffectorSets const& sets) {
  bool const ready = systemReady();
  setSystemReady(false);
  m_viewSimulation->setGuideFrameEndEffectorSetVec(sets);
  setSystemReady(ready);
  return true;
}

bool OxBaseViewerMainWidget::setDesiredForceVec3D(DesiredForces const& forces) {
  bool const ready = systemReady();
  // Drawing is held off here in the same way as for the end-effector sets.
  setSystemReady(false);
  m_viewSimulation->setDesiredForceVec3D(forces);
  setSystemReady(ready);
  return true;
}

bool OxBaseViewerMainWidget::setDesiredPlacementSize(unsigned int m, unsigned int n) {
  if (!m_simulationInterface) return false;
  m_simulationInterface->setDesiredPlacementSize(m, n);
  return true;
}

OxTransportHandle* OxBaseViewerMainWidget::transportHandle() { return &m_viewSimulation->transportHandle(); }

OxPerformance* OxBaseViewerMainWidget::performance() { return &m_performance; }

QMenu* OxBaseViewerMainWidget::contextMenu() { return m_contextMenu; }

void OxBaseViewerMainWidget::setExternalControl(bool external) {
  if (m_simulationInterface) m_simulationInterface->setExternalControl(external);
}

OxViewSimulation* OxBaseViewerMainWidget::simulation() { return m_viewSimulation.get(); }

OxViewSimulation const* OxBaseViewerMainWidget::simulation() const { return m_viewSimulation.get(); }

OxSystemSimulation& OxBaseViewerMainWidget::systemSimulation() {
  return m_viewSimulation->systemSimulation();
}

OxSystemSimulation const& OxBaseViewerMainWidget::systemSimulation() const {
  return m_viewSimulation->systemSimulation();
}

bool OxBaseViewerMainWidget::generateCollisionReport(PropagationResults& report) {
  return m_viewSimulation->generateCollisionReport(report);
}

bool OxBaseViewerMainWidget::openFile(std::string const& name) {
  paintGL();
  initParams();
  // The old simulation is gone before the new file is read, so a failed load does not bring it
  // back. The animation timer stays stopped in that case.
  deleteContents();
  if (!m_viewSimulation->loadFile(name)) return false;
  bool const shown = setDataFromSystemSimulation(systemSimulation());
  startAnimation();
  return shown;
}

void OxBaseViewerMainWidget::closeFile() { deleteContents(); }

bool OxBaseViewerMainWidget::merge(std::string const& name) {
  // Loading replaces the held simulation, so the current one is copied first. The loaded one is
  // merged into that copy, which then takes its place.
  OxSystemSimulation merged = systemSimulation();
  if (!m_viewSimulation->loadFile(name)) return false;
  merged.mergeWith(systemSimulation());
  m_viewSimulation->setSystemSimulation(merged);
  return setDataFromSystemSimulation(systemSimulation());
}

bool OxBaseViewerMainWidget::openStream(OxXmlReader& reader) {
  initParams();
  deleteContents();
  // Read aside: a stream that breaks off must leave the widget empty, not
  // holding (and saving) the part of a simulation it gave.
  OxSystemSimulation read = OxSystemSimulation::nullObject();
  if (!read.read(reader)) return false;
  m_viewSimulation->setSystemSimulation(read);
  bool const shown = setDataFromSystemSimulation(systemSimulation());
  startAnimation();
  return shown;
}

bool OxBaseViewerMainWidget::openSimulation(OxSystemSimulation const& simulation) {
  // Clearing empties the held simulation: given that one, show a copy.
  if (&simulation == &systemSimulation()) {
    // The copy has a different address, so the nested call skips this branch and the recursion
    // ends after one step.
    OxSystemSimulation const held = simulation;
    return openSimulation(held);
  }
  initParams();
  deleteContents();
  m_viewSimulation->setSystemSimulation(simulation);
  bool const shown = setDataFromSystemSimulation(systemSimulation());
  startAnimation();
  return shown;
}

// Writes the held simulation with the state and viewpoint stored in it; saveCurrentAs is the one
// that takes both from the screen.
bool OxBaseViewerMainWidget::saveAs(std::string const& name) {
  return systemSimulation().writeToFile(name, OxSim::OxSimulationToken);
}

bool OxBaseViewerMainWidget::saveCurrentAs(std::string const& name) {
  // Works on a copy, so saving changes neither the running simulation nor its time.
  OxSystemSimulation current = systemSimulation();
  if (state()) {
    OxManipulatorSystemState shown = *state();
    // The saved state becomes a starting state, so its time goes back to zero whatever the clock
    // shows.
    shown.setTime(0.0);
    current.setCurrentState(shown);
  }
  OxVisualizationParameters parameters = current.visualizationParameters();
  parameters.setPovParameters(getPovParameters());
  current.setVisualizationParameters(parameters);
  return current.writeToFile(name, OxSim::OxSimulationToken);
}

bool OxBaseViewerMainWidget::saveSystemAs(std::string const& name) {
  OxVisualizableStatedSystem document;
  systemSimulation().getVisualizableStatedSystem(document);
  return document.writeToFile(name, OxVis::OxVisualizableStatedSystemToken);
}

bool OxBaseViewerMainWidget::saveImageAs(std::string const& name) {
  OxImage image;
  // When the capture fails, no file is written. The depth variant below follows the same rule.
  if (!renderSceneAndCaptureImage(image, ColourCapture)) return false;
  return OxImageReaderWriter::write(image, name);
}

bool OxBaseViewerMainWidget::saveDepthImageAs(std::string const& name) {
  OxImage image;
  if (!renderSceneAndCaptureImage(image, DepthCapture)) return false;
  return OxImageReaderWriter::write(image, name);
}

void OxBaseViewerMainWidget::setFrameRate(std::uint32_t rate) {
  m_frameRate = rate;
  // The interval is in whole milliseconds: a rate of 100 gives 10, a rate of 30 gives 33, and
  // rates above 1000 give 0, which lets the timer fire whenever the event loop is idle. A rate of
  // 0 is stored but leaves the interval alone, which avoids the division.
  if (m_frameTimer && rate != 0) m_frameTimer->setInterval(int(1000.0 / rate));
}

// Puts back the defaults that hold until a simulation brings its own: nothing selected, 100 frames
// per second and cleared display flags. It has to run before setDataFromSystemSimulation, or it
// would overwrite the values taken from the file.
void OxBaseViewerMainWidget::initParams() {
  m_selectedManipulator = None;
  m_selectedEndEffector = None;
  setFrameRate(100);
  m_displayOptions.resetAllFlags();
  // A fresh start is in the view mouse mode, whatever the last file used.
  setDisplayMask(OxRenderTypes::GUIDE_FRAME_MARKER | OxRenderTypes::CENTER_OF_INTEREST_MARKER, false, false);
  m_updateFlags |= OxSGWindow::RELOAD;
}

void OxBaseViewerMainWidget::setInterfacePointer(OxSystemSimulation const* simulation) {
  // The previous interface is destroyed here. With a null simulation the new one exists but is not
  // initialised, so the null tests elsewhere pass.
  m_simulationInterface.reset(new OxSimulationInterface);
  if (simulation) m_simulationInterface->init(*simulation);
}

void OxBaseViewerMainWidget::triggerFrame() {
  m_viewSimulation->update(this);
  // Only queues a paint event; Qt merges several requests into one repaint when frames come faster
  // than they are drawn.
  update();
}

void OxBaseViewerMainWidget::onSensorInput(OxCoordinateSystemTransformationVector) {}

// Simulation and timer stop before the data they work on is removed. The signal comes last, so its
// slots find the widget already empty.
void OxBaseViewerMainWidget::deleteContents() {
  stopSimulation();
  stopAnimation();
  OxRenderWindow::deleteContents();
  m_viewSimulation->setSystemSimulation(OxSystemSimulation::nullObject());
  m_simulationInterface.reset();
  Q_EMIT signalDeleteContents();
}

void OxBaseViewerMainWidget::startSimulation() {
  // After deleteContents there is no interface and a start request does nothing, not even emit the
  // signal.
  if (!m_simulationInterface) return;
  // Emitted before the run begins, while stopSimulation emits its signal after the run has ended.
  Q_EMIT signalStartSimulation();
  m_viewSimulation->go();
}

void OxBaseViewerMainWidget::stopSimulation() {
  m_viewSimulation->stop();
  Q_EMIT signalStopSimulation();
}

void OxBaseViewerMainWidget::startAnimation() {
  if (m_frameTimer) m_frameTimer->start();
}

void OxBaseViewerMainWidget::stopAnimation() {
  if (m_frameTimer) m_frameTimer->stop();
}

void OxBaseViewerMainWidget::paintEvent(QPaintEvent* event) {
  m_performance.setRenderStartTime();
  OxSGWidgetQt::paintEvent(event);
  // Reports the time of the state just painted; without a state no frame is reported.
  if (OxManipulatorSystemState const* shown = state()) Q_EMIT signalFrameDone(shown->time());
}

void OxBaseViewerMainWidget::initializeGL() {
  OxSGWidgetQt::initializeGL();
  // When the render window cannot be set up, neither the defaults nor the input handler are
  // installed.
  if (!OxRenderWindow::init()) return;
  initParams();
  setInputHandler(new OxDefaultInputHandler(this));
}

void OxBaseViewerMainWidget::paintGL() {
  if (!systemReady())
    OxSGWidgetQt::paintGL();
  else
    renderScene();
}

bool OxBaseViewerMainWidget::checkIntersection(OxLineSegment const& segment, OxSystemPointEvent& event) {
  OxStatedSystem const& stated = systemSimulation().statedSystem();
  unsigned int const n = stated.system().manipulators().size();
  OxManipulatorSystemState const* shown = state();
  // The pick has to test the pose on the screen, so the shown positions are copied into the active
  // states first. The loop stops at the shorter of the two lists, and without a shown state the
  // active states keep their last positions.
  for (unsigned int i = 0; shown && i < n && i < shown->positionStates().size(); ++i) {
    if (OxManipulatorActiveState* active = activeState(i))
      active->setPositionState(shown->positionStates()[i]);
  }
  // Level 0 is used while the bounding volumes are hidden, so a pick follows what is displayed.
  unsigned int const level = displayMask(OxRenderTypes::BOUNDING_VOLUMES) ? BoundingVolumePickLevel : 0;
  stated.intersectLineSegment(segment, event, &m_systemActiveState, level);
  return event.isImpacted();
}

// Scalar code: vectorised, the rounding of x and y to single precision is lost.
OX_SCALAR_CODE void OxBaseViewerMainWidget::checkIntersection(QPoint const& point,
                                                              OxSystemPointEvent& event) {
  osgViewer::Viewer* const viewer = getViewer();
  if (!viewer) return;
  osg::Camera const* camera = viewer->getCamera();
  osg::Viewport const* viewport = camera->getViewport();
  if (!viewport) return;
  // Through the pixel's centre, where GL samples what it draws: through a
  // corner, a pick hits thin parts that no drawn pixel shows.
  double const x = point.x() + 0.5;
  // Qt counts rows from the top, OpenGL from the bottom. In a widget 600 high, row 0 becomes 599.5
  // and row 599 becomes 0.5.
  double const y = height() - point.y() - 0.5;
  // Maps normalised coordinates from -1..1 to pixels, and depth to 0..1. With a viewport 800 wide
  // starting at 0, x = 0 is shifted to 1 and scaled by 400, which is the middle column.
  osg::Matrixd const window = osg::Matrixd::translate(1.0, 1.0, 1.0) *
                              osg::Matrixd::scale(0.5 * viewport->width(), 0.5 * viewport->height(), 0.5) *
                              osg::Matrixd::translate(viewport->x(), viewport->y(), 0.0);
  // OSG multiplies row vectors from the left, so the matrices apply in reading order: view,
  // projection, window.
  osg::Matrixd const toWindow = camera->getViewMatrix() * camera->getProjectionMatrix() * window;
  osg::Matrixd fromWindow;
  // A parallel projection leaves the last column at 0, 0, 0, 1, and then the shorter 4x3 inversion
  // is enough. A perspective projection needs the full one. If the matrix cannot be inverted, the
  // event is left as it was given.
  bool const affine =
      toWindow(0, 3) == 0.0 && toWindow(1, 3) == 0.0 && toWindow(2, 3) == 0.0 && toWindow(3, 3) == 1.0;
  if (!(affine ? fromWindow.invert_4x3(toWindow) : fromWindow.invert_4x4(toWindow))) return;
  // Matrixd's product with a 3-vector divides by the homogeneous coordinate.
  osg::Vec3f const nearPoint = osg::Vec3d(x, y, 0.0) * fromWindow;
  // Window depth 0 lies on the near plane and 1 on the far plane, so the segment spans the whole
  // visible depth under the pixel.
  osg::Vec3f const farPoint = osg::Vec3d(x, y, 1.0) * fromWindow;
  checkIntersection(OxLineSegment(OxRenderTypes::osg2ox(osg::Vec3d(nearPoint)),
                                  OxRenderTypes::osg2ox(osg::Vec3d(farPoint))),
                    event);
}

void OxBaseViewerMainWidget::setGuideFrameToCurrentEndEffectorPose(unsigned int m,
                                                                   OxEndEffectorVector const& endEffectors) {
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      systemSimulation().statedSystem().system().manipulators();
  OxManipulatorSystemState const* shown = state();
  OxManipulatorActiveState* const active = m < manipulators.size() ? activeState(m) : nullptr;
  // Needs both an active state and a guide entry for m, so callers have to size
  // m_systemActiveState and vvTrans() beforehand.
  if (!active || m >= vvTrans().size()) return;
  // Brings the active state to the shown joint positions, from which the placements below are
  // calculated.
  if (shown && m < shown->positionStates().size()) active->setPositionState(shown->positionStates()[m]);
  std::vector<OxTransformation>& guides = vvTrans()[m];
  guides.resize(endEffectors.size());
  for (unsigned int k = 0; k < endEffectors.size(); ++k) {
    OxCoordinateSystemTransformation placement;
    endEffectors[k].calculatePlacement(manipulators[m], *active, placement);
    // Writes the placement straight into the guide's matrix entries, replacing the guide's earlier
    // pose.
    placement.assign16(guides[k].getEntry());
  }
}

void OxBaseViewerMainWidget::setEndEffectorForDisplayOption(unsigned int m, unsigned int link) {
  // Clearing the flags first means that only one link is marked at a time.
  m_displayOptions.resetEndDisplayFlagVec2D();
  m_displayOptions.setEndDisplayFlag(m, link);
}

void OxBaseViewerMainWidget::setLinkLabelMouseOver(bool on) {
  m_linkLabelMouseOver = on;
  // Without mouse tracking Qt sends move events only while a button is pressed.
  setMouseTracking(on);
}

// Removes one manipulator and then rebuilds what setDataFromSystemSimulation derived from the
// system: state, array sizes, interface, display flags and guide frames. It refuses an index out
// of range and a running simulation before anything is changed.
bool OxBaseViewerMainWidget::deleteManipulator(unsigned int index) {
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      systemSimulation().statedSystem().system().manipulators();
  if (index >= manipulators.size()) {
    Ox::Print::instance().write(4, "deleteManipulator: no manipulator %u among %u\n", index,
                                manipulators.size());
    return false;
  }
  if (m_viewSimulation->isSimulationRunning()) {
    QMessageBox::warning(this, tr("Viewer"),
                         tr("The simulation is running. Stop the simulation before deleting a manipulator."),
                         QMessageBox::Ok);
    return false;
  }
  setSystemReady(false);
  // Copied, not referenced, because the manipulator that owns the label is removed by the next
  // call.
  std::string const label = manipulators[index].label();
  if (systemSimulation().deleteManipulator(label) < 0) {
    setSystemReady(true);
    return false;
  }
  OxStatedSystem const& stated = systemSimulation().statedSystem();
  setState(stated.state());
  unsigned int const n = stated.system().manipulators().size();
  m_updateFlags |= OxSGWindow::RELOAD;
  m_systemActiveState.setNumManipulators(n);
  vvTrans().resize(n);
  if (m_simulationInterface) m_simulationInterface->init(systemSimulation());
  EndEffectorSets const& sets = systemSimulation().guideFrameEndEffectorSetVec();
  // Resizing does not move the remaining guides to their new index. After deleting manipulator 0
  // of 3, entry 0 still holds the removed one's frames until the last loop recalculates them.
  for (unsigned int i = 0; i < n; ++i) vvTrans()[i].resize(i < sets.size() ? sets[i].size() : 0);
  m_displayOptions = systemSimulation().visualizationParameters().displayOptions();
  m_displayOptions.setFlagsManipulatorSize(n);
  for (unsigned int j = 0; j < n; ++j)
    m_displayOptions.setFlagsLinkSize(j, stated.system().manipulators()[j].jointDof() + 1);
  // Runs after the active states and guide arrays have their new sizes, since the call returns
  // early for an index beyond either.
  for (unsigned int j = 0; j < n && j < sets.size(); ++j)
    setGuideFrameToCurrentEndEffectorPose(j, sets[j].endEffectors());
  setSystemReady(true);
  return true;
}

// The pointer leads into the vector of m_systemActiveState, so it should not be kept across
// setNumManipulators. An index out of range is reported and gives null.
OxManipulatorActiveState* OxBaseViewerMainWidget::activeState(unsigned int index) {
  auto& states = m_systemActiveState.manipulatorActiveStateVector();
  if (index >= states.size()) {
    Ox::Print::instance().write(4, "activeState: no manipulator %u among %u\n", index, states.size());
    return nullptr;
  }
  return &states[index];
}

OxTransformation* OxBaseViewerMainWidget::getSelectedGuideTrans() {
  return getGuideTrans(m_selectedManipulator, m_selectedEndEffector);
}

bool OxBaseViewerMainWidget::event(QEvent* event) {
  if (m_linkLabelMouseOver && event->type() == QEvent::ToolTip) {
    auto* const help = static_cast<QHelpEvent*>(event);
    OxSystemPointEvent hit;
    checkIntersection(help->pos(), hit);
    OxManipulatorLink const* link = nullptr;
    OxManipulatorSystem::ManipulatorVector const& manipulators =
        systemSimulation().statedSystem().system().manipulators();
    // The link stays null when the ray hits nothing or the manipulator index is out of range.
    if (hit.isImpacted() && hit.manipulatorID() < manipulators.size())
      link = manipulators[hit.manipulatorID()].linkByIndex(hit.linkID());
    // An empty text makes Qt hide a tip that is still showing, so moving off a link clears its
    // label.
    QToolTip::showText(help->globalPos(), link ? QString::fromLatin1(link->label().c_str()) : QString());
  }
  return OxSGWidgetQt::event(event);
}

void OxBaseViewerMainWidget::contextMenuEvent(QContextMenuEvent* event) {
  // The menu keeps the position in widget coordinates, while exec needs screen coordinates.
  m_contextMenu->setPos(event->pos());
  if (!m_contextMenu->isEmpty()) m_contextMenu->exec(event->globalPos());
  // The entries are dropped after each use, so they have to be added again before the next
  // request; an empty menu is not opened.
  m_contextMenu->clear();
}
