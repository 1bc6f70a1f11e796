#ifndef OX_ROVELVIEWERPLUGIN_ROVELNAMEDCHILDREN_H
#define OX_ROVELVIEWERPLUGIN_ROVELNAMEDCHILDREN_H

class QObject;
struct QMetaObject;

namespace rovel {

/// A descendant wanted by its object name (Latin-1) and kind.
struct NamedChild {
  char const* name;
  QMetaObject const* kind;
  QObject* found;
};

/// Sets each child's `found` to what `root.findChild` of that kind and
/// (non-empty) name gives (null when there is none), in one walk of the tree
/// for all of them: each findChild walks the whole tree up to its match.
void findNamedChildren(QObject const& root, NamedChild* children, int count);

}  // namespace rovel

#endif
