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
  Walk(NamedChild* children, int count) : m_children(children), m_pending(count) {
    m_names.reserve(count);
    for (int i = 0; i < count; ++i) {
      children[i].found = nullptr;
      m_names.emplace_back(children[i].name, int(std::strlen(children[i].name)));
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
    if (name.isEmpty()) return;
    for (int i = 0; i < int(m_names.size()); ++i) {
      NamedChild& wanted = m_children[i];
      if (wanted.found != nullptr || name.size() != m_names[i].size() || name != m_names[i]) continue;
      if (wanted.kind->cast(&object) == nullptr) continue;
      wanted.found = &object;
      --m_pending;
    }
  }

  NamedChild* m_children;
  std::vector<QLatin1String> m_names;
  int m_pending;
};

}  // namespace

void findNamedChildren(QObject const& root, NamedChild* children, int count) {
  Walk walk(children, count);
  if (count > 0) walk.search(root);
}

}  // namespace rovel
