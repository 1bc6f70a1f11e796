#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECTRIANGLERUN_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECTRIANGLERUN_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

class OxPolygon;

/// The triangles of consecutive triangle lists under one surface key, kept
/// as the lists' index lists while the lists are read: the polygons are made
/// once, when the run ends, in a list of their number. Made object by
/// object, a file of many lists of one key would have its polygons moved to
/// join them.
class OxVecTriangleRun {
public:
  using PolygonRun = OxXmlPairType<OxXmlBasicType<std::string>, OxXmlVectorType<OxPolygon>>;
  using PolygonRuns = OxXmlVectorType<PolygonRun>;

  /// Appends `triangles` triangles under `key` from a list's `indices`:
  /// `count` point indices, then `count` normal indices. Triangle t has
  /// point indices 3t to 3t + 2 of the first and the normal indices of the
  /// second alike. The list is kept as it is. Under another key than the
  /// run's, the run ends first.
  void append(std::string const& key, std::unique_ptr<unsigned[]> indices, unsigned count, unsigned triangles,
              PolygonRuns& runs);
  /// The triangles so far as a run of `runs`, each with three point and
  /// three normal indices and marked specified, as a record moved into a
  /// mesh's group is; nothing when there are none. The run starts anew.
  void end(PolygonRuns& runs);

private:
  /// One list's indices, taken whole: gathered into one list, each would be
  /// copied once more and the gathering list moved as it grows.
  struct List {
    std::unique_ptr<unsigned[]> indices;
    unsigned count;
    unsigned triangles;
  };

  std::string m_key;
  std::vector<List> m_lists;
  std::size_t m_triangles = 0;
};

#endif
