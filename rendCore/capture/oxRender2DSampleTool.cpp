/*
 * Turns a scene into a grid of distances by drawing it in a hidden window and reading the depth
 * buffer back. A first frame sets the window up, then the camera gets a fixed orthographic
 * projection and a depth capture is attached, and a second frame fills the capture. Its integer
 * depths are rescaled linearly into the caller's rows. The self test runs this on a stored scene,
 * with an extent worked out from that scene's own point of view.
 */
#include "rendCore/capture/oxRender2DSampleTool.h"

#include <cmath>
#include <osg/Camera>
#include <osg/Image>
#include <osgViewer/Viewer>
#include <string>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "rendCore/window/oxRenderWindow.h"
#include "sensCore/image/oxImage.h"
#include "visualization/oxVisualizableStatedSystem.h"

bool OxRender2DSampleTool::get2DMap(OxStatedSystem const& system,
                                    OxCoordinateSystemTransformation const& view, unsigned int width,
                                    unsigned int height, double widthExtent, double heightExtent,
                                    double maxDistance, std::vector<std::vector<double> >& map) {
  // The near plane lies at 1, so a maxDistance of 1 or less leaves no depth range. The negated
  // comparison also turns a NaN distance away here, without a message.
  if (width == 0 || height == 0 || widthExtent == 0.0 || heightExtent == 0.0 || !(maxDistance > 1.0))
    return false;
  // The projection is made of these: a NaN or infinite one renders nothing
  // sound, and an infinite distance scales every depth to infinity.
  if (!std::isfinite(widthExtent) || !std::isfinite(heightExtent) || !std::isfinite(maxDistance)) {
    Ox::Print::instance().write(
        4, "OxRender2DSampleTool::get2DMap(): the extents and the maximum distance must be finite.\n");
    return false;
  }
  OxRenderWindow window;
  window.setStatedSystem(system);
  window.setWindowSize(width, height);
  OxPovParameters pov;
  pov.setFromViewTransformationAndDistance(view, maxDistance);
  window.setPovParameters(pov);
  window.setHideWindow(true);
  // A first frame sets the render stage up; the capture attaches to it.
  if (!window.renderScene(false)) {
    Ox::Print::instance().write(4, "OxRender2DSampleTool::get2DMap - Cannot open the sampling window.\n");
    return false;
  }

  osg::Camera* camera = window.getViewer()->getCamera();
  // Otherwise OSG would refit the near and far planes to the scene's bounds while culling, and the
  // 1 to maxDistance range that the depth scale relies on would be lost.
  camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  camera->setProjectionMatrixAsOrtho(-widthExtent / 2.0, widthExtent / 2.0, -heightExtent / 2.0,
                                     heightExtent / 2.0, 1.0, maxDistance);

  OxImage scratch;
  osg::ref_ptr<OxSGWindow::ImageCaptureDrawCallback> capture =
      new OxSGWindow::ImageCaptureDrawCallback(&scratch, OxSGWindow::ImageCaptureDrawCallback::DEPTH);
  window.setDrawCallback(capture.get());
  bool const rendered = window.renderScene(true);
  window.setDrawCallback(nullptr);

  osg::ref_ptr<osg::Image> const depth = capture->getCapturedImage();
  // The loop below reads width unsigned ints from height rows, so the size and the 32-bit depth
  // are checked before the map is touched.
  if (!depth->data() || depth->s() != int(width) || depth->t() != int(height) ||
      depth->getPixelSizeInBits() != 32) {
    Ox::Print::instance().write(
        4, "OxRender2DSampleTool::get2DMap - Captured %d x %d depth values, asked for %u x %u.\n",
        depth->data() ? depth->s() : 0, depth->data() ? depth->t() : 0, width, height);
    return false;
  }
  map.resize(height);
  // Orthographic depth is linear in distance: 0 is the near plane, 4294967295 the far one. With
  // maxDistance 101, a raw 2147483648 gives about 51.
  double const scale = (maxDistance - 1.0) / 4294967295.0;
  for (unsigned int r = 0; r < height; ++r) {
    auto const* row = reinterpret_cast<unsigned int const*>(depth->data(0, int(r)));
    map[r].resize(width);
    for (unsigned int c = 0; c < width; ++c) map[r][c] = 1.0 + scale * double(row[c]);
  }
  return rendered;
}

bool OxRender2DSampleTool::selfTest() const {
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/render");
  std::string const file = OxFileUtil::findFile("spaceShuttle.xml");
  OxVisualizableStatedSystem document;
  if (file.empty() || !document.readFromFile(file)) return false;
  OxPovParameters const& pov = document.visualizationParameters().povParameters();
  // The extent is the full height a perspective view sees at viewDistance, 2 d tan(fov / 2): for d
  // = 10 and a 90 degree opening, distance and extent are both 20.
  double const distance = 2.0 * pov.viewDistance();
  double const extent = std::tan(pov.fieldOfView() / 2.0) * distance;
  std::vector<std::vector<double> > map;
  return get2DMap(document.statedSystem(), pov.viewTransformation(), 256, 256, extent, extent, distance, map);
}
