#ifndef OX_SENSCORE_CAMERA_OXDETECTEDCOMPONENT_H
#define OX_SENSCORE_CAMERA_OXDETECTEDCOMPONENT_H

#include <array>
#include <cstdint>
#include <vector>

/// A pixel of a searched image (halved coordinates for the halved widths).
struct OxDetectedComponentVertex {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

/// A target pattern found by the template matching: the type code of the
/// search, a confidence (negative when the pass found nothing), the
/// template's angle in radians and its outlines, four vertices each.
struct OxDetectedComponent {
  typedef std::array<OxDetectedComponentVertex, 4> Outline;

  std::int32_t type = 0;
  float confidence = 0.0f;
  float angle = 0.0f;
  std::vector<Outline> outlines;
};

typedef std::vector<OxDetectedComponent> OxDetectedComponents;

#endif
