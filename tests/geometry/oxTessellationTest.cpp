// The sphere's and the capsule's polygon meshes: counts at each detail
// level, vertices on the surface, outward facets and vertex normals, closed
// and consistently turned surfaces, stale meshes dropped by the geometry
// setters, and mesh bounding volumes wrapped around the primitives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

// Makes the shape's cachedMesh reachable from a test and inherits the primitive's constructors, so
// a probe is built just like the primitive.
template <class Primitive>
struct MeshProbe : Primitive {
  using OxShape::cachedMesh;
  using Primitive::Primitive;
};

// Every directed edge once and its reverse once: the surface is closed and
// every facet turns the same way as its neighbours.
void expectClosed(OxBasePhysicalExtent const& mesh) {
  // Counts how often each directed edge, a pair of point indices, is walked. Facet 0, 1, 2 adds
  // (0,1), (1,2) and (2,0), so its neighbour across the first edge must add (1,0). Points count as
  // shared only when their indices match; equal coordinates under two indices would leave the
  // surface open.
  std::map<std::pair<unsigned, unsigned>, int> edges;
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      unsigned const n = mesh.numberOfPointsInFacet(g, f);
      for (unsigned k = 0; k < n; ++k)
        ++edges[{mesh.getFacetPointIndex(g, f, k), mesh.getFacetPointIndex(g, f, (k + 1) % n)}];
    }
  int bad = 0;
  for (auto const& e : edges) {
    auto const back = edges.find({e.first.second, e.first.first});
    // An edge is bad when two facets walk it the same way, or when no facet or more than one walks
    // it in reverse.
    if (e.second != 1 || back == edges.end() || back->second != 1) ++bad;
  }
  EXPECT_EQ(bad, 0);
}

// Facets face away from the surface point below them (the nearest point of
// the axis or centre) and every vertex normal is the unit surface normal.
template <class Below>
void expectOutward(OxBasePhysicalExtent const& mesh, Below below, double tolerance = 1e-9) {
  OxXmlVectorVector const& p = mesh.points();
  OxXmlVectorVector const& normals = mesh.normals();
  int inward = 0, badNormal = 0;
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      // The cross product below takes exactly three corners. A fatal failure here leaves this
      // helper, not the test that called it.
      ASSERT_EQ(mesh.numberOfPointsInFacet(g, f), 3u);
      OxVector const& a = p[mesh.getFacetPointIndex(g, f, 0)];
      OxVector const& b = p[mesh.getFacetPointIndex(g, f, 1)];
      OxVector const& c = p[mesh.getFacetPointIndex(g, f, 2)];
      OxVector const centroid = (a + b + c) * (1.0 / 3.0);
      // The cross product points outward when a, b, c run counterclockwise seen from outside.
      // Written as a negated comparison so that a facet without area, or one with a NaN, also
      // counts as inward.
      if (!((b - a).cross(c - a).dot(centroid - below(centroid)) > 0.0)) ++inward;
      for (unsigned k = 0; k < 3; ++k) {
        OxVector const& v = p[mesh.getFacetPointIndex(g, f, k)];
        // Normals have their own index list, so a corner's normal is not looked up by its point
        // index.
        OxVector const& n = normals[mesh.getFacetNormalIndex(g, f, k)];
        if (!n.approxEq((v - below(v)).unitVector(), tolerance)) ++badNormal;
      }
    }
  EXPECT_EQ(inward, 0);
  EXPECT_EQ(badNormal, 0);
}

TEST(OxTessellation, SphereMeshAtEachDetailLevel) {
  OxVector const c(1, -2, 0.5);
  for (unsigned level = 0; level <= 4; ++level) {
    SCOPED_TRACE(level);
    OxSphere s(c, 1.5, 3);
    s.setDetailLevel(level);
    s.setSurfaceProperty("skin");
    OxBasePhysicalExtent const* mesh = s.physicalExtent();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->type(), unsigned(OxShape::OxPolygonMeshType));
    // Four to the power of the level, since each level splits a facet into four. Level 2 gives 16,
    // so 162 points and 320 facets. The counts fit Euler's formula for a closed surface: with 30 *
    // 16 = 480 edges, 162 - 480 + 320 = 2.
    unsigned const four = 1u << (2 * level);
    EXPECT_EQ(mesh->points().size(), 10 * four + 2);
    EXPECT_EQ(mesh->totalNumberOfFacets(), 20 * four);
    EXPECT_TRUE(mesh->isConvex());
    for (unsigned i = 0; i < mesh->points().size(); ++i)
      ASSERT_NEAR((mesh->points()[i] - c).mag(), 1.5, 1e-12);
    for (unsigned g = 0; g < mesh->numberOfGroups(); ++g) EXPECT_EQ(mesh->getGroupSurfaceKey(g), "skin");
    expectOutward(*mesh, [&](OxVector const&) { return c; });
    expectClosed(*mesh);
    std::vector<OxBasePhysicalExtent*> list;
    s.physicalExtent(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], mesh) << "the sphere keeps one mesh";
  }
  // No setDetailLevel call here, so the constructor's last argument sets the level: 20 * 4^3 =
  // 1280 facets.
  OxSphere s(c, 1.0, 3);
  EXPECT_EQ(s.physicalExtent()->totalNumberOfFacets(), 1280u);
}

