/*
 * Turns the parse tree of a VRML97 text into a visualizable stated system. operator() first
 * records every DEF name, then walks the tree: visitNode hands the node types it knows to their
 * own visitors and follows DEF and USE through visitReferenceableNode. Transform nodes are stacked
 * on the way down, and transformExtent applies such a stack to an extent. The name map, transform
 * stack and reference path point into the parse tree, so they hold only while it lives. Input of
 * an unexpected form gives a message and a default value or a skipped node.
 */
#include "convertSystem/formats/oxVrml97ConversionHandler.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <charconv>
#include <ostream>

#include "convertSystem/formats/oxShortDecimal.h"
#include "convertSystem/loaders/oxPhysicalSystemExpander.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "vrml97/oxVrml97Grammar.h"
#include "vrml97/oxVrml97TreeXml.h"

namespace {

// The text is passed as an argument, not as the format, so a percent sign in it does no harm.
void message(char const* text) { Ox::Print::instance().write(4, "%s", text); }

// On failure `value` keeps what the caller put there, which visitSwitchNode relies on. The whole
// text has to be a number: "12abc" fails.
template <typename T>
bool lexical(std::string const& text, T& value, char const* what) {
  try {
    value = boost::lexical_cast<T>(text);
    return true;
  } catch (boost::bad_lexical_cast const&) {
    Ox::Print::instance().write(4, "Unable to convert the value (%s) to %s!\n", text.c_str(), what);
    return false;
  }
}

// Plain decimal texts, the bulk of a file, are read with from_chars, which
// rounds as the stream behind lexical_cast does; a leading '+', a value out
// of range and every other form are left to lexical_cast, which decides them
// as it always did.
template <typename T>
std::from_chars_result fromChars(char const* first, char const* last, T& value) {
  return std::from_chars(first, last, value);
}

// Overload resolution prefers this plain function to the template for double, so readNumber can
// make the same call for either type.
std::from_chars_result fromChars(char const* first, char const* last, double& value) {
  return oxFromChars(first, last, value);
}

// Gives the same result as lexical_cast but tries the quick way first. `value` is written only on
// success.
template <typename T>
bool readNumber(OxVrml97ConversionHandler::TreeNode const& node, T& value, char const* what) {
  std::size_t const length = static_cast<std::size_t>(node.value.end() - node.value.begin());
  if (length > 0) {
    // Treats the node's characters as one contiguous block. The length test above is needed, since
    // an empty range has no first character to take the address of.
    char const* const first = &*node.value.begin();
    char const* const last = first + length;
    // Looks past a minus sign: "-5" gives '5' and "-.5" gives '.', while a lone "-" stays '-' and
    // goes to lexical_cast. Words such as "inf" are kept from from_chars the same way.
    char const lead = first[0] == '-' && length > 1 ? first[1] : first[0];
    if ((lead >= '0' && lead <= '9') || lead == '.') {
      T parsed{};
      std::from_chars_result const result = fromChars(first, last, parsed);
      // The whole text must have been used. For an integer, "0x1F" stops at the 'x' after reading
      // 0, so it is not taken as 0 but left to lexical_cast.
      if (result.ec == std::errc() && result.ptr == last) {
        value = parsed;
        return true;
      }
    }
  }
  return lexical(OxVrml97ConversionHandler::nodeValueAsString(node), value, what);
}

}  // namespace

OxVrml97ConversionHandler::OxVrml97ConversionHandler(std::ostream& diagnostics,
                                                     OxVisualizableStatedSystem& target)
    : m_diagnostics(diagnostics), m_target(target) {}

long OxVrml97ConversionHandler::ruleId(TreeNode const& node) { return node.value.id().to_long(); }

// A field's node has the field's name as its own text; what the field holds is in its children.
bool OxVrml97ConversionHandler::isField(TreeNode const& node, char const* name) {
  return ruleId(node) == OxVrml97Grammar::fieldId && nodeValueAsString(node) == name;
}

