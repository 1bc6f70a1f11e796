/*
 * Compares wall clocks by reading, after a dynamic_cast finds any other kind unequal.
 */
#include "simulation/deformation/oxTwitchClock.h"

OxTwitchClock::~OxTwitchClock() = default;

bool OxWallTwitchClock::equals(OxTwitchClock const& other) const {
  auto const* wall = dynamic_cast<OxWallTwitchClock const*>(&other);
  return wall != nullptr && m_time == wall->m_time;
}
