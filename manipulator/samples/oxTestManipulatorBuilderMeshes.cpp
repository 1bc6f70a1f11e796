// The link meshes that the sample manipulators share.

#include <utility>
#include <vector>

#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

namespace {

typedef OxPolyPhysicalExtent::KeyedPolygonVector Faces;
typedef OxShape::SurfaceMap SurfaceMap;

/// A 16-point ring written with the literal magnitudes r, m1 (r cos 22.5),
/// m2 (r cos 45) and m3 (r sin 22.5); point k lies at k times 22.5 degrees.
struct Ring {
  double m0, m1, m2, m3;
  double a(unsigned int k) const {
    double const c[16] = {m0, m1, m2, m3, 0, -m3, -m2, -m1, -m0, -m1, -m2, -m3, 0, m3, m2, m1};
    return c[k % 16];
  }
  double b(unsigned int k) const { return a(k + 12); }
};

Ring const theRing10 = {0.1, 0.092388, 0.070711, 0.038268};
Ring const theRing03 = {0.03, 0.027716, 0.021213, 0.011481};
// These literals are the mesh's own, a little off the computed values.
Ring const theRing01 = {0.01, 0.00924, 0.0070705, 0.0038265};

/// Points and faces as they are collected, before they go into the mesh.
struct MeshData {
  OxXmlVectorVector points;
  Faces faces;
  OxPolygonWithKey face;

  unsigned int count() const { return points.size(); }
  void add(std::initializer_list<unsigned int> corners) { OxSampleParts::addFace(faces, face, corners); }
};

/// The link body of the link 1 mesh with its full section ending at `top`;
/// `turned` gives every point (x, y, z) as (x, z, -y). The first two points
/// are swapped when `swapFirst` is set, so that each mesh begins as its
/// users expect.
void addLinkBody(MeshData& mesh, double top, bool turned, bool swapFirst) {
  unsigned int const n = mesh.count();
  std::vector<OxVector> p(26);
  // 0 to 3 and 6 to 9: top and step corners; A_0 4, B_0 5, A_k 9 + k and
  // B_k 17 + k for k from 1 to 8.
  auto A = [n](unsigned int k) { return n + (k == 0 ? 4 : 9 + k); };
  auto B = [n](unsigned int k) { return n + (k == 0 ? 5 : 17 + k); };
  p[0] = OxVector(0.03, 0.03, top);
  p[1] = OxVector(0.03, -0.03, top);
  p[2] = OxVector(0.03, -0.03, 0.075);
  p[3] = OxVector(0.03, 0.0, 0.075);
  p[6] = OxVector(-0.03, 0.03, top);
  p[7] = OxVector(-0.03, -0.03, top);
  p[8] = OxVector(-0.03, -0.03, 0.075);
  p[9] = OxVector(-0.03, 0.0, 0.075);
  for (unsigned int k = 0; k <= 8; ++k) {
    p[A(k) - n] = OxVector(theRing03.a(k), 0.03, -theRing03.b(k));
    p[B(k) - n] = OxVector(theRing03.a(k), 0.0, -theRing03.b(k));
  }
  if (swapFirst) std::swap(p[0], p[1]);
  unsigned int const s0 = swapFirst ? 1 : 0, s1 = swapFirst ? 0 : 1;
  for (OxVector const& v : p) mesh.points.pushBack(turned ? OxVector(v.x, v.z, -v.y) : v);
  unsigned int const tpp = n + s0, tpm = n + s1, spm = n + 2, sp0 = n + 3;
  unsigned int const tmp = n + 6, tmm = n + 7, smm = n + 8, sm0 = n + 9;
  // Outer side y = 0.03.
  mesh.add({tmp, tpp, A(0), A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8)});
  mesh.add({tpp, tpm, spm, sp0, B(0), A(0)});
  mesh.add({sm0, B(8), B(7), B(6), B(5), B(4), B(3), B(2), B(1), B(0), sp0});
  mesh.add({sm0, smm, tmm, tmp, A(8), B(8)});
  mesh.add({smm, spm, tpm, tmm});
  mesh.add({sp0, spm, smm, sm0});
  mesh.add({tpp, tmp, tmm, tpm});
  for (unsigned int k = 0; k < 8; ++k) mesh.add({B(k + 1), A(k + 1), A(k), B(k)});
}