void OxVrml97ConversionHandler::operator()(Iterator /*first*/, Iterator last, ParseInfo const& info) {
  // After an incomplete parse the target stays as it was; only up to 150 characters from where the
  // parser stopped are shown.
  if (!info.full) {
    if (info.match) m_diagnostics << info.length << " characters were consumed!" << std::endl;
    Iterator it = info.stop;
    for (unsigned count = 0; it != last && count < 150; ++it, ++count) m_diagnostics << *it;
    m_diagnostics << '\n';
    return;
  }
  oxVrml97WriteTreeXml(m_diagnostics, info.trees);
  // The state of an earlier run is reset, so that its colour, its count of USE visits and a passed
  // cap do not carry over.
  m_backgroundColor = {{0.0, 0.0, 0.0}};
  m_useVisits = 0;
  m_useCapPassed = false;
  m_referencePath.clear();
  // All names are recorded before any node is visited, so a USE finds its DEF wherever it stands
  // in the text.
  for (TreeNode const& tree : info.trees) populateNodeDefMap(tree);
  for (TreeNode const& tree : info.trees) visitNode(tree);

  OxIndividualManipulator manipulator;
  // Without any shape the manipulator keeps the one it was made with.
  if (m_shapes.numShapesAccumulated() > 0) manipulator.setShape(*m_shapes.accumulatedShape());
  // The transforms and definitions are pointers into the trees of `info`, so they are dropped
  // before the call returns.
  m_transforms.clear();
  m_definitions.clear();
  m_shapes.clear();

  OxPhysicalSystemExpander const expander;
  OxStatedSystem stated;
  expander.convertIndividualManipulatorToStatedSystem(manipulator, stated);
  expander.convertStatedSystemToVisualizableStatedSystem(stated, m_target);
  // Both parameter objects are local copies: the changed render parameters have to go back into
  // the visualization parameters, and those into the target, or the colour is lost.
  OxVisualizationParameters visualization = m_target.visualizationParameters();
  OxRenderParameters render = visualization.renderParameters();
  render.setBackgroundColor(OxColor(m_backgroundColor[0], m_backgroundColor[1], m_backgroundColor[2], 1.0));
  visualization.setRenderParameters(render);
  m_target.setVisualizationParameters(visualization);
}

// The four types named here end the general descent, and their visitors decide which children are
// followed. Any other node, such as a Group, is passed through to its children.
void OxVrml97ConversionHandler::visitNode(TreeNode const& node) {
  long const id = ruleId(node);
  if (id == OxVrml97Grammar::nodeTypeId) {
    std::string const type = nodeValueAsString(node);
    if (type == "Background") return visitBackgroundNode(node);
    if (type == "Shape") return visitShapeNode(node);
    if (type == "Switch") return visitSwitchNode(node);
    if (type == "Transform") return visitTransformNode(node);
  } else if (id == OxVrml97Grammar::nodeDefStatementId || id == OxVrml97Grammar::nodeUseStatementId) {
    return visitReferenceableNode(node, [this](TreeNode const& n) { visitNode(n); });
  }
  for (TreeNode const& child : node.children) visitNode(child);
}

// Goes on below a DEF as well, so nested definitions are found, as are those in branches that
// visitNode does not enter, such as a Switch choice that is not taken.
void OxVrml97ConversionHandler::populateNodeDefMap(TreeNode const& node) {
  if (ruleId(node) == OxVrml97Grammar::nodeDefStatementId) registerNodeDef(node, m_definitions);
  for (TreeNode const& child : node.children) populateNodeDefMap(child);
}

namespace {

// The checks of a DEF statement; its defined node, or null after a message.
OxVrml97ConversionHandler::TreeNode const* definedNode(OxVrml97ConversionHandler::TreeNode const& node) {
  using H = OxVrml97ConversionHandler;
  if (H::ruleId(node) != OxVrml97Grammar::nodeDefStatementId) {
    message("OxVrml97ConversionHandler::registerNodeDef requires a NodeDefStatement!\n");
    return nullptr;
  }
  // The count is checked before the children are indexed. "DEF Wheel Shape {...}" gives the three
  // children "DEF", the name and the node.
  if (!H::checkNumChildren(node, 3, "NodeDefStatement")) return nullptr;
  if (H::nodeValueAsString(node.children[0]) != "DEF") {
    message("Expected NodeDefStatement to begin with DEF child!\n");
    return nullptr;
  }
  if (H::ruleId(node.children[1]) != OxVrml97Grammar::nodeNameId) {
    message("Expected second child of NodeDefStatement to be a NodeNameId!\n");
    return nullptr;
  }
  if (H::ruleId(node.children[2]) != OxVrml97Grammar::nodeTypeId) {
    message("Expected third child of NodeDefStatement to be a NodeTypeId!\n");
    return nullptr;
  }
  return &node.children[2];
}

}  // namespace

