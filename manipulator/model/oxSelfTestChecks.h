#ifndef OX_MANIPULATOR_MODEL_OXSELFTESTCHECKS_H
#define OX_MANIPULATOR_MODEL_OXSELFTESTCHECKS_H

#include <initializer_list>

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

/// Value checks shared by the manipulator library's self tests. Each list
/// is checked entry by entry, every entry whatever the earlier ones gave.
namespace OxSelfTestChecks {

using OxXml::withinTolerance;

/// One element of a transformation's 4x4 form: rotation (i, j) for j < 3,
/// translation component i for j = 3.
struct MatrixEntry {
  unsigned int row;
  unsigned int column;
  double value;
};

inline bool matrixEntriesWithin(OxCoordinateSystemTransformation const& x,
                                std::initializer_list<MatrixEntry> entries, double tolerance) {
  OxReArray const m = x.make4x4();
  bool ok = true;
  for (MatrixEntry const& e : entries) ok = withinTolerance(m[e.row][e.column], e.value, tolerance) && ok;
  return ok;
}

/// One of a motion's six components: 0 to 2 linear, 3 to 5 angular.
struct MotionEntry {
  unsigned int index;
  double value;
};

inline bool motionEntriesWithin(OxGeneralMotion const& v, std::initializer_list<MotionEntry> entries,
                                double tolerance) {
  bool ok = true;
  for (MotionEntry const& e : entries) ok = withinTolerance(v[e.index], e.value, tolerance) && ok;
  return ok;
}

}  // namespace OxSelfTestChecks

#endif