/// A 16-sided solid from ring `lower` at `zLower` to ring `upper` at
/// `zUpper` about the z axis; `frontFirst` puts ring point 15 of the lower
/// ring third and the side quads first.
void addRingSolid(MeshData& mesh, Ring const& lower, double zLower, Ring const& upper, double zUpper,
                  bool frontFirst) {
  unsigned int const n = mesh.count();
  auto L = [n, frontFirst](unsigned int k) {
    k %= 16;
    if (!frontFirst || k < 2) return n + k;
    return n + (k == 15 ? 2 : k + 1);
  };
  auto U = [n](unsigned int k) { return n + 16 + k % 16; };
  std::vector<OxVector> p(32);
  for (unsigned int k = 0; k < 16; ++k) {
    p[L(k) - n] = OxVector(lower.a(k), lower.b(k), zLower);
    p[U(k) - n] = OxVector(upper.a(k), upper.b(k), zUpper);
  }
  for (OxVector const& v : p) mesh.points.pushBack(v);
  auto sides = [&] {
    for (unsigned int k = 0; k < 16; ++k) mesh.add({L(k), L(k + 1), U(k + 1), U(k)});
  };
  if (frontFirst) sides();
  mesh.add(
      {L(15), L(14), L(13), L(12), L(11), L(10), L(9), L(8), L(7), L(6), L(5), L(4), L(3), L(2), L(1), L(0)});
  mesh.add(
      {U(0), U(1), U(2), U(3), U(4), U(5), U(6), U(7), U(8), U(9), U(10), U(11), U(12), U(13), U(14), U(15)});
  if (!frontFirst) sides();
}

/// A box from its end centres P and Q with half width h across x and z.
void addEndBox(MeshData& mesh, OxVector const& P, OxVector const& Q, double h) {
  unsigned int const n = mesh.count();
  OxVector const X(h, 0.0, 0.0), Z(0.0, 0.0, h);
  for (OxVector const& c : {P, Q}) {
    mesh.points.pushBack(c + X + Z);
    mesh.points.pushBack(c + X - Z);
    mesh.points.pushBack(c - X - Z);
    mesh.points.pushBack(c - X + Z);
  }
  mesh.add({n, n + 1, n + 2, n + 3});
  mesh.add({n + 4, n + 7, n + 6, n + 5});
  mesh.add({n + 7, n + 3, n + 2, n + 6});
  mesh.add({n + 3, n + 7, n + 4, n});
  mesh.add({n, n + 4, n + 5, n + 1});
  mesh.add({n + 1, n + 5, n + 6, n + 2});
}

/// Points, surfaces, faces with the mesh's own normals, a convex-hull
/// bounding volume, and the convex flag cleared.
void fill(OxPolyPhysicalExtent& extent, MeshData const& mesh, SurfaceMap const& surfaces) {
  extent.setPoints(mesh.points);
  extent.setSurfaces(surfaces);
  OxXmlVectorVector const normals = extent.normals();
  extent.setNormalsAndPolygons(normals, mesh.faces);
  extent.addBoundingVolume(OxShape::OxBaseMeshType);
  extent.setIsConvex(false);
}

SurfaceMap metal(bool hardness) {
  OxDataMap map = OxDataMap::defaultManipColor();
  if (hardness) map.add("hardness", 1000.0);
  map.add("manufacturer", std::string("vevOv"));
  return SurfaceMap(OxXmlBasicType<std::string>("metal"), map);
}

OxSampleParts::Colour const theBase = {{0.2, 0.2, 0.2, 1, 0.8, 0.8, 0.8, 1, 0, 0, 0, 1, 0, 0, 0, 1}, 0};
OxSampleParts::Colour const theObstacle = {{0.8, 0.2, 0.2, 1, 0.8, 0.4, 0.4, 1, 0.8, 0, 0, 1, 0.4, 0, 0.2, 1},
                                           0.5};

}  // namespace

