#include "rovelViewerPlugin/rovelNamedChildren.h"

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <cstring>
#include <vector>

namespace rovel {

namespace {

/// The walk of QObject::findChild: a node's children are checked before any
/// of them is searched, so every query's first hit here is findChild's.
class Walk {
public:
  Walk(NamedChild* children, int count) : m_children(children), m_lengths(count), m_pending(count) {
    for (int i = 0; i < count; ++i) {
      children[i].found = nullptr;
      m_lengths[i] = int(std::strlen(children[i].name));
    }
  }

  void search(QObject const& parent) {
    QObjectList const& children = parent.children();
    for (QObject* child : children) check(*child);
    for (QObject* child : children) {
      if (m_pending == 0) return;
      search(*child);
    }
  }

private:
  void check(QObject& object) {
    QString const name = object.objectName();
    int const size = name.size();
    if (size == 0) return;
    for (int i = 0; i < int(m_lengths.size()); ++i) {
      // A found child's length is -1, so that it is never compared again.
      if (m_lengths[i] != size) continue;
      NamedChild& wanted = m_children[i];
      if (name != QLatin1String(wanted.name, size) || wanted.kind->cast(&object) == nullptr) continue;
      wanted.found = &object;
      m_lengths[i] = -1;
      --m_pending;
    }
  }

  NamedChild* m_children;
  std::vector<int> m_lengths;
  int m_pending;
};

}  // namespace

void findNamedChildren(QObject const& root, NamedChild* children, int count) {
  Walk walk(children, count);
  if (count > 0) walk.search(root);
}

}  // namespace rovel
