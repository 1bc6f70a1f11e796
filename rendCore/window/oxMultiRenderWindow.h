#ifndef OX_RENDCORE_WINDOW_OXMULTIRENDERWINDOW_H
#define OX_RENDCORE_WINDOW_OXMULTIRENDERWINDOW_H

#include <osg/ref_ptr>
#include <vector>

#include "foundCore/oxVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "rendCore/window/oxRenderWindow.h"
#include "visualization/oxPovParameters.h"
#include "xml/oxXmlVectorType.h"

namespace osg {
class Camera;
}

/// One stated system in a grid of equal tiles, each drawn by a camera of its
/// own. Tile 0 is the viewer's main camera, steered as in any render window;
/// tiles 1 and up are slave cameras whose views follow the view mode. Tiles
/// are numbered row by row from the top left. The window is at most 2048
/// pixels wide and 2048 high.
class OxMultiRenderWindow : public OxRenderWindow {
public:
  /// How `updateScene` sets the cameras of tiles 1 and up.
  enum ViewMode : unsigned int {
    /// The tiles are left as they are.
    NONE = 0,
    /// Each tile's eye point is its transformation applied to the window's
    /// eye point; after one update the window is in `EYE_POINTS`.
    COORDINATES_AS_EYE_TRANSFORMS = 1,
    /// Each tile looks from its eye point at the window's centre of interest.
    EYE_POINTS = 2,
    /// Each tile's view matrix is its transformation.
    COORDINATES_AS_VIEW_MATRICES = 3,
    /// Each tile has a point of view of its own (field of view in radians).
    POV_PARAMETERS = 4
  };

  /// The largest window width and height, in pixels.
  static unsigned int const theMaxDimension = 2048;

  /// No tiles; `setWindowParams` or `setWindowSize` lays the grid out.
  OxMultiRenderWindow();
  /// Tile width and height in pixels and the tile count, laid out at once.
  OxMultiRenderWindow(unsigned int tileWidth, unsigned int tileHeight, unsigned int count);
  ~OxMultiRenderWindow() override;

  /// The size of one tile. Lays the grid out when the window size or the
  /// aspect ratio changed; true when it did.
  bool setWindowSize(unsigned int width, unsigned int height) override;
  /// Tile size and window position; true when the grid was laid out and the
  /// position changed.
  bool setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x, unsigned int y) override;
  /// The render window's init once, then a camera and a viewport per tile.
  /// False when the render window cannot be initialised.
  bool init() override;
  /// The render window's update, then the tile cameras by view mode.
  void updateScene() override;
  /// Colour captures read the whole grid once every tile has drawn; depth
  /// captures and single tiles are the scene-graph window's.
  bool renderSceneAndCaptureImage(OxImage& image, unsigned int flags) override;
  using OxRenderWindow::renderSceneAndCaptureImage;
  /// Shows "spaceShuttle.xml" of the data folder's "render", then 300 views
  /// of "plumegpe.xml" (or the shuttle again) from the orientations of the
  /// 600-cell, captured to "./selfTest/gridPEoutput.tif" and shown for 2 s.
  bool selfTest() const override;

  /// Tile width and height in pixels (each at least 1) and tile count (0:
  /// the present count, at least 1). Sizes the window to the grid; false,
  /// with a message and the window size unchanged, when a size is 0 or the
  /// grid exceeds `theMaxDimension`. On an initialised window a new count
  /// replaces the slave cameras and every change re-lays the viewports.
  virtual bool setWindowParams(unsigned int tileWidth, unsigned int tileHeight, unsigned int count);
  virtual unsigned int getNumWindows() const;
  virtual void getSingleWindowSize(unsigned int& width, unsigned int& height) const;
  /// Columns wanted (0: as many as fit); re-lays the grid when it changes.
  /// Ignored when that many tiles do not fit in the maximum width.
  virtual void setNumColumnsHint(unsigned int columns);
  /// Eye points of the tiles, in `EYE_POINTS` mode; a longer list than
  /// tiles is cut.
  virtual void setEyePoints(std::vector<OxVector> const& eyePoints);
  /// Points of view of the tiles, in `POV_PARAMETERS` mode; a longer list
  /// than tiles is cut.
  virtual void setPovParametersVector(OxXmlVectorType<OxPovParameters> const& povs);
  /// Transformations of the tiles, read as `mode` says; a longer list than
  /// tiles is cut.
  virtual void setCoords(OxXmlVectorType<OxCoordinateSystemTransformation> const& coords, ViewMode mode);

  ViewMode viewMode() const { return m_viewMode; }
  unsigned int rows() const { return m_rows; }
  unsigned int columns() const { return m_columns; }
  /// Entry i is tile i's camera; empty entries before init.
  std::vector<osg::ref_ptr<osg::Camera> > const& tileCameras() const { return m_cameras; }
  std::vector<OxVector> const& eyePoints() const { return m_eyePoints; }

private:
  bool initialised() const;
  /// Removes the slave cameras of tiles 1 and up from the viewer and drops
  /// them.
  void dropSlaveCameras();
  void updateTileCameras();

  std::vector<osg::ref_ptr<osg::Camera> > m_cameras;
  OxXmlVectorType<OxCoordinateSystemTransformation> m_coords;
  std::vector<OxVector> m_eyePoints;
  OxXmlVectorType<OxPovParameters> m_povs;
  ViewMode m_viewMode;
  unsigned int m_columnsHint;
  unsigned int m_rows;
  unsigned int m_columns;
  unsigned int m_tileWidth;
  unsigned int m_tileHeight;
  bool m_initialised;
  std::vector<unsigned char> m_captureRows;
};

#endif
