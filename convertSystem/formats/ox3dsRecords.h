#ifndef OX_CONVERTSYSTEM_FORMATS_OX3DSRECORDS_H
#define OX_CONVERTSYSTEM_FORMATS_OX3DSRECORDS_H

#include <cstdint>
#include <vector>

/// The records the 3DS chunk reader fills (a closed family of plain records).

/// One chunk being read: its 16-bit identifier, its length from the header
/// (header included) and the bytes of it consumed so far (6 after the header).
struct OxChunkInfo {
  std::uint32_t id = 0;
  std::uint32_t length = 0;
  std::uint32_t bytesRead = 0;
};

/// One named object of the file. The arrays hold vertexCount points (x, y, z),
/// textureCoordinateCount pairs (u, v) and faceCount faces (a, b, c), flat.
/// materialIndex is the position of the object's material in the material
/// list, -1 when the named material was not found, 0 when nothing set it.
struct OxGeomObj {
  std::uint32_t vertexCount = 0;
  std::uint32_t textureCoordinateCount = 0;
  std::uint32_t faceCount = 0;
  std::vector<float> vertices;
  std::vector<float> textureCoordinates;
  std::vector<std::uint32_t> faces;
  std::int32_t materialIndex = 0;
  char name[256] = {};
  /// What the object holds: a triangle mesh, a camera or a light.
  bool hasMesh = false;
  bool isCamera = false;
  bool isLight = false;
};

/// One material: colours 0 to 1, shininess the percentage as read (0 to
/// 100), transparency the percentage times 0.01, the first texture map's file.
struct OxMaterialData {
  char name[255] = {};
  char textureFileName[255] = {};
  float ambient[3] = {0.0f, 0.0f, 0.0f};
  float diffuse[3] = {0.0f, 0.0f, 0.0f};
  float specular[3] = {0.0f, 0.0f, 0.0f};
  float shininess = 0.0f;
  float transparency = 0.0f;
};

#endif
