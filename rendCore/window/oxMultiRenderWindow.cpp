/*
 * Draws one scene into a grid of equal tiles, each through its own camera. setWindowParams works
 * out the grid and sizes the window, init adds the slave cameras and places the viewports, and
 * updateScene then aims the cameras by view mode. The setters for coordinates, eye points and
 * points of view only store their list and raise POINT_OF_VIEW; the next update applies it. The
 * length of m_cameras is the tile count, and loops over tile views start at 1 because tile 0 is
 * the main camera.
 */
#include "rendCore/window/oxMultiRenderWindow.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <osg/Camera>
#include <osg/Math>
#include <osg/Matrixd>
#include <osg/Vec3f>
#include <osgViewer/Viewer>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxScalarCode.h"
#include "sensCore/image/oxImage.h"
#include "visualization/oxRenderParameters.h"

namespace {

// Keeps about seven significant digits: 100000.001 becomes 100000.0.
osg::Vec3f singlePrecision(OxVector const& v) { return osg::Vec3f(float(v.x), float(v.y), float(v.z)); }

// Scalar code: vectorised, the rounding of x and y to single precision is lost.
OX_SCALAR_CODE osg::Matrixd lookAt(OxVector const& eye, OxVector const& centre, OxVector const& up) {
  return osg::Matrixd::lookAt(singlePrecision(eye), singlePrecision(centre), singlePrecision(up));
}

/// Sets the view matrix of a tile; a changed matrix makes its bound dirty.
void setView(osg::Camera* camera, osg::Matrixd const& projection, osg::Matrixd const& view) {
  if (!camera) return;
  // Set before the comparison below, because a tile whose field of view alone changed has an equal
  // view matrix and would otherwise keep its old projection.
  camera->setProjectionMatrix(projection);
  if (camera->getViewMatrix() == view) return;
  camera->setViewMatrix(view);
  camera->dirtyBound();
}

}  // namespace

OxMultiRenderWindow::OxMultiRenderWindow()
    : m_viewMode(NONE),
      m_columnsHint(0),
      m_rows(0),
      m_columns(0),
      m_tileWidth(0),
      m_tileHeight(0),
      m_initialised(false) {
  setName("OxMultiRenderWindow");
}

OxMultiRenderWindow::OxMultiRenderWindow(unsigned int tileWidth, unsigned int tileHeight, unsigned int count)
    : OxMultiRenderWindow() {
  // The result is dropped: a tile size of 0 leaves a window without tiles, and only the printed
  // message tells.
  setWindowParams(tileWidth, tileHeight, count);
}

OxMultiRenderWindow::~OxMultiRenderWindow() = default;

// The flag is not cleared when the window closes; the missing viewer is what sends init through
// the full set-up again.
bool OxMultiRenderWindow::initialised() const { return m_initialised && getViewer() != nullptr; }

void OxMultiRenderWindow::dropSlaveCameras() {
  osgViewer::Viewer* viewer = getViewer();
  for (std::size_t i = 1; i < m_cameras.size(); ++i) {
    if (!m_cameras[i]) continue;
    if (viewer) {
      // Looked up afresh for each camera, since removing a slave shifts the indices behind it. A
      // camera the viewer does not hold yields the number of slaves, which the next test rejects.
      unsigned int const slave = viewer->findSlaveIndexForCamera(m_cameras[i].get());
      if (slave < viewer->getNumSlaves()) viewer->removeSlave(slave);
    }
    m_cameras[i] = nullptr;
  }
}

