// The patch estimate answers whether a ring repeats its newest point from a
// note it keeps with the ring. Read after write after write, through resets,
// copies and exchanges of the rings, it must give the patches that a record
// holding the same rings and read for the first time gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

typedef OxMassSpringCollisionForceProcessor Processor;
unsigned int const RingSize = OxShapeProximityData::m_thePenetrationPointBufferSize;

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool sameBits(OxVector const& a, OxVector const& b) {
  return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z);
}

bool sameBits(OxContactRegion const& a, OxContactRegion const& b) {
  OxCoordinateSystemTransformation const& A = a.contactFrame();
  OxCoordinateSystemTransformation const& B = b.contactFrame();
  bool same = sameBits(A.translation(), B.translation()) && bitsOf(a.momentX()) == bitsOf(b.momentX()) &&
              bitsOf(a.momentY()) == bitsOf(b.momentY()) && bitsOf(a.momentZ()) == bitsOf(b.momentZ());
  for (unsigned int i = 0; i < 4; ++i)
    same = same && bitsOf(A.orientation()[i]) == bitsOf(B.orientation()[i]);
  return same;
}

/// A record of default sense holding r's rings, object by object, and never
/// read.
OxShapeProximityData freshCopy(OxShapeProximityData const& r) {
  OxShapeProximityData fresh;
  OxVector points[2][RingSize];
  unsigned int const n[2] = {r.penetrationPointsNewestFirst(0, points[0]),
                             r.penetrationPointsNewestFirst(1, points[1])};
  for (unsigned int i = n[0]; i-- > 0;) fresh.insertPenetrationPointShape1Primary(points[0][i]);
  for (unsigned int i = n[1]; i-- > 0;) fresh.insertPenetrationPointShape2Primary(points[1][i]);
  return fresh;
}

TEST(OxContactRingNote, ReadsAsARecordReadAfresh) {
  // Two records written and read in step, so that their rings' write
  // counts mostly agree, and now and then one takes the other's rings.
  std::mt19937 engine(11u);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> normal;
  double const nan = std::numeric_limits<double>::quiet_NaN();
  OxVector const n = OxVector(0.2, -1.0, 0.1).unitVector();
  OxCoordinateSystemTransformation const T_1(OxVector(0.1, 0.2, 0.0), OxOrientation(0.9, 0.1, -0.3, 0.2));
  OxCoordinateSystemTransformation const T_2(OxVector(0.0, -0.1, 0.3), OxOrientation(0.4, 0.7, 0.1, -0.5));
  Processor const processor;
  Processor const afresh;
  unsigned int mismatches = 0;
  unsigned int reads = 0;
  for (int history = 0; history < 40; ++history) {
    SCOPED_TRACE(history);
    OxShapeProximityData record[2];
    // Resting contacts: points about a centre, now and then a step of a
    // few times the tolerance, or a point that is no point.
    OxVector centre[2][2] = {{OxVector(0.1, -0.02, 0.05), OxVector(-0.3, 0.4, 0.0)},
                             {OxVector(0.1, -0.03, 0.05), OxVector(-0.3, 0.4, 0.02)}};
    double const spread = 0.001 + 0.004 * unit(engine);
    for (int step = 0; step < 150; ++step) {
      OxShapeProximityData& a = record[step % 2];
      OxShapeProximityData const& b = record[1 - step % 2];
      double const event = unit(engine);
      if (event < 0.01) {
        a.resetPenetrationPointBuffers();
      } else if (event < 0.03) {
        a = b;
      } else if (event < 0.05) {
        OxShapeProximityData const copy(b);
        a = copy;
      } else if (event < 0.07) {
        a.setDynamicSimulationDataFromLast(b);
      } else if (event < 0.09) {
        a.setAndInvertDynamicSimulationDataFromLast(b);
      } else if (event < 0.11) {
        a.copyDataWithDirectionalInversion(b);
      } else if (event < 0.13) {
        a.setAndInvertDynamicSimulationDataFromLast(a);
      } else if (event < 0.15) {
        a.setProximitySense(!a.proximitySense());
      }
      for (unsigned int r = 0; r < 2; ++r)
        for (unsigned int body = 0; body < 2; ++body) {
          double const kind = unit(engine);
          OxVector& c = centre[r][body];
          if (kind < 0.05) c += OxVector(normal(engine), normal(engine), normal(engine)) * 0.01;
          OxVector p = c + OxVector(normal(engine), normal(engine), normal(engine)) * spread;
          if (kind > 0.995) p.y = nan;
          if (body == 0)
            record[r].insertPenetrationPointShape1Primary(p);
          else
            record[r].insertPenetrationPointShape2Primary(p);
        }
      for (unsigned int r = 0; r < 2; ++r) {
        // Some writes go unread: the next read finds more than one new point.
        if (unit(engine) < 0.1) continue;
        OxContactRegion region[2], expected[2];
        OxShapeProximityData fresh = freshCopy(record[r]);
        EXPECT_TRUE(processor.estimateContactSurface(n, T_1, T_2, record[r], region[0], region[1]));
        EXPECT_TRUE(afresh.estimateContactSurface(n, T_1, T_2, fresh, expected[0], expected[1]));
        ++reads;
        for (unsigned int body = 0; body < 2; ++body)
          if (!sameBits(region[body], expected[body])) ++mismatches;
      }
    }
  }
  EXPECT_GT(reads, 10000u);
  EXPECT_EQ(mismatches, 0u);
}

}  // namespace
