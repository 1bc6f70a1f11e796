#ifndef OX_RENDCORE_SCENE_OXRENDERAXIS_H
#define OX_RENDCORE_SCENE_OXRENDERAXIS_H

#include <osg/MatrixTransform>
#include <osg/NodeVisitor>
#include <osg/ref_ptr>

/// The coordinate triad (x red, y green, z blue, unit length scaled by 0.2)
/// shown at every link's frames and, twice as large, at every manipulator's
/// base. One triad, node mask LINK_AXES, is built on first use and shared by
/// every place that shows it, so rescaling it resizes them all. Creation and
/// rescaling are locked.
class OxRenderAxis {
public:
  /// The shared triad transform "Axis", or with `geode` true its geode.
  static osg::ref_ptr<osg::Node> linkAxis(bool geode);
  /// Replaces the triad's scale.
  static void scaleAxis(double scale);
  /// Hangs the triad below every link node of `node` and at its frame node
  /// (once each), and a triad scaled by 2 below every manipulator node (again
  /// on every call). Nothing for null.
  static void init(osg::Node* node);
};

/// Attaches the shared triad while it traverses a scene.
class LinkAxisVisitor : public osg::NodeVisitor {
public:
  LinkAxisVisitor() : osg::NodeVisitor(UPDATE_VISITOR, TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::MatrixTransform& transform) override;
};

#endif
