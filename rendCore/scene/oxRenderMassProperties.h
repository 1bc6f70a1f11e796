#ifndef OX_RENDCORE_SCENE_OXRENDERMASSPROPERTIES_H
#define OX_RENDCORE_SCENE_OXRENDERMASSPROPERTIES_H

#include <osg/NodeVisitor>

/// Shows each link's mass properties as the blue uniform solid ellipsoid of
/// its mass, centre of mass and inertia, a geode "<label> - Mass Prop <j>"
/// with node mask MASS_PROPERTIES at the link's frame node.
class OxRenderMassProperties {
public:
  /// Adds the overlay below every link node of `node` (again on every call).
  /// Nothing for null.
  static void init(osg::Node* node);
};

/// Adds the mass-property overlay while it traverses a scene.
class MassPropertiesVisitor : public osg::NodeVisitor {
public:
  MassPropertiesVisitor() : osg::NodeVisitor(UPDATE_VISITOR, TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::MatrixTransform& transform) override;
};

#endif
