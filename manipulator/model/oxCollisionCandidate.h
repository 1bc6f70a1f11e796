#ifndef OX_MANIPULATOR_OXCOLLISIONCANDIDATE_H
#define OX_MANIPULATOR_OXCOLLISIONCANDIDATE_H

#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"

class OxManipulatorLink;
class OxManipulatorStateCacheKey;
class OxManipulatorSystem;
class OxSystemActiveState;

/// The test the collision query makes of one of the broad phase's candidate
/// link pairs: the pair counts when it lies inside one manipulator and self
/// is true and that manipulator's self-collision map allows it, or joins two
/// manipulators and others is true and the system's exclusion map allows it;
/// it is measured only when both links' collision-avoidance metric is at
/// least metricThreshold; true when its links intersect within tolerance at
/// the fidelity. False for a pair naming a manipulator or link the system
/// lacks.
bool collisionCandidateIntersects(
    OxSystemActiveBoundingBoxState::IntersectionList::value_type const& candidate, OxSystemActiveState& state,
    OxManipulatorSystem const& system, bool self, bool others, unsigned int fidelity, double tolerance,
    double metricThreshold);

/// True when link1's tolerance-form checkIntersect against link2 (same
/// keys, state, level and tolerance) would answer false and change nothing:
/// the bounding balls of the shapes it measures first prove the pair apart
/// and the pair is marked out of contact already. The pair needs neither
/// its metrics nor the check then. False (the check must run) whenever it
/// cannot tell, or the check would report or size something.
bool linksSettledApart(OxManipulatorLink const& link1, OxManipulatorLink const& link2,
                       OxManipulatorStateCacheKey const& key1, OxManipulatorStateCacheKey const& key2,
                       OxSystemActiveState& state, unsigned int level, double tolerance);

#endif