void OxVrml97ConversionHandler::registerNodeDef(TreeNode const& node,
                                                std::map<std::string, TreeNode const*>& map) {
  TreeNode const* defined = definedNode(node);
  // emplace does not replace an entry, so a name defined twice keeps the node of its first DEF.
  if (defined != nullptr) map.emplace(nodeValueAsString(node.children[1]), defined);
}

// An empty string means that a check failed and a message has been written.
std::string OxVrml97ConversionHandler::getNodeUseName(TreeNode const& node) {
  if (ruleId(node) != OxVrml97Grammar::nodeUseStatementId) {
    message("OxVrml97ConversionHandler::getNodeUseName requires a NodeUseStatement!\n");
    return std::string();
  }
  if (!checkNumChildren(node, 2, "NodeUseStatement")) return std::string();
  if (nodeValueAsString(node.children[0]) != "USE") {
    message("Expected NodeUseStatement to begin with USE child!\n");
    return std::string();
  }
  if (ruleId(node.children[1]) != OxVrml97Grammar::nodeNameId) {
    message("Expected second child of NodeUseStatement to be a NodeNameId!\n");
    return std::string();
  }
  return nodeValueAsString(node.children[1]);
}

// Finds the node behind a DEF or USE and visits it with that node on the reference path. A plain
// node goes to the visitor directly and does not count as a level.
void OxVrml97ConversionHandler::visitReferenceableNode(TreeNode const& node, Visitor const& visitor) {
  long const id = ruleId(node);
  TreeNode const* target = nullptr;
  if (id == OxVrml97Grammar::nodeDefStatementId) {
    target = definedNode(node);
    if (target == nullptr) return;
  } else if (id == OxVrml97Grammar::nodeUseStatementId) {
    std::string const name = getNodeUseName(node);
    if (name.empty()) return message("Unable to determine the name for the NodeUseStatement!\n");
    auto const found = m_definitions.find(name);
    if (found == m_definitions.end()) {
      Ox::Print::instance().write(4, "Unknown node name used in NodeUseStatement (%s)!\n", name.c_str());
      return;
    }
    target = found->second;
    // A node used inside itself would be visited without end.
    if (std::find(m_referencePath.begin(), m_referencePath.end(), target) != m_referencePath.end()) {
      Ox::Print::instance().write(4, "Node %s is used inside itself; the USE is skipped!\n", name.c_str());
      return;
    }
    // The message was written when the cap was passed; later uses are dropped silently.
    if (m_useCapPassed) return;
    // Nodes can multiply without any cycle: in a chain of 20 nodes, each using the one before it
    // twice, visiting the last means more than a million visits. The path check above does not
    // catch this, so the visits are counted over the whole run.
    if (++m_useVisits > maxUseVisits) {
      Ox::Print::instance().write(4, "More than %u nodes visited through USE; no further USE is followed!\n",
                                  maxUseVisits);
      m_useCapPassed = true;
      return;
    }
  } else if (id == OxVrml97Grammar::nodeTypeId) {
    return visitor(node);
  } else {
    return message("Unexpected referenceable node id!\n");
  }
  // Bounds the depth of the recursion through references, as the visitor may come back here for
  // each nested DEF or USE.
  if (m_referencePath.size() >= maxReferenceDepth) {
    Ox::Print::instance().write(4, "DEF and USE nested deeper than %u levels; the node is skipped!\n",
                                maxReferenceDepth);
    return;
  }
  // The target of a DEF is pushed too, so a "USE A" inside "DEF A" is caught the first time it is
  // met.
  m_referencePath.push_back(target);
  visitor(*target);
  // The path holds only the nodes now being visited. Without this pop, a second USE of the same
  // node beside the first would be taken for a cycle.
  m_referencePath.pop_back();
}

