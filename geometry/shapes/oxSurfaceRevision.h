#ifndef OX_GEOMETRY_OXSURFACEREVISION_H
#define OX_GEOMETRY_OXSURFACEREVISION_H

#include <cstdint>

/// A process-wide count of the changes made to surface properties: every
/// setter of a shape's or a manipulator's surfaces, every hand-out of a
/// surface map for writing and every read of a shape advances it (material
/// tables change only with their container, which drops what was kept from
/// them). Values resolved from surfaces (a contact's spring and friction
/// values) are kept together with the revision they were resolved at and
/// stay valid while it is unchanged. A change anywhere advances it, so a kept
/// value is at worst resolved again for nothing; it is never stale.
namespace OxSurfaceRevision {

/// The revision now; never 0, so that 0 marks a value never resolved.
std::uint64_t current();
/// Marks a change of surface values.
void advance();

}  // namespace OxSurfaceRevision

#endif
