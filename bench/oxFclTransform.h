#ifndef OX_BENCH_OXFCLTRANSFORM_H
#define OX_BENCH_OXFCLTRANSFORM_H

#include <fcl/common/types.h>

#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace OxBench {

/// The same rigid transformation in FCL's form (for the benchmarks that
/// time FCL on our inputs).
inline fcl::Transform3d toFcl(OxCoordinateSystemTransformation const& xf) {
  fcl::Transform3d tf = fcl::Transform3d::Identity();
  OxOrientation const& q = xf.orientation();
  tf.linear() = fcl::Quaterniond(q.q0(), q.q1(), q.q2(), q.q3()).toRotationMatrix();
  tf.translation() = fcl::Vector3d(xf.translation().x, xf.translation().y, xf.translation().z);
  return tf;
}

}  // namespace OxBench

#endif