bool OxMultiRenderWindow::setWindowParams(unsigned int tileWidth, unsigned int tileHeight,
                                          unsigned int count) {
  if (tileWidth == 0 || tileHeight == 0) {
    Ox::Print::instance().write(
        4, "OxMultiRenderWindow::setWindowParams - Tile size %u x %u: both must be at least 1.\n", tileWidth,
        tileHeight);
    return false;
  }
  if (count == 0) count = m_cameras.empty() ? 1u : static_cast<unsigned int>(m_cameras.size());
  if (count != m_cameras.size()) {
    // Has to precede the resize: a shorter list would lose the pointers by which the viewer's
    // slaves are found.
    dropSlaveCameras();
    m_cameras.resize(count);
    m_eyePoints.resize(count, OxVector(0.0, 0.0, 0.0));
    m_coords.resize(count);
  }
  m_tileWidth = tileWidth;
  m_tileHeight = tileHeight;
  // In 64 bits, so that a large hint or tile cannot wrap below the limit.
  if (m_columnsHint != 0 && std::uint64_t(m_columnsHint) * tileWidth <= theMaxDimension) {
    // The hint is not limited by the tile count: 10 columns for 3 tiles give a window ten tiles
    // wide with seven places empty.
    m_columns = m_columnsHint;
  } else {
    // 300 tiles of width 32 get 2048 / 32 = 64 columns. A tile wider than the maximum gets 0,
    // which must not reach the division below.
    m_columns = std::min(count, theMaxDimension / tileWidth);
    if (m_columns == 0) {
      Ox::Print::instance().write(
          4, "OxMultiRenderWindow::init - Desired window size exceeds max dimension (%u)\n", theMaxDimension);
      return false;
    }
  }
  // Rounds up so that a partly filled last row counts: 300 tiles in 64 columns make 363 / 64 = 5
  // rows.
  m_rows = (count + m_columns - 1) / m_columns;
  if (std::uint64_t(m_rows) * tileHeight > theMaxDimension) {
    Ox::Print::instance().write(4, "OxMultiRenderWindow::init - Exceeded height dimension (%u).\n",
                                theMaxDimension);
    return false;
  }
  // Qualified on purpose: this class's own override would take the grid size for a tile size and
  // call back into this method.
  OxSGWindow::setWindowSize(m_columns * tileWidth, m_rows * tileHeight);
  // Every tile camera draws a tile, not the whole window.
  setAspectRatio(double(tileWidth) / double(tileHeight));
  // New cameras for a new count; the viewports follow any change of the grid.
  if (initialised()) init();
  return true;
}

bool OxMultiRenderWindow::setWindowSize(unsigned int width, unsigned int height) {
  // Size and ratio are both set before either result is tested, so a changed size cannot skip the
  // ratio. A zero side uses ratio 1.0 to avoid the division, and setWindowParams rejects it
  // afterwards.
  bool const sizeChanged = OxWindow::setWindowSize(width, height);
  bool const ratioChanged =
      setAspectRatio((width == 0 || height == 0) ? 1.0 : double(width) / double(height));
  if (!sizeChanged && !ratioChanged) return false;
  return setWindowParams(width, height, 0);
}

bool OxMultiRenderWindow::setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x,
                                              unsigned int y) {
  // The position is set even if the sizing returned false, which can simply mean that nothing
  // changed.
  bool const sized = setWindowSize(width, height);
  bool const placed = setWindowPos(x, y, true);
  return sized && placed;
}

void OxMultiRenderWindow::setNumColumnsHint(unsigned int columns) {
  if (columns == m_columnsHint) return;
  m_columnsHint = columns;
  // Before the first layout the hint is only stored, and setWindowParams reads it later. The 0
  // keeps the present tile count.
  if (m_tileWidth != 0 && m_tileHeight != 0) setWindowParams(m_tileWidth, m_tileHeight, 0);
}

unsigned int OxMultiRenderWindow::getNumWindows() const {
  return static_cast<unsigned int>(m_cameras.size());
}

void OxMultiRenderWindow::getSingleWindowSize(unsigned int& width, unsigned int& height) const {
  width = m_tileWidth;
  height = m_tileHeight;
}