void OxVrml97ConversionHandler::visitTransformNode(TreeNode const& node) {
  if (!checkNumChildren(node, 1, "Transform node")) return;
  TreeNode const& child = node.children[0];
  if (ruleId(child) == OxVrml97Grammar::nodeDefinitionId) {
    // The node itself is stacked, not its values: transformExtent reads the fields later, so
    // "children" may stand before "translation" in the text.
    m_transforms.push_back(&node);
    for (TreeNode const& field : child.children)
      if (isField(field, "children")) visitNode(field);
    m_transforms.pop_back();
  } else if (ruleId(child) == OxVrml97Grammar::fieldId) {
    // A single field directly below the node is either the children, with no transformation to
    // stack, or something else, with nothing to visit.
    if (isField(child, "children")) visitNode(child);
  } else {
    message("Expected Transform node child to be a NodeDefinition!\n");
  }
}

void OxVrml97ConversionHandler::transformExtent(TransformStack const& stack, OxBasePhysicalExtent& extent) {
  // Innermost transform first: for a shape in B inside A the stack is A, B, and B is applied
  // before A.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) transformExtent(**it, extent);
}

// Gathers the fields first and applies them afterwards in a fixed order, so their order in the
// text has no influence.
void OxVrml97ConversionHandler::transformExtent(TreeNode const& transform, OxBasePhysicalExtent& extent) {
  if (!checkNumChildren(transform, 1, "Transform node")) return;
  TreeNode const& definition = transform.children[0];
  if (ruleId(definition) != OxVrml97Grammar::nodeDefinitionId)
    return message("Expected Transform node child to be a NodeDefinition!\n");
  // An absent field has to be left out rather than applied with its initial value: the zeros in
  // `s` would shrink the extent to a point.
  bool hasC = false, hasR = false, hasS = false, hasSR = false, hasT = false;
  std::array<double, 3> c{}, s{}, t{};
  std::array<double, 4> r{}, sr{};
  for (TreeNode const& field : definition.children) {
    if (ruleId(field) != OxVrml97Grammar::fieldId) {
      message("Expected a FieldId child for Transform definition!\n");
      continue;
    }
    std::string const name = nodeValueAsString(field);
    // The children are visited by visitTransformNode and do not change the extent.
    if (name == "children") continue;
    if (field.children.size() != 1) {
      checkNumChildren(field, 1, "Transform field");
      continue;
    }
    TreeNode const& value = field.children[0];
    if (name == "center") {
      c = convertToVec3f(value);
      hasC = true;
    } else if (name == "rotation") {
      r = convertToVec4f(value);
      hasR = true;
    } else if (name == "scale") {
      s = convertToVec3f(value);
      hasS = true;
    } else if (name == "scaleOrientation") {
      sr = convertToVec4f(value);
      hasSR = true;
    } else if (name == "translation") {
      t = convertToVec3f(value);
      hasT = true;
    } else {
      Ox::Print::instance().write(4, "Unexpected Transform definition field value (%s)\n", name.c_str());
    }
  }
  // The first three numbers are the axis and the fourth is the angle; a sign of -1 gives the
  // opposite turn.
  auto rotate = [&extent](std::array<double, 4> const& axisAngle, double sign) {
    OxOrientation q;
    q.setFromAngleAxis(sign * axisAngle[3], OxVector(axisAngle[0], axisAngle[1], axisAngle[2]));
    extent.transformBy(OxCoordinateSystemTransformation(q));
  };
  auto translate = [&extent](std::array<double, 3> const& v, double sign) {
    extent.transformBy(
        OxCoordinateSystemTransformation(OxVector(sign * v[0], sign * v[1], sign * v[2]), OxOrientation()));
  };
  // Scaling and rotation take place about the centre, so it is moved to the origin first and back
  // afterwards. With centre (1,0,0), scale 2 2 2 and translation (0,3,0), the point (2,0,0)
  // becomes (1,0,0), (2,0,0), (3,0,0) and at last (3,3,0).
  if (hasC) translate(c, -1.0);
  // Turning back by the scale orientation before the scaling, and forward again after it, lets the
  // scale act along turned axes. The two turns have to enclose the scaling directly.
  if (hasSR) rotate(sr, -1.0);
  if (hasS) extent.scaleBy(s[0], s[1], s[2]);
  if (hasSR) rotate(sr, 1.0);
  if (hasR) rotate(r, 1.0);
  if (hasC) translate(c, 1.0);
  if (hasT) translate(t, 1.0);
}