TEST(OxTessellation, CapsuleMeshAtEachDetailLevel) {
  std::mt19937 gen(15);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // Axes along +z, -z (the pole placements) and in random directions.
  std::vector<OxLineSegment> axes = {OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 2)),
                                     OxLineSegment(OxVector(1, 1, 1), OxVector(1, 1, -2)),
                                     OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 0))};
  for (int i = 0; i < 3; ++i)
    axes.emplace_back(OxVector(u(gen), u(gen), u(gen)), OxVector(u(gen), u(gen), u(gen)) * 3.0);
  // A unit radius with no length puts both caps' points on one sphere; tiny
  // and large radii try the rim tolerance.
  for (unsigned level = 0; level <= 4; ++level) {
    // Three fixed and three random axes with four radii at five levels make 120 capsules.
    for (OxLineSegment const& axis : axes) {
      // The radius also sets the tolerances below. At 1e4 the distance check allows 1e-8 instead
      // of 1e-12, and at 1e-7 the normals may be off by about 1.01e-7 instead of 1e-9.
      for (double const r : {0.75, 1.0, 1e-7, 1e4}) {
        SCOPED_TRACE(testing::Message() << "level " << level << " radius " << r << " axis " << axis.delta().x
                                        << "," << axis.delta().y << "," << axis.delta().z);
        // Declared before the capsule, so that a message from its construction or from the mesh
        // building is caught; the check below expects none.
        Ox::PrintCapture capture;
        OxCapsule c(axis, r);
        c.setDetailLevel(level);
        OxBasePhysicalExtent const* mesh = c.physicalExtent();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(capture.text(), "");
        // At level 2 a cap has 64 facets and a rim of 16 edges. A triangulated disc with F facets
        // and B rim edges has 1 + (F + B) / 2 points, here 41, so 82 for both caps. The side joins
        // the rims with two triangles per rim edge, giving 2 * 64 + 2 * 16 = 160 facets.
        unsigned const capFacets = 4u << (2 * level), rim = 4u << level;
        EXPECT_EQ(mesh->points().size(), 2 * (1 + (capFacets + rim) / 2));
        EXPECT_EQ(mesh->totalNumberOfFacets(), 2 * capFacets + 2 * rim);
        EXPECT_TRUE(mesh->isConvex());
        for (unsigned i = 0; i < mesh->points().size(); ++i)
          ASSERT_NEAR(c.distanceTo(mesh->points()[i]), 0.0, 1e-12 * std::max(1.0, r));
        OxVector e0 = axis.endpoint0();
        OxVector d = axis.delta();
        // Zero for the axis without length. The lambda then returns the endpoint instead of
        // dividing by zero, and the outward check is left out, because the two rims coincide and
        // the side facets have no area to face anywhere.
        double const dd = d.dot(d);
        auto below = [&](OxVector const& p) {
          if (dd == 0.0) return e0;
          double t = (p - e0).dot(d) / dd;
          // Clamping keeps the foot on the segment: points of a cap map to the nearer endpoint,
          // points of the side to the axis point beside them.
          t = std::min(1.0, std::max(0.0, t));
          return e0 + d * t;
        };
        // Placed points of a tiny capsule carry the rounding of the placement.
        if (dd != 0.0) expectOutward(*mesh, below, 1e-9 + 1e-14 / r);
        expectClosed(*mesh);
      }
    }
  }
  OxCapsule c(OxLineSegment(OxVector(), OxVector(1, 0, 0)), 0.5);
  EXPECT_EQ(c.physicalExtent()->totalNumberOfFacets(), 576u) << "256 per cap, 64 on the side";
}