void OxMultiRenderWindow::setCoords(OxXmlVectorType<OxCoordinateSystemTransformation> const& coords,
                                    ViewMode mode) {
  m_viewMode = mode;
  m_coords = coords;
  // Needs the grid first: without tiles the limit is 0 and the whole list is cut away. A shorter
  // list is accepted and leaves the remaining tiles as they are.
  if (m_coords.size() > getNumWindows()) {
    Ox::Print::instance().write(
        4, "OxMultiRenderWindow::setCoords - Setting more values than windows.  Truncating.\n");
    m_coords.resize(getNumWindows());
  }
  m_updateFlags |= POINT_OF_VIEW;
}

void OxMultiRenderWindow::setEyePoints(std::vector<OxVector> const& eyePoints) {
  m_viewMode = EYE_POINTS;
  m_eyePoints = eyePoints;
  if (m_eyePoints.size() > getNumWindows()) {
    Ox::Print::instance().write(
        4, "OxMultiRenderWindow::setEyePoints - Setting more values than windows.  Truncating.\n");
    m_eyePoints.resize(getNumWindows());
  }
  m_updateFlags |= POINT_OF_VIEW;
}

void OxMultiRenderWindow::setPovParametersVector(OxXmlVectorType<OxPovParameters> const& povs) {
  m_viewMode = POV_PARAMETERS;
  m_povs = povs;
  if (m_povs.size() > getNumWindows()) {
    Ox::Print::instance().write(
        4, "OxMultiRenderWindow::setPovParametersVector - Setting more values than windows.  Truncating.\n");
    m_povs.resize(getNumWindows());
  }
  m_updateFlags |= POINT_OF_VIEW;
}

bool OxMultiRenderWindow::init() {
  // On a repeated call, as after a new layout, only missing cameras are created while every
  // viewport is set again.
  if (!initialised()) {
    if (!OxRenderWindow::init()) return false;
    // Cameras kept from a closed viewer belong to another context.
    for (std::size_t i = 1; i < m_cameras.size(); ++i) m_cameras[i] = nullptr;
  }
  osgViewer::Viewer* viewer = getViewer();
  osg::Camera* main = viewer->getCamera();
  unsigned int const count = getNumWindows();
  for (unsigned int row = 0; row < m_rows; ++row) {
    for (unsigned int column = 0; column < m_columns; ++column) {
      unsigned int const i = row * m_columns + column;
      // The last row may be partly filled, so the grid can have more places than cameras.
      if (i >= count) break;
      if (i == 0) {
        m_cameras[0] = main;
      } else if (!m_cameras[i]) {
        osg::ref_ptr<osg::Camera> camera = new osg::Camera;
        // Sharing the main camera's context puts all tiles into the same window.
        camera->setGraphicsContext(main->getGraphicsContext());
        camera->setClearColor(osg::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
        camera->setCullMask(main->getCullMask());
        // The tile's own matrices are what it draws with; a relative slave
        // would take the main camera's on every frame.
        camera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
        // The last argument makes the slave draw the viewer's own scene data, so no tile needs a
        // scene of its own.
        viewer->addSlave(camera.get(), osg::Matrixd::identity(), osg::Matrixd::identity(), true);
        m_cameras[i] = camera;
      }
      // OpenGL counts y from the bottom while rows count from the top: with 3 rows of height 100,
      // row 0 starts at y = 200 and row 2 at 0.
      m_cameras[i]->setViewport(int(column * m_tileWidth), int((m_rows - 1 - row) * m_tileHeight),
                                int(m_tileWidth), int(m_tileHeight));
    }
  }
  viewer->setSceneData(getNode().get());
  m_initialised = true;
  return true;
}

void OxMultiRenderWindow::updateScene() {
  OxRenderWindow::updateScene();
  // The base update can return early, for instance when loading fails. If POINT_OF_VIEW is still
  // raised then, the tiles wait for a later update.
  if (!initialised() || (m_updateFlags & POINT_OF_VIEW)) return;
  updateTileCameras();
  getViewer()->updateSlaves();
}

bool OxMultiRenderWindow::renderSceneAndCaptureImage(OxImage& image, unsigned int flags) {
  if (getNumWindows() <= 1 || (flags & ImageCaptureDrawCallback::DEPTH))
    return OxRenderWindow::renderSceneAndCaptureImage(image, flags);
  if (!renderScene(false)) return false;
  makeCurrent();
  unsigned int width = 0, height = 0;
  getWindowSize(width, height);
  m_captureRows.resize(3 * std::size_t(width) * height);
  // Under the default alignment of 4, a row of five pixels would be written as 16 bytes instead of
  // 15 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Read before the swap, after which the contents of the back buffer are undefined.
  glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGB, GL_UNSIGNED_BYTE, m_captureRows.data());
  swapBuffers();
  // Stored as the scene-graph window's capture stores its read-back.
  unsigned char* out = nullptr;
  if (flags & ImageCaptureDrawCallback::BOTTOM_UP) {
    image.zeroFlippedImage(3, 0, width, height);
    out = image.flippedMultibytePointer();
  } else {
    image.zeroImage(3, 0, width, height);
    out = image.multibytePointer();
  }
  if (!out) return false;
  if (!m_captureRows.empty()) std::memcpy(out, m_captureRows.data(), m_captureRows.size());
  return true;
}

