#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECTRIANGLERUN_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECTRIANGLERUN_H

#include <string>
#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

class OxPolygon;

/// The triangles of consecutive triangle lists under one surface key, kept
/// as flat index lists while the lists are read: the polygons are made once,
/// when the run ends, in a list of their number. Made object by object, a
/// file of many lists of one key would have its polygons moved to join them.
class OxVecTriangleRun {
public:
  using PolygonRun = OxXmlPairType<OxXmlBasicType<std::string>, OxXmlVectorType<OxPolygon>>;
  using PolygonRuns = OxXmlVectorType<PolygonRun>;

  /// Appends `triangles` triangles under `key`: point indices corners[3t],
  /// corners[3t + 1], corners[3t + 2] and the normal indices of `normals`
  /// alike. Under another key than the run's, the run ends first.
  void append(std::string const& key, unsigned const* corners, unsigned const* normals, unsigned triangles,
              PolygonRuns& runs);
  /// The triangles so far as a run of `runs`, each with three point and
  /// three normal indices and marked specified, as a record moved into a
  /// mesh's group is; nothing when there are none. The run starts anew.
  void end(PolygonRuns& runs);

private:
  std::string m_key;
  std::vector<unsigned> m_corners;
  std::vector<unsigned> m_normals;
};

#endif