void OxVrml97ConversionHandler::visitSwitchNode(TreeNode const& node) {
  if (!checkNumChildren(node, 1, "Switch node")) return;
  TreeNode const& definition = node.children[0];
  if (ruleId(definition) != OxVrml97Grammar::nodeDefinitionId)
    return message("Expected Switch node child to be a NodeDefinition!\n");
  if (!checkNumChildren(definition, 2, "Switch definition")) return;
  // Stays -2 when no choice can be read, which ends in the message for a negative index below; -1
  // is the valid way to choose nothing and returns without one.
  int index = -2;
  TreeNode const& first = definition.children[0];
  if (isField(first, "whichChoice") && first.children.size() == 1) {
    lexical(nodeValueAsString(first.children[0]), index, "an integer");
    if (index == -1) return;
  } else {
    message("Expected whichChoice field as fist child of Switch definition!\n");
  }
  TreeNode const& second = definition.children[1];
  if (!isField(second, "choice") || second.children.size() != 1)
    return message("Expected choice field as second child of Switch definition!\n");
  TreeNode const& value = second.children[0];
  std::vector<TreeNode const*> choices;
  // A single choice written without brackets is not an array and counts as a list of one; empty
  // brackets leave the list empty.
  if (ruleId(value) == OxVrml97Grammar::nodeArrayId) {
    for (TreeNode const& choice : value.children) choices.push_back(&choice);
  } else if (ruleId(value) != OxVrml97Grammar::emptyBracketsId) {
    choices.push_back(&value);
  }
  int const n = static_cast<int>(choices.size());
  if (index > n) {
    Ox::Print::instance().write(4, "Choice index is out of bounds (%d > %d)!\n", index, n);
  } else if (index < 0) {
    Ox::Print::instance().write(4, "Choice index is negative (%d < 0)!\n", index);
  } else if (n == 0) {
    // Tested before index == n, so that index 0 with no choices reports the missing children and
    // not an index out of bounds.
    message("There are no choice children for the Switch!\n");
  } else if (index == n) {
    Ox::Print::instance().write(4, "Choice index is out of bounds (%d > %d)!\n", index, n);
  } else {
    // Here 0 <= index < n: with 3 choices, 0 to 2 are visited and 3 has already been turned away.
    visitNode(*choices[static_cast<std::size_t>(index)]);
  }
}

void OxVrml97ConversionHandler::visitBackgroundNode(TreeNode const& node) {
  if (!checkNumChildren(node, 1, "Background node")) return;
  TreeNode const& field = node.children[0];
  if (ruleId(field) != OxVrml97Grammar::fieldId) return message("Expected a Field child for Background node!\n");
  if (nodeValueAsString(field) != "skyColor") return;
  if (!checkNumChildren(field, 1, "SkyColor field")) return;
  std::vector<double> colours;
  // Where the list holds more than one colour, its first three numbers give the background.
  convert(field.children[0], colours);
  // Fewer than three numbers name no colour: the background stays as it is.
  if (colours.size() >= 3) m_backgroundColor = {{colours[0], colours[1], colours[2]}};
}

void OxVrml97ConversionHandler::registerShapePtr(std::shared_ptr<OxShape> const& shape) {
  // After the cap on USE visits is passed no more shapes are taken; those gathered before it are
  // kept.
  if (m_useCapPassed) return;
  m_shapes.addShape(shape);
}

std::string OxVrml97ConversionHandler::nodeValueAsString(TreeNode const& node) {
  return std::string(node.value.begin(), node.value.end());
}

// Writes the message itself, so callers only need to return. They call it before indexing
// children.
bool OxVrml97ConversionHandler::checkNumChildren(TreeNode const& node, std::uint16_t count, char const* what) {
  if (node.children.size() == count) return true;
  if (count == 0)
    Ox::Print::instance().write(4, "Expected %s to not have any children!\n", what);
  else if (count == 1)
    Ox::Print::instance().write(4, "Expected %s to have exactly 1 child!\n", what);
  else
    Ox::Print::instance().write(4, "Expected %s to have exactly %d children!\n", what, int(count));
  return false;
}

