#ifndef OX_TESTS_CONVERTSYSTEM_OXCONVERSIONTOOLFILES_H
#define OX_TESTS_CONVERTSYSTEM_OXCONVERSIONTOOLFILES_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

/// Text system and state files of the conversion tool, written by the tests.
namespace OxConversionFiles {

struct Joint {
  unsigned int type = 0;
  double a = 0.0, alpha = 0.0, v = 0.0;
  unsigned int dhType = 0;
};

/// A system file for the given joints: precursor translation (0.1 i, 0, 0),
/// primary frames at (0, 0, 0.5), centres of mass at the origin, masses 1 + i,
/// inertia rows 1 0 0 0 1 0 0 0 1, gravity (0, 0, -9.81), actuators friction
/// 0.1, inertia 0.2, gear 10, limits -1 and 1; `tail` follows the upper limits.
inline std::string systemText(std::vector<Joint> const& joints, std::string const& tail = "") {
  std::ostringstream s;
  s.precision(17);
  std::size_t const n = joints.size();
  s << n << "\n";
  for (std::size_t i = 0; i < n; ++i) s << 0.1 * i << " 0 0 0 0 0\n";
  for (std::size_t i = 0; i < n; ++i) s << "0 0 0.5 0 0 0\n";
  for (Joint const& j : joints)
    s << j.type << " " << j.a << " " << j.alpha << " " << j.v << " " << j.dhType << "\n";
  for (std::size_t i = 0; i < n; ++i) s << "0 0 0\n";
  for (std::size_t i = 0; i < n; ++i) s << 1.0 + i << " ";
  s << "\n";
  for (std::size_t i = 0; i < n; ++i) s << "1 0 0 0 1 0 0 0 1\n";
  s << "0 0 -9.81\n";
  for (char const* value : {"0.1", "0.2", "10", "-1", "1"}) {
    for (std::size_t i = 0; i < n; ++i) s << value << " ";
    s << "\n";
  }
  s << tail;
  return s.str();
}

/// n positions 0.1 (i + 1), then n velocities -0.5 (i + 1).
inline std::string stateText(std::size_t n) {
  std::ostringstream s;
  for (std::size_t i = 0; i < n; ++i) s << 0.1 * (i + 1) << " ";
  s << "\n";
  for (std::size_t i = 0; i < n; ++i) s << -0.5 * (i + 1) << " ";
  s << "\n";
  return s.str();
}

inline std::vector<Joint> rotational(std::size_t n) {
  return std::vector<Joint>(n, Joint{0, 0.5, 0.0, 0.1, 0});
}

inline void write(std::string const& name, std::string const& text) {
  std::ofstream out(name.c_str(), std::ios::binary);
  out << text;
}

/// A square of two triangles (4 points) at height z, one point-polygon block.
inline std::string squareBlock(double z) {
  std::ostringstream s;
  s << "4 2\n0 0 " << z << "\n1 0 " << z << "\n1 1 " << z << "\n0 1 " << z << "\n3 0 1 2\n3 0 2 3\n";
  return s.str();
}

/// One ASE mesh of a triangle at height z.
inline std::string aseMesh(double z) {
  std::ostringstream s;
  s << "*GEOMOBJECT {\n *MESH {\n  *MESH_NUMVERTEX 3\n  *MESH_NUMFACES 1\n  *MESH_VERTEX_LIST {\n"
    << "   *MESH_VERTEX 0 0 0 " << z << "\n   *MESH_VERTEX 1 1 0 " << z << "\n   *MESH_VERTEX 2 0 1 " << z
    << "\n  }\n  *MESH_FACE_LIST {\n   *MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1\n  "
       "}\n"
    << "  *MESH_NUMTVERTEX 3\n  *MESH_TVERTLIST {\n   *MESH_TVERT 0 0 0 0\n   *MESH_TVERT 1 1 0 0\n"
    << "   *MESH_TVERT 2 0 1 0\n  }\n }\n}\n";
  return s.str();
}

/// One ASC object of a triangle.
inline std::string ascObject() {
  return "Named object: \"tri\"\nTri-mesh, Vertices: 3     Faces: 1\nVertex list:\n"
         "Vertex 0:  X:1.5     Y:-2     Z:0     U:0.25     V:0.75\n"
         "Vertex 1:  X:2     Y:0     Z:0     U:1     V:0\n"
         "Vertex 2:  X:0     Y:1     Z:0     U:0     V:1\n"
         "Face list:\nFace 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1\n";
}

}  // namespace OxConversionFiles

#endif
