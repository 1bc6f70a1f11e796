// A patch of three or four points takes its normal from the scan that kept
// them. The test keeps the patch frame as first written, with the
// foundation's unit vectors, and requires the same bits on random rings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

typedef OxMassSpringCollisionForceProcessor Processor;

/// The bit pattern: a zero's sign and a NaN's payload count.
std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void expectSameBits(OxVector const& a, OxVector const& b) {
  EXPECT_EQ(bitsOf(a.x), bitsOf(b.x)) << a.x << " against " << b.x;
  EXPECT_EQ(bitsOf(a.y), bitsOf(b.y)) << a.y << " against " << b.y;
  EXPECT_EQ(bitsOf(a.z), bitsOf(b.z)) << a.z << " against " << b.z;
}

/// A patch's contact frame and moments from its k kept points as first
/// written, with the foundation's unit vectors and the normal of the first
/// three points worked out afresh.
OxContactRegion previousRegion(Processor const& processor, std::vector<OxVector> const& points,
                               OxVector const& n_i) {
  OxContactRegion region;
  OxOrientation frame;
  unsigned int const k = static_cast<unsigned int>(points.size());
  if (k == 1) {
    double const ax = std::fabs(n_i.x), ay = std::fabs(n_i.y), az = std::fabs(n_i.z);
    OxVector h;
    if (ay > ax)
      h = az > ax ? OxVector::xVector() : OxVector::zVector();
    else
      h = az > ay ? OxVector::yVector() : OxVector::zVector();
    OxVector const y = n_i.cross(h).unitVector();
    OxVector const x = y.cross(n_i);
    frame.setFromDcmColumns(x, y, n_i);
    region.setContactFrameTranslation(points[0]);
    region.setContactFrameOrientation(frame);
    return region;
  }
  if (k == 2) {
    OxVector const e = points[1] - points[0];
    OxVector const s = e.unitVector();
    OxVector const sn = s.cross(n_i);
    frame.setFromDcmColumns(s, sn, s.cross(sn));
    region.setContactFrameTranslation((points[0] + points[1]) * 0.5);
    region.setContactFrameOrientation(frame);
    region.setMomentX(0.5 * e.magSquared());
    return region;
  }
  OxVector c;
  for (OxVector const& p : points) c += p;
  c = c * (1.0 / k);
  OxVector N = (points[1] - points[0]).cross(points[2] - points[0]).unitVector();
  if (N.dot(n_i) < 0.0) N = -N;
  OxVector const u_x = (points[1] - points[0]).unitVector();
  OxVector const u_y = N.cross(u_x);
  double Sxx = 0.0, Syy = 0.0, Sxy = 0.0;
  for (OxVector const& p : points) {
    OxVector const q = p - c;
    double const qx = q.dot(u_x), qy = q.dot(u_y);
    Sxx += qx * qx;
    Syy += qy * qy;
    Sxy += qx * qy;
  }
  Sxx /= k;
  Syy /= k;
  Sxy /= k;
  double cosine = 1.0, sine = 0.0, lambda1 = 0.0, lambda2 = 0.0;
  processor.calculatePrincipalMoments(Sxx, Syy, Sxy, cosine, sine, lambda1, lambda2);
  frame.setFromDcmColumns(cosine * u_x + sine * u_y, cosine * u_y - sine * u_x, N);
  region.setContactFrameTranslation(c);
  region.setContactFrameOrientation(frame);
  region.setMomentX(lambda1);
  region.setMomentY(lambda2);
  return region;
}

void expectSameBits(OxContactRegion const& a, OxContactRegion const& b) {
  OxCoordinateSystemTransformation const& A = a.contactFrame();
  OxCoordinateSystemTransformation const& B = b.contactFrame();
  expectSameBits(A.translation(), B.translation());
  for (unsigned int i = 0; i < 4; ++i)
    EXPECT_EQ(bitsOf(A.orientation()[i]), bitsOf(B.orientation()[i])) << "component " << i;
  EXPECT_EQ(bitsOf(a.momentX()), bitsOf(b.momentX()));
  EXPECT_EQ(bitsOf(a.momentY()), bitsOf(b.momentY()));
  EXPECT_EQ(bitsOf(a.momentZ()), bitsOf(b.momentZ()));
}

