/*
 * Highlights chosen shapes and fades the others by placing a SelectionGroup, whose state set
 * overrides the drawing state, between a shape and its parents. setSelected highlights one shape
 * at once; setNonselected then walks the manipulator with a NonSelectionVisitor, which passes over
 * groups flagged as selected and fades or unwraps the rest. That pass also clears the flags, so a
 * shape must be selected again before the next pass to stay highlighted.
 */
#include "rendCore/scene/oxRenderSelection.h"

#include <GL/gl.h>

#include <osg/BlendFunc>
#include <osg/PolygonMode>

#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderShape.h"

namespace {

// The group lies above the shape in the graph, and without OVERRIDE the shape's own state would
// win.
unsigned int constexpr OnOverride = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;

/// The value the highlight's material is set with: ON, PROTECTED and 0x10.
unsigned int constexpr HighlightMaterialMode = 0x15;

osg::ref_ptr<osg::BlendFunc> alphaBlending() {
  return new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void OxRenderSelection::setSelected(OxRenderManipulator* manipulator, OxShapeStateCacheKey const& key) {
  if (manipulator == nullptr) return;
  auto const entry = manipulator->getMap().find(std::make_pair(key.linkID(), key.shapeID()));
  if (entry == manipulator->getMap().end()) {
    // The cast makes an unsigned link number of 4294967294, the base link's index, print as -2.
    Ox::Print::instance().write(4, "OxRenderSelection::setSelection - cannot find shape (%d, %d)\n",
                                static_cast<int>(key.linkID()), static_cast<int>(key.shapeID()));
    return;
  }
  if (!entry->second) {
    Ox::Print::instance().write(4, "Invalid map entry.\n");
    return;
  }
  osg::ref_ptr<OxRenderShape> const shape = entry->second;
  if (SelectionGroup* group = SelectionGroup::groupAbove(*shape)) {
    group->highlight();
    return;
  }
  // The constructor puts the group into the graph, where the parents keep it alive after this
  // reference ends.
  osg::ref_ptr<SelectionGroup> const group = new SelectionGroup(shape.get(), true);
}

void OxRenderSelection::setNonselected(OxRenderManipulator* manipulator, float alpha, bool clearSelection) {
  if (manipulator == nullptr) return;
  // The graph is edited in the visitor's destructor, which runs when this function returns.
  NonSelectionVisitor visitor(alpha, clearSelection);
  manipulator->accept(visitor);
}

SelectionGroup::SelectionGroup(OxRenderShape* shape, bool selected)
    : m_material(new osg::Material), m_selected(selected) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  state->setAttributeAndModes(m_material.get(), OnOverride);
  setStateSet(state.get());
  if (shape == nullptr) {
    Ox::Print::instance().write(4, "OxRenderSelection - invalid node.\n");
    return;
  }
  // An unselected group is made in the middle of a traversal, so it must not touch the graph here;
  // the visitor records the edits instead.
  if (!selected) return;
  osg::ref_ptr<OxRenderShape> const held = shape;
  // Copied before addChild, which would add this group to the shape's own parent list.
  osg::Node::ParentList const parents = shape->getParents();
  addChild(shape);
  for (osg::Group* parent : parents) {
    parent->addChild(this);
    unsigned int const position = parent->getChildIndex(shape);
    if (position < parent->getNumChildren()) parent->removeChild(position);
  }
  highlight();
}

SelectionGroup* SelectionGroup::groupAbove(osg::Node const& node) {
  for (osg::Group* parent : node.getParents())
    if (auto* group = dynamic_cast<SelectionGroup*>(parent)) return group;
  return nullptr;
}

void SelectionGroup::highlight() {
  osg::StateSet* state = getOrCreateStateSet();
  m_selected = true;
  state->setAttributeAndModes(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::FILL),
                              OnOverride);
  // Full opacity here and the opaque bin below undo what an earlier makeTransparent left on a
  // reused group.
  m_material->setAlpha(osg::Material::FRONT_AND_BACK, 1.0f);
  m_material->setEmission(osg::Material::FRONT_AND_BACK, osg::Vec4(0, 0, 0, 1));
  m_material->setSpecular(osg::Material::FRONT_AND_BACK, osg::Vec4(0.6f, 0.6f, 0.6f, 0.6f));
  m_material->setShininess(osg::Material::FRONT_AND_BACK, 5.0f);
  // PROTECTED shields this material from an override higher up. As OVERRIDE is absent, a material
  // on the shape itself still wins over it.
  state->setAttributeAndModes(m_material.get(), HighlightMaterialMode);
  state->setAttributeAndModes(alphaBlending().get(), OnOverride);
  state->setMode(GL_LIGHTING, OnOverride);
  state->setTextureMode(0, GL_TEXTURE_2D, OnOverride);
  state->setRenderingHint(osg::StateSet::OPAQUE_BIN);
}