TEST(OxTessellation, BoundingCapsuleMeshTakesTheBoundingSurface) {
  MeshProbe<OxCapsule> c(OxLineSegment(OxVector(), OxVector(0, 1, 0)), 0.5);
  c.setSurfaceProperty("skin");
  c.setDetailLevel(0);
  // A named variable because mapBVHLevel takes its argument by reference.
  unsigned level = 1;
  // Called before the first physicalExtent, so the mesh is built with the capsule already numbered
  // as a bounding volume. Its groups then carry the key "Bounding" although the surface property
  // is "skin".
  c.mapBVHLevel(level);
  OxBasePhysicalExtent const* mesh = c.physicalExtent();
  ASSERT_NE(mesh, nullptr);
  for (unsigned g = 0; g < mesh->numberOfGroups(); ++g) EXPECT_EQ(mesh->getGroupSurfaceKey(g), "Bounding");
  // A single surface shows that no entry for "skin" is left beside the bounding one.
  EXPECT_EQ(mesh->surfaces().size(), 1u);
}

template <class Primitive>
std::string text(Primitive const& p) {
  // Writes under the primitive's own class token, so that the read steps below can parse the text
  // back into the same type.
  std::string buffer;
  p.writeToBuffer(buffer, Primitive::classToken());
  return buffer;
}

// The rebuilt mesh follows the change, not only the cache pointer.
TEST(OxTessellation, RebuiltMeshesFollowTheGeometry) {
  struct SphereStep {
    char const* name;
    std::function<void(OxSphere&)> change;
  };
  SphereStep const sphereSteps[] = {
      {"setCenter", [](OxSphere& x) { x.setCenter(OxVector(1, 0, 0)); }},
      {"setRadius", [](OxSphere& x) { x.setRadius(2.0); }},
      {"scaleBy", [](OxSphere& x) { x.scaleBy(0.5); }},
      {"transformBy", [](OxSphere& x) { x.transformBy(Csx(OxVector(0, 1, 0))); }},
      {"fitToPoints", [](OxSphere& x) { x.fitToPoints(OxXmlVectorVector(1)); }},
      {"fitFromShape", [](OxSphere& x) { x.fitFromShape(OxSphere(OxVector(5, 0, 0), 1.0, 3)); }},
      {"read", [](OxSphere& x) { x.readFromBuffer(text(OxSphere(OxVector(0, 3, 0), 4.0, 3))); }},
  };
  // One sphere runs through all the steps, so each change starts from the geometry the previous
  // one left.
  OxSphere s(OxVector(), 1.0, 0);
  for (SphereStep const& step : sphereSteps) {
    SCOPED_TRACE(step.name);
    // Asking for the mesh before the change fills the cache; without it there would be no stale
    // mesh for the step to drop.
    ASSERT_NE(s.physicalExtent(), nullptr);
    step.change(s);
    OxBasePhysicalExtent const* mesh = s.physicalExtent();
    // Measures against the sphere as it is now. After setRadius(2.0) a kept mesh of radius 1 would
    // lie 1 inside the surface and fail.
    for (unsigned i = 0; i < mesh->points().size(); ++i)
      ASSERT_NEAR(s.distanceTo(mesh->points()[i]), 0, 1e-12);
  }
  struct CapsuleStep {
    char const* name;
    std::function<void(OxCapsule&)> change;
  };
  CapsuleStep const capsuleSteps[] = {
      {"setLineSegment",
       [](OxCapsule& x) { x.setLineSegment(OxLineSegment(OxVector(), OxVector(1, 0, 0))); }},
      {"setRadius", [](OxCapsule& x) { x.setRadius(2.0); }},
      {"scaleBy", [](OxCapsule& x) { x.scaleBy(0.5); }},
      {"transformBy", [](OxCapsule& x) { x.transformBy(Csx(OxVector(0, 1, 0))); }},
      {"setDetailLevel", [](OxCapsule& x) { x.setDetailLevel(2); }},
      {"expandToInclude points", [](OxCapsule& x) { x.expandToInclude(OxXmlVectorVector(1)); }},
      {"expandToInclude capsule",
       [](OxCapsule& x) {
         x.expandToInclude(OxCapsule(OxLineSegment(OxVector(9, 0, 0), OxVector(9, 1, 0)), 1));
       }},
      {"fitFromShape", [](OxCapsule& x) { x.fitFromShape(OxSphere(OxVector(5, 0, 0), 1.0, 3)); }},
      {"read",
       [](OxCapsule& x) {
         x.readFromBuffer(text(OxCapsule(OxLineSegment(OxVector(), OxVector(0, 0, 3)), 0.25)));
       }},
  };
  OxCapsule c(OxLineSegment(OxVector(2, 0, 0), OxVector(2, 0, 1)), 0.5);
  // Starts at level 1 so that the setDetailLevel step to 2 is a real change.
  c.setDetailLevel(1);
  for (CapsuleStep const& step : capsuleSteps) {
    SCOPED_TRACE(step.name);
    ASSERT_NE(c.physicalExtent(), nullptr);
    step.change(c);
    // Capturing starts after the change, so only messages from rebuilding the mesh are held
    // against the step.
    Ox::PrintCapture capture;
    OxBasePhysicalExtent const* mesh = c.physicalExtent();
    EXPECT_EQ(capture.text(), "");
    for (unsigned i = 0; i < mesh->points().size(); ++i)
      ASSERT_NEAR(c.distanceTo(mesh->points()[i]), 0, 1e-12);
    expectClosed(*mesh);
  }
}