TEST(OxContactLawPaths, PatchFramesKeepTheirBits) {
  // Each body's ring holds one to four corners of a random plane patch,
  // newest first, with their repeats and, before the third corner, a
  // decoy within the band about the line through the first two, which the
  // scan offers and turns down: the frames must be those the kept corners
  // give as first written.
  Processor const processor;
  std::mt19937 engine(7u);
  std::normal_distribution<double> normal;
  auto vector = [&](double scale) {
    return OxVector(scale * normal(engine), scale * normal(engine), scale * normal(engine));
  };
  for (int round = 0; round < 500; ++round) {
    SCOPED_TRACE(round);
    OxVector const n = vector(1.0).unitVector();
    OxCoordinateSystemTransformation const T_1(vector(0.3), OxOrientation(normal(engine), normal(engine),
                                                                          normal(engine), normal(engine)));
    OxCoordinateSystemTransformation const T_2(vector(0.3), OxOrientation(normal(engine), normal(engine),
                                                                          normal(engine), normal(engine)));
    std::vector<OxVector> corners[2];
    std::vector<OxVector> ring[2];
    for (unsigned int b = 0; b < 2; ++b) {
      // Corners in the plane through c spanned by u and w, well apart, the
      // fourth a hair off the plane.
      OxVector const c = vector(0.2);
      OxVector const u = vector(1.0).unitVector();
      OxVector const w = u.cross(vector(1.0)).unitVector();
      double const side = 0.05 + 0.1 * std::fabs(normal(engine));
      OxVector const offsets[4] = {u * side, w * side, -u * side, -w * (0.5 * side)};
      unsigned int const k = 1 + (round + b) % 4;
      for (unsigned int i = 0; i < k; ++i)
        corners[b].push_back(c + offsets[i] + u.cross(w) * (i == 3 ? 0.001 * normal(engine) : 0.0));
      for (unsigned int i = 0; i < k; ++i) {
        if (i == 2) {
          // Midway between the first two corners, 0.004 off their line.
          OxVector const e = corners[b][1] - corners[b][0];
          OxVector const across = e.cross(u.cross(w)).unitVector();
          ring[b].push_back((corners[b][0] + corners[b][1]) * 0.5 + across * 0.004);
        }
        for (unsigned int repeat = 0; repeat <= (round + i) % 3; ++repeat) ring[b].push_back(corners[b][i]);
      }
    }
    // Rings of one length: the shorter is made up with its newest corner at
    // its old end, which the scan passes over as a repeat.
    while (ring[0].size() < ring[1].size()) ring[0].push_back(corners[0][0]);
    while (ring[1].size() < ring[0].size()) ring[1].push_back(corners[1][0]);
    OxShapeProximityData data;
    for (std::size_t j = ring[0].size(); j-- > 0;) {
      data.insertPenetrationPointShape1Primary(ring[0][j]);
      data.insertPenetrationPointShape2Primary(ring[1][j]);
    }
    OxContactRegion region[2];
    EXPECT_TRUE(processor.estimateContactSurface(n, T_1, T_2, data, region[0], region[1]));
    OxVector const normal_i[2] = {T_1.orientation().inverse() * n, -(T_2.orientation().inverse() * n)};
    for (unsigned int b = 0; b < 2; ++b) {
      SCOPED_TRACE(b);
      expectSameBits(region[b], previousRegion(processor, corners[b], normal_i[b]));
    }
  }
}

TEST(OxContactLawPaths, PointPatchFramesKeepTheirBitsAsNormalsRecur) {
  // One processor meets normals again and again, as resting contacts do,
  // each right after one that differs from it in one component alone: axis
  // normals with zeros of either sign (body 2's normal is body 1's
  // negated), which compare equal but give frames of other bits, normals a
  // hair off an axis and random ones with a component changed or its sign
  // flipped. Each one-point patch must get the frame its normal gives
  // afresh.
  Processor const processor;
  std::mt19937 engine(11u);
  std::normal_distribution<double> normal;
  std::vector<OxVector> visits;
  for (double one : {1.0, -1.0})
    for (double zero : {0.0, -0.0}) {
      visits.push_back(OxVector(zero, one, 0.0));
      visits.push_back(OxVector(one, zero, 0.0));
      visits.push_back(OxVector(0.0, zero, one));
    }
  for (int i = 0; i < 48; ++i) {
    OxVector const v = i < 8 ? OxVector(1e-14 * normal(engine), 1.0, 1e-14 * normal(engine))
                             : OxVector(normal(engine), normal(engine), normal(engine)).unitVector();
    double const other = normal(engine);
    for (OxVector const& twin :
         {OxVector(other, v.y, v.z), OxVector(v.x, other, v.z), OxVector(v.x, v.y, other),
          OxVector(-v.x, v.y, v.z), OxVector(v.x, -v.y, v.z), OxVector(v.x, v.y, -v.z)}) {
      visits.push_back(v);
      visits.push_back(twin);
    }
  }
  OxCoordinateSystemTransformation const identity;
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t visit = 0; visit < visits.size(); ++visit) {
      SCOPED_TRACE(visit);
      OxVector const& n = visits[visit];
      OxVector const corner[2] = {OxVector(normal(engine), normal(engine), normal(engine)),
                                  OxVector(normal(engine), normal(engine), normal(engine))};
      OxShapeProximityData data;
      for (int repeat = 0; repeat < 3; ++repeat) {
        data.insertPenetrationPointShape1Primary(corner[0]);
        data.insertPenetrationPointShape2Primary(corner[1]);
      }
      OxContactRegion region[2];
      EXPECT_TRUE(processor.estimateContactSurface(n, identity, identity, data, region[0], region[1]));
      OxVector const normal_i[2] = {identity.orientation().inverse() * n,
                                    -(identity.orientation().inverse() * n)};
      for (unsigned int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        expectSameBits(region[b], previousRegion(processor, {corner[b]}, normal_i[b]));
      }
    }
  }
}

}  // namespace
