#ifndef OX_RENDCORE_CAPTURE_OXRENDER2DSAMPLETOOL_H
#define OX_RENDCORE_CAPTURE_OXRENDER2DSAMPLETOOL_H

#include <vector>

class OxCoordinateSystemTransformation;
class OxStatedSystem;

/// Samples a stated system into a grid of distances, like a range image,
/// from the depth buffer of an orthographic view drawn in a hidden window.
class OxRender2DSampleTool {
public:
  /// Cell [r][c] (row 0 at the bottom) becomes the distance along `view`'s
  /// x axis from its origin to the first surface in the cell, between 1 and
  /// `maxDistance`; cells where nothing was hit read `maxDistance`. The
  /// sampled rectangle is `widthExtent` x `heightExtent` in the system's
  /// length unit, centred on the axis, with its up direction `view`'s y
  /// axis. False, with `map` untouched, for an empty grid or extent or a
  /// `maxDistance` not above 1; false, with a message, when the window
  /// cannot draw or captures another size than asked for.
  static bool get2DMap(OxStatedSystem const& system, OxCoordinateSystemTransformation const& view,
                       unsigned int width, unsigned int height, double widthExtent, double heightExtent,
                       double maxDistance, std::vector<std::vector<double> >& map);
  /// Samples "spaceShuttle.xml" of the data folder's "render" at 256 x 256
  /// from its point of view; true when it was read and sampled.
  bool selfTest() const;
};

#endif