void SelectionGroup::makeTransparent(OxRenderShape* shape, float alpha) {
  osg::StateSet* state = getOrCreateStateSet();
  if (shape != nullptr) shape->clearAttribute(OxRenderTypes::SELECTED);
  m_selected = false;
  m_material->setAlpha(osg::Material::FRONT_AND_BACK, alpha);
  state->setAttributeAndModes(alphaBlending().get(), OnOverride);
  if (alpha < 1.0f) {
    state->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
    state->setAttributeAndModes(m_material.get(), OnOverride);
  } else {
    // Without OVERRIDE the shape's own material shows again.
    state->setAttributeAndModes(m_material.get(), osg::StateAttribute::ON);
  }
  // Takes back the filled polygon mode set by highlight, so a mode set higher in the graph applies
  // again; INHERIT does the same for lighting and texturing.
  state->removeAttribute(osg::StateAttribute::POLYGONMODE);
  state->removeAttribute(osg::StateAttribute::POLYGONOFFSET);
  state->setMode(GL_LIGHTING, osg::StateAttribute::INHERIT);
  state->setTextureMode(0, GL_TEXTURE_2D, osg::StateAttribute::INHERIT);
  m_material->setEmission(osg::Material::FRONT_AND_BACK, osg::Vec4(0, 0, 0, 1));
}

NonSelectionVisitor::NonSelectionVisitor(float alpha, bool clearSelection)
    : osg::NodeVisitor(UPDATE_VISITOR, TRAVERSE_ALL_CHILDREN),
      m_alpha(alpha),
      m_clearSelection(clearSelection) {}

NonSelectionVisitor::~NonSelectionVisitor() {
  // Edits wait until the traversal is over, because changing child lists while they are being
  // walked could skip or repeat nodes. Additions come first, so a shape has its new parent before
  // it loses the old one.
  for (auto const& edit : m_additions) edit.first->addChild(edit.second.get());
  for (auto const& edit : m_removals) {
    unsigned int const position = edit.first->getChildIndex(edit.second.get());
    // getChildIndex returns the number of children when the node is absent, so a removal recorded
    // twice does nothing the second time.
    if (position < edit.first->getNumChildren()) edit.first->removeChild(position);
  }
  m_additions.clear();
  m_removals.clear();
}

// Link and manipulator nodes arrive here too, since OSG's default apply for transforms falls back
// to the one for groups.
void NonSelectionVisitor::apply(osg::Group& group) {
  if (auto* selection = dynamic_cast<SelectionGroup*>(&group)) {
    if (selection->selected()) {
      // Returning without traversing keeps the highlighted shape out of this pass, while the
      // cleared flag opens it to the next one.
      selection->setSelected(false);
      return;
    }
  }
  traverse(group);
}

void NonSelectionVisitor::apply(osg::Geode& geode) {
  auto* shape = dynamic_cast<OxRenderShape*>(&geode);
  if (shape == nullptr) return;
  SelectionGroup* group = SelectionGroup::groupAbove(*shape);
  if (!m_clearSelection) {
    if (group == nullptr) {
      // A shape with several parents is visited once through each of them, and its new group is
      // not in the graph yet, so groupAbove cannot find it. The map makes later visits reuse the
      // first group; for two parents that gives three additions and two removals in total.
      auto const made = m_created.find(shape);
      if (made != m_created.end()) {
        group = made->second.get();
      } else {
        osg::ref_ptr<SelectionGroup> const fresh = new SelectionGroup(shape, false);
        m_created[shape] = fresh;
        m_additions.emplace_back(fresh, shape);
        for (osg::Group* parent : shape->getParents()) {
          m_additions.emplace_back(parent, fresh);
          m_removals.emplace_back(parent, shape);
        }
        group = fresh.get();
      }
    }
    group->makeTransparent(shape, m_alpha);
    return;
  }
  // The set lets a group be unwrapped only once, however many paths lead to it.
  if (group == nullptr || !m_cleared.insert(group).second) return;
  // Hands the children back to the group's parents. One child and two parents give two additions
  // and four removals, of which the second removal of the child from the group finds nothing to
  // do.
  for (unsigned int c = 0; c < group->getNumChildren(); ++c)
    for (osg::Group* parent : group->getParents()) {
      m_additions.emplace_back(parent, group->getChild(c));
      m_removals.emplace_back(parent, group);
      m_removals.emplace_back(group, group->getChild(c));
    }
}
