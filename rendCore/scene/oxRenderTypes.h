#ifndef OX_RENDCORE_SCENE_OXRENDERTYPES_H
#define OX_RENDCORE_SCENE_OXRENDERTYPES_H

#include <osg/Matrixd>
#include <osg/Quat>
#include <osg/Vec3d>
#include <osg/Vec3f>
#include <osg/Vec4d>
#include <ostream>

class OxColor;
class OxOrientation;
class OxTransformation;
class OxVector;

/// What the scene-graph parts share: conversions between the toolkit's value
/// types and the scene graph's, the display-attribute bits used as node
/// masks, and the attribute bits of a shape node. Stateless.
class OxRenderTypes {
public:
  /// Node masks: a camera draws the nodes whose mask shares a bit with its
  /// display mask. Single bits, combined with bitwise OR.
  enum DisplayAttributes : unsigned int {
    SHAPES = 1,
    BOUNDING_VOLUMES = 2,
    LINK_AXES = 4,
    MASS_PROPERTIES = 8,
    GUIDE_FRAME_MARKER = 4096,
    CENTER_OF_INTEREST_MARKER = 8192
  };

  /// Bits of a shape node's attribute set.
  enum Attributes : unsigned int {
    /// The node follows deformations of its mesh.
    DEFORMABLE = 1,
    /// Cleared when the selection's non-selection pass takes the selected
    /// flag away.
    SELECTED = 2
  };

  static osg::Vec3d ox2osg(OxVector const& v);
  static void ox2osg(OxVector const& v, osg::Vec3d& out);
  static OxVector osg2ox(osg::Vec3d const& v);
  static void osg2ox(osg::Vec3d const& v, OxVector& out);
  /// Red, green, blue, alpha.
  static osg::Vec4d ox2osg(OxColor const& color);
  /// Components 0 to 3 in order (the toolkit's scalar part goes first).
  static osg::Quat ox2osg(OxOrientation const& orientation);
  /// The four components in order, then normalised.
  static void osg2ox(osg::Quat const& q, OxOrientation& out);
  /// The 16 entries in the same order.
  static osg::Matrixd ox2osg(OxTransformation const& t);
  static void osg2ox(osg::Matrixd const& m, OxTransformation& out);
};

/// The four components in storage order, separated by ", ".
std::ostream& operator<<(std::ostream& stream, osg::Quat const& q);
/// x, y, z separated by ", ".
std::ostream& operator<<(std::ostream& stream, osg::Vec3f const& v);
/// "Quat(<rotation>), trans(<translation>)", the translation in single
/// precision.
std::ostream& operator<<(std::ostream& stream, osg::Matrixd const& m);

#endif
