#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECTRIANGLERUN_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECTRIANGLERUN_H

#include <memory>
#include <string>
#include <vector>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriangleLists.h"

/// The triangles of consecutive triangle lists under one surface key, kept
/// as the lists' index lists: the mesh makes their polygons in the walk that
/// checks its facets, so that each record is written once. Made object by
/// object, a file of many lists of one key would have its polygons moved to
/// join them.
class OxVecTriangleRun {
public:
  using PolygonRuns = OxPolyPhysicalExtent::SurfKeyPolyVecPairVector;

  /// Appends `triangles` triangles under `key` from a list's `indices`:
  /// `count` point indices, then `count` normal indices. Triangle t has
  /// point indices 3t to 3t + 2 of the first and the normal indices of the
  /// second alike. The list is kept as it is. Under another key than the
  /// run's, the run ends first.
  void append(std::string const& key, std::unique_ptr<unsigned[]> indices, unsigned count, unsigned triangles,
              PolygonRuns& runs, std::vector<OxTriangleLists>& triangleRuns);
  /// The triangles so far as a run of `runs` without records, its lists the
  /// run's entry of `triangleRuns` (runs before it without lists get empty
  /// entries); nothing when there are none. The run starts anew.
  void end(PolygonRuns& runs, std::vector<OxTriangleLists>& triangleRuns);

private:
  std::string m_key;
  OxTriangleLists m_lists;
};

#endif