void OxTestManipulatorBuilder::setTestObjectBaseExtent(OxPolyPhysicalExtent& extent, bool rods,
                                                       bool obstacles) {
  MeshData mesh;
  mesh.face.setSurfaceKey("base");
  addRingSolid(mesh, theRing10, -0.25, theRing03, 0.0, true);
  addRingSolid(mesh, theRing01, 0.0, theRing01, 0.0375, false);
  if (rods) {
    addEndBox(mesh, OxVector(0.5, -0.5, 0.8), OxVector(0.5, -1.0, 0.8), 0.005);
    addEndBox(mesh, OxVector(-0.5, -0.5, 0.8), OxVector(-0.5, -1.0, 0.8), 0.005);
  }
  if (obstacles) {
    mesh.face.setSurfaceKey("obstacle");
    addEndBox(mesh, OxVector(0.5, -0.5, 0.5), OxVector(0.5, -0.65, 0.5), 0.05);
    addEndBox(mesh, OxVector(0.0, -0.7, 0.6), OxVector(0.0, -0.8, 0.6), 0.05);
  }
  OxDataMap base;
  base.add("hardness", 300u);
  base.add("manufacturer", std::string("vevOv"));
  OxSampleParts::addColour(base, theBase);
  SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>("base"), base);
  surfaces.add(OxXmlBasicType<std::string>("obstacle"), OxSampleParts::colourMap(theObstacle));
  fill(extent, mesh, surfaces);
}

void OxTestManipulatorBuilder::setTestObjectLink1Extent(OxPolyPhysicalExtent& extent) {
  MeshData mesh;
  mesh.face.setSurfaceKey("metal");
  addLinkBody(mesh, 0.25, false, false);
  fill(extent, mesh, metal(false));
}

void OxTestManipulatorBuilder::setTestObjectLink2Extent(OxPolyPhysicalExtent& extent) {
  MeshData mesh;
  mesh.face.setSurfaceKey("metal");
  addLinkBody(mesh, 0.25, true, true);
  addRingSolid(mesh, theRing01, 0.0, theRing01, 0.0375, false);
  fill(extent, mesh, metal(true));
}

void OxTestManipulatorBuilder::setTestObjectLink3Extent(OxPolyPhysicalExtent& extent) {
  MeshData mesh;
  mesh.face.setSurfaceKey("metal");
  for (OxVector const& v : {OxVector(0.25, 0.03, 0), OxVector(-0.25, 0.03, 0), OxVector(-0.25, -0.03, 0),
                            OxVector(0.25, -0.03, 0), OxVector(0.25, 0.03, 0.06), OxVector(-0.25, 0.03, 0.06),
                            OxVector(-0.25, -0.03, 0.06), OxVector(0.25, -0.03, 0.06)})
    mesh.points.pushBack(v);
  mesh.add({3, 2, 1, 0});
  mesh.add({4, 5, 6, 7});
  mesh.add({1, 2, 6, 5});
  mesh.add({3, 0, 4, 7});
  mesh.add({1, 5, 4, 0});
  mesh.add({3, 7, 6, 2});
  fill(extent, mesh, SurfaceMap(OxXmlBasicType<std::string>("metal"), OxDataMap::defaultManipColor()));
}

void OxTestManipulatorBuilder::setTestObjectLink6Extent(OxPolyPhysicalExtent& extent) {
  MeshData mesh;
  mesh.face.setSurfaceKey("metal");
  addLinkBody(mesh, 0.21, false, false);
  unsigned int const apex = mesh.count();
  mesh.points.pushBack(OxVector(0.0, 0.0, 0.25));
  // The flat top stays in place under the tip, so its edges belong to
  // three faces.
  unsigned int const tpp = 0, tpm = 1, tmp = 6, tmm = 7;
  mesh.add({tpp, tmp, apex});
  mesh.add({tmp, tmm, apex});
  mesh.add({tmm, tpm, apex});
  mesh.add({tpm, tpp, apex});
  fill(extent, mesh, metal(false));
}
