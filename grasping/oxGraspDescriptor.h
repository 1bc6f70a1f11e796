#ifndef OX_GRASPING_OXGRASPDESCRIPTOR_H
#define OX_GRASPING_OXGRASPDESCRIPTOR_H

#include <cstdint>
#include <string>

/// A grasp request, passed unchanged down the whole grasping chain. Of it
/// only the sphere leaf reads `graspType` ("newAlgorithm" selects the
/// finger-plane sphere grasp); `graspParameter` is carried for callers.
struct OxGraspDescriptor {
  std::string graspType;
  std::int32_t graspParameter = 0;
};

#endif
