#ifndef OX_RENDCORE_SCENE_OXRENDERMORPHLINK_H
#define OX_RENDCORE_SCENE_OXRENDERMORPHLINK_H

#include <map>
#include <osg/Matrixd>
#include <osg/NodeVisitor>
#include <osg/StateSet>
#include <osg/Texture1D>
#include <osg/ref_ptr>

class OxRenderManipulator;

/// The matrix texture of one manipulator: one row of RGBA float texels, four
/// per joint link, texel 4j + c holding column c of link j's matrix.
class MorphTexture : public osg::Texture1D {};

/// Refills a matrix texture from the link nodes below a manipulator node:
/// each link's matrix accumulated with those of its ancestor link nodes,
/// relative to the manipulator node.
class MorphUpdateVisitor : public osg::NodeVisitor {
public:
  explicit MorphUpdateVisitor(MorphTexture* texture);
  void apply(osg::MatrixTransform& node) override;

private:
  osg::Matrixd m_matrix;
  osg::ref_ptr<MorphTexture> m_texture;
};

/// Visits the manipulator nodes of a graph without descending below any
/// matrix transform.
class MorphInitVisitor : public osg::NodeVisitor {
public:
  MorphInitVisitor();
  void apply(osg::MatrixTransform& node) override;
};

/// GPU skinning support: the link matrices of each manipulator go into a
/// matrix texture that a vertex program reads to move each vertex by the
/// weighted sum of up to eight link transformations. Used on the thread that
/// owns the GL context; the textures live for the whole process.
class OxRenderMorphLink {
public:
  static void init(osg::Node* node);
  /// The matrix texture of the manipulator's index, made on first use and
  /// refilled from its link nodes; null for a null manipulator.
  static osg::ref_ptr<MorphTexture> updateVertexTexture(OxRenderManipulator* manipulator);
  /// The skinning state for geometry following the manipulator's links
  /// (vertex attributes "matrixIndex1to4" 1, "weightValue1to4" 2,
  /// "matrixIndex5to8" 3, "weightValue5to8" 4); null for a null manipulator.
  static osg::ref_ptr<osg::StateSet> createGeometry(OxRenderManipulator* manipulator);

private:
  static std::map<unsigned int, osg::ref_ptr<MorphTexture>> m_MorphTextureMap;
};

#endif