// A mesh volume around a primitive: closed, convex, and holding every point
// of the primitive's surface (seeded samples).
TEST(OxTessellation, MeshBoundingVolumesEncloseThePrimitives) {
  std::mt19937 gen(7);
  std::normal_distribution<double> n(0.0, 1.0);
  OxSphere sphere(OxVector(1, 2, 3), 0.8, 3);
  sphere.setSurfaceProperty("skin");
  sphere.setDetailLevel(1);
  OxCapsule capsule(OxLineSegment(OxVector(-1, 0, 0.5), OxVector(1, 2, 0)), 0.6);
  capsule.setDetailLevel(1);
  for (OxShape::OxShapeValues const kind : {OxShape::OxBaseMeshType, OxShape::OxPolygonMeshType}) {
    for (OxShape* shape : {static_cast<OxShape*>(&sphere), static_cast<OxShape*>(&capsule)}) {
      SCOPED_TRACE(shape->type());
      // Both shapes are used again for the second kind, so the old volumes go first and the one
      // examined below is the one just added.
      shape->deleteBoundingVolumes();
      ASSERT_TRUE(shape->addBoundingVolume(kind));
      // Both requested kinds must yield a polygon mesh; the cast gives null for any other volume.
      auto const* volume = dynamic_cast<OxPolyPhysicalExtent const*>(shape->lowerFidelityRepresentation());
      ASSERT_NE(volume, nullptr);
      EXPECT_EQ(volume->higherFidelityRepresentation(), shape);
      // The volume has as many facets as the shape's own mesh. That mesh has its vertices on the
      // surface, so its facets cut below it, and the volume has to reach further out to enclose
      // the shape.
      EXPECT_EQ(volume->totalNumberOfFacets(), shape->physicalExtent()->totalNumberOfFacets());
      EXPECT_TRUE(volume->isConvex());
      EXPECT_EQ(volume->surfaceProperty(), "Bounding");
      for (unsigned g = 0; g < volume->numberOfGroups(); ++g)
        EXPECT_EQ(volume->getGroupSurfaceKey(g), "Bounding");
      expectClosed(*volume);
      int outside = 0;
      for (int i = 0; i < 2000; ++i) {
        // Three independent normal draws, once normalised, give directions spread evenly over the
        // sphere.
        OxVector dir(n(gen), n(gen), n(gen));
        dir.normalize();
        // The farthest point of the shape along dir. For the capsule these lie on the caps, which
        // is enough: a convex volume that holds both caps holds the side between them.
        OxVector const p = shape->supportPoint(dir);
        for (unsigned g = 0; g < volume->numberOfGroups(); ++g)
          for (unsigned f = 0; f < volume->numberOfFacetsInGroup(g); ++f) {
            OxPlane const plane = volume->getFacetPlane(g, f);
            OxVector const nf = plane.normal().unitVector();
            // Signed distance from the facet's plane, positive outside. The normal is made unit
            // length first so that the 1e-12 limit is a distance. A point is in a convex volume
            // when it is behind every facet plane.
            double const side = nf.dot(p - volume->points()[volume->getFacetPointIndex(g, f, 0)]);
            if (side > 1e-12) ++outside;
          }
      }
      // Counts pairs of point and facet, so one stray point can add several. The tightness limit
      // that follows is 0.2 for both shapes: a quarter of the sphere's radius 0.8, a third of the
      // capsule's 0.6.
      EXPECT_EQ(outside, 0);
      // Tight: the volume is not much larger than the shape.
      for (unsigned i = 0; i < volume->points().size(); ++i)
        EXPECT_LT(shape->distanceTo(volume->points()[i]), 0.25 * 0.8);
    }
  }
}

}  // namespace
