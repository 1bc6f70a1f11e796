#ifndef OX_RENDCORE_SCENE_OXRENDERGRIDPHYSICALEXTENT_H
#define OX_RENDCORE_SCENE_OXRENDERGRIDPHYSICALEXTENT_H

#include <osg/Geode>
#include <osg/StateAttribute>

#include "geometry/spatial/oxXmlVectorVector.h"

class OxGridPhysicalExtent;

/// Draws a grid extent's volume by GPU ray casting: the volume's bounding
/// box, a 3-D float texture of the cell values on unit 0, the colour
/// look-up table as a 1-D texture on unit 1, and the plume shaders found in
/// "/software/render/src/rendCore" under the folder that `OX_TOOLKITS` names.
class OxRenderGridPhysicalExtent {
public:
  /// The geode of the volume; the caller takes the reference. Null for a
  /// null extent, when `OX_TOOLKITS` is not set, and, reported, when a cell
  /// count is below 1 or the extent holds fewer values than cells. A shader
  /// file that cannot be loaded is reported and left out of the program.
  static osg::Geode* init(OxGridPhysicalExtent const* extent);
  /// An `osg::Texture1D` of the table's colours (components 0 to 1, bytes
  /// clamped to 0..255); a 256-entry grey ramp for an empty table.
  static osg::StateAttribute* createLUTTexture(OxXmlVectorVector const& table);
};

#endif
