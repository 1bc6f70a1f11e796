/*
 * Joins consecutive triangle lists of one surface key into a single run and closes it when the key
 * changes. After the last list, end() has to be called once more, or the open run is lost.
 */
#include "convertSystem/formats/oxVecTriangleRun.h"

#include <utility>

void OxVecTriangleRun::append(std::string const& key, std::unique_ptr<unsigned[]> indices, unsigned count,
                              unsigned triangles, PolygonRuns& runs,
                              std::vector<OxTriangleLists>& triangleRuns) {
  if (key != m_key) {
    end(runs, triangleRuns);
    m_key = key;
  }
  m_lists.append(std::move(indices), count, triangles);
}

void OxVecTriangleRun::end(PolygonRuns& runs, std::vector<OxTriangleLists>& triangleRuns) {
  // Lists of no triangles make no run, and are dropped with it.
  if (m_lists.triangles() == 0) {
    m_lists.clear();
    return;
  }
  // Pads the entries before the run is added: with 2 runs and no entries it makes 2 empty ones, so
  // the new entry gets index 2 like its run.
  triangleRuns.resize(runs.size());
  runs.vectorContainer().emplace_back().first().value() = m_key;
  triangleRuns.emplace_back().take(m_lists);
}
