#ifndef OX_CONVERTSYSTEM_FORMATS_OXVRML97CONVERSIONHANDLER_H
#define OX_CONVERTSYSTEM_FORMATS_OXVRML97CONVERSIONHANDLER_H

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/shapes/oxShapeAccumulator.h"
#include "vrml97/oxVrml97Parser.h"

class OxBasePhysicalExtent;
class OxDataMap;
class OxPolyPhysicalExtent;
class OxShape;
class OxVisualizableStatedSystem;

/// The parser callback that turns the parse tree of one VRML97 file into a
/// visualizable stated system: DEF/USE, Transform, Switch, Background and
/// Shape (Material; Box, Cylinder, IndexedFaceSet) are converted, all shapes
/// become the shape of one manipulator. Every fault in the tree writes a
/// message (type 4) and skips only the element concerned. References into
/// the tree live only during the call; a copy shares stream and target.
class OxVrml97ConversionHandler {
public:
  typedef OxVrml97Parser::Iterator Iterator;
  typedef OxVrml97Parser::ParseInfo ParseInfo;
  typedef decltype(ParseInfo::trees) Trees;
  typedef Trees::value_type TreeNode;
  typedef std::vector<TreeNode const*> TransformStack;
  typedef std::function<void(TreeNode const&)> Visitor;

  /// USE resolutions of one walk: DEF chains each used twice grow
  /// exponentially, so past this count no USE is followed and no shape added.
  static constexpr unsigned maxUseVisits = 2000;
  /// Nodes reached through DEF or USE inside one another: bounds the stack a
  /// long chain of definitions spends.
  static constexpr unsigned maxReferenceDepth = 100;

  OxVrml97ConversionHandler(std::ostream& diagnostics, OxVisualizableStatedSystem& target);

  void operator()(Iterator first, Iterator last, ParseInfo const& info);

  // The walk.
  void visitNode(TreeNode const& node);
  void visitReferenceableNode(TreeNode const& node, Visitor const& visitor);
  void visitTransformNode(TreeNode const& node);
  void visitSwitchNode(TreeNode const& node);
  void visitBackgroundNode(TreeNode const& node);

  // DEF and USE.
  void populateNodeDefMap(TreeNode const& node);
  static void registerNodeDef(TreeNode const& node, std::map<std::string, TreeNode const*>& map);
  static std::string getNodeUseName(TreeNode const& node);

  // Placing meshes: innermost Transform first.
  static void transformExtent(TransformStack const& stack, OxBasePhysicalExtent& extent);
  static void transformExtent(TreeNode const& transform, OxBasePhysicalExtent& extent);

  // Shapes.
  void visitShapeNode(TreeNode const& node);
  void visitAppearanceTypeNode(TreeNode const& node, OxDataMap& properties);
  void visitMaterialTypeNode(TreeNode const& node, OxDataMap& properties);
  void visitMaterialDefinition(TreeNode const& node, OxDataMap& properties);
  void visitGeometryTypeNode(TreeNode const& node, OxDataMap& properties);
  void visitBoxDefinition(TreeNode const& node, OxDataMap& properties);
  void visitCylinderDefinition(TreeNode const& node, OxDataMap& properties);
  void visitIndexedFaceSetDefinition(TreeNode const& node, OxDataMap& properties);
  static void visitCoordinateNode(TreeNode const& node, std::vector<double>& reals);
  static void visitNormalNode(TreeNode const& node, std::vector<double>& reals);
  /// The face-set assembly. Polygons naming a point that does not exist are
  /// dropped, and normals that do not match the points one to one are
  /// dropped, each after a message, so the mesh never indexes past a list.
  static void convert(std::vector<double> const& points, std::vector<int> const& coordIndex,
                      std::vector<double> const& normals, std::vector<int> const& normalIndex,
                      OxPolyPhysicalExtent& extent);

  /// Adds to the accumulator unless the USE cap was passed.
  void registerShapePtr(std::shared_ptr<OxShape> const& shape);

  // Readers of values. A text that does not convert gives a message and 0,
  // -1 or false.
  static std::string nodeValueAsString(TreeNode const& node);
  static bool checkNumChildren(TreeNode const& node, std::uint16_t count, char const* what);
  static double convertToReal(TreeNode const& node);
  static int convertToInteger(TreeNode const& node);
  static bool convertToBoolean(TreeNode const& node);
  static std::array<double, 3> convertToVec3f(TreeNode const& node);
  static std::array<double, 4> convertToVec4f(TreeNode const& node);
  static void convert(TreeNode const& node, std::vector<double>& reals);
  static void convert(TreeNode const& node, std::vector<int>& integers);

  static long ruleId(TreeNode const& node);
  /// A Field node named `name`.
  static bool isField(TreeNode const& node, char const* name);

  std::array<double, 3> const& backgroundColor() const { return m_backgroundColor; }

private:
  void finishShape(std::shared_ptr<OxShape> const& shape, OxBasePhysicalExtent& mesh,
                   OxDataMap const& properties);

  std::ostream& m_diagnostics;
  OxVisualizableStatedSystem& m_target;
  std::map<std::string, TreeNode const*> m_definitions;
  TransformStack m_transforms;
  OxShapeAccumulator m_shapes;
  std::array<double, 3> m_backgroundColor{{0.0, 0.0, 0.0}};
  // Nodes being visited through DEF or USE, outermost first.
  std::vector<TreeNode const*> m_referencePath;
  unsigned m_useVisits = 0;
  bool m_useCapPassed = false;
};

#endif