double OxVrml97ConversionHandler::convertToReal(TreeNode const& node) {
  if (!checkNumChildren(node, 0, "Float")) return 0.0;
  long const id = ruleId(node);
  // Integer nodes are accepted as well, since a real may be written without a decimal point.
  if (id != OxVrml97Grammar::floatId && id != OxVrml97Grammar::integerId) {
    message("Expected a node of type Foat for conversion!\n");
    return 0.0;
  }
  double value = 0.0;
  if (!readNumber(node, value, "a real")) return 0.0;
  return value;
}

// Returns -1 on failure, which a caller cannot tell from a -1 that stands in the text.
int OxVrml97ConversionHandler::convertToInteger(TreeNode const& node) {
  if (!checkNumChildren(node, 0, "Integer")) return -1;
  if (ruleId(node) != OxVrml97Grammar::integerId) {
    message("Expected a node of type Integer for conversion!\n");
    return -1;
  }
  int value = -1;
  if (!readNumber(node, value, "an integer")) return -1;
  return value;
}

bool OxVrml97ConversionHandler::convertToBoolean(TreeNode const& node) {
  if (!checkNumChildren(node, 0, "Bool")) return false;
  if (ruleId(node) != OxVrml97Grammar::boolId) {
    message("Expected a node of type Bool for conversion!\n");
    return false;
  }
  std::string const text = nodeValueAsString(node);
  if (text == "TRUE") return true;
  // The match is exact, so "true" is false after a message.
  if (text != "FALSE")
    Ox::Print::instance().write(4, "Expected Bool value to be either TRUE or FALSE (%s)!\n", text.c_str());
  return false;
}

// A node of the wrong form gives three zeros; a single component that fails gives 0.0 in its place
// and leaves the others as read.
std::array<double, 3> OxVrml97ConversionHandler::convertToVec3f(TreeNode const& node) {
  std::array<double, 3> v{{0.0, 0.0, 0.0}};
  if (!checkNumChildren(node, 3, "Vec3f")) return v;
  if (ruleId(node) != OxVrml97Grammar::vec3fId) {
    message("Expected a node of type Vec3f for conversion!\n");
    return v;
  }
  for (std::size_t i = 0; i < 3; ++i) v[i] = convertToReal(node.children[i]);
  return v;
}

std::array<double, 4> OxVrml97ConversionHandler::convertToVec4f(TreeNode const& node) {
  std::array<double, 4> v{{0.0, 0.0, 0.0, 0.0}};
  if (!checkNumChildren(node, 4, "Vec4f")) return v;
  if (ruleId(node) != OxVrml97Grammar::vec4fId) {
    message("Expected a node of type Vec4f for conversion!\n");
    return v;
  }
  for (std::size_t i = 0; i < 4; ++i) v[i] = convertToReal(node.children[i]);
  return v;
}

void OxVrml97ConversionHandler::convert(TreeNode const& node, std::vector<double>& reals) {
  // Sized before the type check, so a node of the wrong type gives one zero per child rather than
  // an empty list.
  reals.resize(node.children.size(), 0.0);
  long const id = ruleId(node);
  // A list such as "0 1 0" may come as an integer array, so that type is taken too.
  if (id != OxVrml97Grammar::floatArrayId && id != OxVrml97Grammar::integerArrayId)
    return message("Expected a node of type FloatArray for conversion!\n");
  for (std::size_t k = 0; k < node.children.size(); ++k) reals[k] = convertToReal(node.children[k]);
}

void OxVrml97ConversionHandler::convert(TreeNode const& node, std::vector<int>& integers) {
  // As with reals, the size is set first; here each entry that cannot be read is -1. Float arrays
  // are refused, not rounded.
  integers.resize(node.children.size(), -1);
  if (ruleId(node) != OxVrml97Grammar::integerArrayId)
    return message("Expected a node of type IntegerArray for conversion!\n");
  for (std::size_t k = 0; k < node.children.size(); ++k) integers[k] = convertToInteger(node.children[k]);
}