void OxMultiRenderWindow::updateTileCameras() {
  osg::Matrixd const projection = getViewer()->getCamera()->getProjectionMatrix();
  unsigned int const count = getNumWindows();
  OxPovParameters const& pov = m_visualizationParameters.povParameters();
  switch (m_viewMode) {
    case NONE:
      if (count >= 2)
        Ox::Print::instance().write(4, "OxMultiRenderWindow::setGL - No view mode specified.\n");
      return;
    case COORDINATES_AS_EYE_TRANSFORMS: {
      unsigned int const n = std::min(m_coords.size(), count);
      m_eyePoints.resize(n);
      for (unsigned int i = 1; i < n; ++i) m_eyePoints[i] = m_coords[i] * pov.eyepoint();
      // The conversion happens once, so later moves of the window's eye point no longer carry the
      // tiles along until setCoords is called again.
      m_viewMode = EYE_POINTS;
    }
      [[fallthrough]];
    case EYE_POINTS: {
      unsigned int const n = std::min(static_cast<unsigned int>(m_eyePoints.size()), count);
      for (unsigned int i = 1; i < n; ++i)
        setView(m_cameras[i].get(), projection, lookAt(m_eyePoints[i], pov.centerOfInterest(), pov.up()));
      return;
    }
    case COORDINATES_AS_VIEW_MATRICES: {
      unsigned int const n = std::min(m_coords.size(), count);
      for (unsigned int i = 1; i < n; ++i) {
        // The values are used as the view matrix directly; the window's centre of interest and up
        // vector play no part.
        double m[16];
        m_coords[i].assign16(m);
        setView(m_cameras[i].get(), projection, osg::Matrixd(m));
      }
      return;
    }
    case POV_PARAMETERS: {
      unsigned int const n = std::min(m_povs.size(), count);
      double const farClipping = m_visualizationParameters.renderParameters().farClippingDistance();
      for (unsigned int i = 1; i < n; ++i) {
        OxPovParameters const& tile = m_povs[i];
        double const distance = tile.viewDistance();
        // A distance of 4 gives a near plane of 0.5; the floor of 0.001 keeps it positive at
        // distance 0, as a perspective requires. The far plane is at least twice the distance, so
        // the centre of interest stays inside.
        double const zNear = std::max(distance / 8.0, 0.001);
        double const zFar = std::max(2.0 * distance, farClipping);
        // The point of view holds radians; the perspective takes degrees.
        osg::Matrixd const perspective =
            osg::Matrixd::perspective(osg::RadiansToDegrees(tile.fieldOfView()), aspectRatio(), zNear, zFar);
        setView(m_cameras[i].get(), perspective, lookAt(tile.eyepoint(), tile.centerOfInterest(), tile.up()));
      }
      return;
    }
  }
  // Every enumerator returns above, so only a value cast from outside the enumeration gets here.
  Ox::Print::instance().write(4, "OxMultiRenderWindow::setGL - invalid view mode.\n");
}
