#ifndef OX_RENDCORE_SCENE_OXRENDERSELECTION_H
#define OX_RENDCORE_SCENE_OXRENDERSELECTION_H

#include <map>
#include <osg/Group>
#include <osg/Material>
#include <osg/NodeVisitor>
#include <osg/ref_ptr>
#include <set>
#include <utility>
#include <vector>

class OxRenderManipulator;
class OxRenderShape;
class OxShapeStateCacheKey;

/// Highlights the selected shapes of a rendered system and draws the others
/// translucent. A shape's own state is never touched: a SelectionGroup put
/// between the shape node and each of its parents carries the look, and
/// taking the group out restores the shape's own.
class OxRenderSelection {
public:
  /// Highlights the shape the key's link and shape name in `manipulator`
  /// (opaque, lit, specular). A key missing from the shape map is reported
  /// and changes nothing; nothing for a null manipulator.
  static void setSelected(OxRenderManipulator* manipulator, OxShapeStateCacheKey const& key);
  /// With `clearSelection` false: every shape of the manipulator that is not
  /// flagged selected becomes translucent with `alpha` (shapes flagged
  /// selected keep their highlight and lose the flag). With true: every
  /// selection group of the manipulator is taken out.
  static void setNonselected(OxRenderManipulator* manipulator, float alpha, bool clearSelection);
};

/// The group above a shape that carries its selection look.
class SelectionGroup : public osg::Group {
public:
  /// With `selected` true, links itself above the shape at once (below every
  /// parent the shape had) and takes the highlight state. A null shape is
  /// reported; the group then stays empty and unlinked.
  SelectionGroup(OxRenderShape* shape, bool selected);

  /// Writes the highlight state into the group's state set.
  void highlight();
  /// Writes the translucent state for `alpha`, clearing the shape's
  /// SELECTED attribute.
  void makeTransparent(OxRenderShape* shape, float alpha);

  osg::Material* material() const { return m_material.get(); }
  bool selected() const { return m_selected; }
  void setSelected(bool selected) { m_selected = selected; }

  /// The first parent of `node` that is a selection group, or null.
  static SelectionGroup* groupAbove(osg::Node const& node);

protected:
  ~SelectionGroup() override = default;

private:
  osg::ref_ptr<osg::Material> m_material;
  bool m_selected;
};

/// The non-selection pass: gathers its graph edits during the traversal and
/// applies them when destroyed (additions first, then removals), so that the
/// graph never changes under a running traversal.
class NonSelectionVisitor : public osg::NodeVisitor {
public:
  NonSelectionVisitor(float alpha, bool clearSelection);
  ~NonSelectionVisitor() override;

  void apply(osg::Geode& geode) override;
  void apply(osg::Group& group) override;

private:
  typedef std::vector<std::pair<osg::ref_ptr<osg::Group>, osg::ref_ptr<osg::Node> > > Edits;

  float m_alpha;
  bool m_clearSelection;
  Edits m_additions;
  Edits m_removals;
  /// The groups this pass made, by shape, so that a shape reached along
  /// several paths gets one group.
  std::map<OxRenderShape const*, osg::ref_ptr<SelectionGroup> > m_created;
  /// The groups this pass takes out, each once.
  std::set<SelectionGroup const*> m_cleared;
};

#endif
