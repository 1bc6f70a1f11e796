// The one-walk lookup of named descendants against QObject::findChild's own
// search, on random trees full of repeated names and related kinds.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <random>
#include <vector>

#include "rovelViewerPlugin/rovelNamedChildren.h"

namespace {

// Compares the one-walk lookup with Qt's recursive search on 200 random trees. Each round grows a
// tree, asks for random pairs of name and kind in a single call, and expects the same pointer as
// Qt for each pair. Since names repeat, the order of the search matters as well as the match.
char const* const theNames[] = {"a", "b", "ab", "ba", "abc", "missing"};

QObject* newNode(std::mt19937& random, QObject* parent) {
  QObject* node = nullptr;
  switch (random() % 3) {
    case 0:
      node = new QObject(parent);
      break;
    case 1:
      node = new QTimer(parent);
      break;
    default:
      node = new QBuffer(parent);
      break;
  }
  // The value 5 leaves the node unnamed, so no node is ever called "missing" and lookups for it
  // must give null.
  unsigned const name = random() % 6;
  if (name < 5) node->setObjectName(QString::fromLatin1(theNames[name]));
  return node;
}

}  // namespace

TEST(RovelNamedChildren, FindWhatFindChildFinds) {
  std::mt19937 random(7);
  QMetaObject const* const kinds[] = {&QObject::staticMetaObject, &QTimer::staticMetaObject,
                                      &QIODevice::staticMetaObject, &QBuffer::staticMetaObject};
  for (int tree = 0; tree < 200; ++tree) {
    SCOPED_TRACE(tree);
    QObject root;
    std::vector<QObject*> nodes{&root};
    int const size = 1 + int(random() % 60);
    for (int i = 0; i < size; ++i) nodes.push_back(newNode(random, nodes[random() % nodes.size()]));
    // Each entry starts with the root as its result, which is neither null nor a descendant, so an
    // entry the walk forgets to write cannot pass.
    std::vector<rovel::NamedChild> wanted;
    for (char const* name : theNames)
      for (QMetaObject const* kind : kinds)
        if (random() % 2 == 0) wanted.push_back({name, kind, &root});
    rovel::findNamedChildren(root, wanted.data(), int(wanted.size()));
    for (rovel::NamedChild const& child : wanted) {
      SCOPED_TRACE(std::string(child.name) + " " + child.kind->className());
      EXPECT_EQ(child.found, qt_qFindChild_helper(&root, QString::fromLatin1(child.name), *child.kind,
                                                  Qt::FindChildrenRecursively));
    }
  }
}
