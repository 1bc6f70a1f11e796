// The 3DS chunk reader of OxSystem3dsLoader: the file's chunk tree is walked
// with byte accounting and no seeking; what the conversion needs is kept in
// the material and object lists, everything else is read into the scratch
// area and dropped.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "foundCore/oxPrint.h"

namespace {

// The ids are compared with what little16 makes of a header's first two bytes, so the file bytes
// 00 40 are matched as 0x4000.
std::uint32_t const theMainChunk = 0x4D4D;
std::uint32_t const theEditorChunk = 0x3D3D;
std::uint32_t const theObjectChunk = 0x4000;
std::uint32_t const theMaterialChunk = 0xAFFF;
std::uint32_t const theTriangleMeshChunk = 0x4100;
std::uint32_t const theLightChunk = 0x4600;
std::uint32_t const theCameraChunk = 0x4700;
std::uint32_t const theVertexListChunk = 0x4110;
std::uint32_t const theFaceListChunk = 0x4120;
std::uint32_t const theFaceMaterialChunk = 0x4130;
std::uint32_t const theMappingCoordinatesChunk = 0x4140;
std::uint32_t const theMaterialNameChunk = 0xA000;
std::uint32_t const theAmbientChunk = 0xA010;
std::uint32_t const theDiffuseChunk = 0xA020;
std::uint32_t const theSpecularChunk = 0xA030;
std::uint32_t const theShininessChunk = 0xA040;
std::uint32_t const theTransparencyChunk = 0xA050;
std::uint32_t const theTextureMapChunk = 0xA200;
std::uint32_t const theMappingFileNameChunk = 0xA300;
// Two id bytes and four length bytes. A chunk's length counts its own header, so an empty chunk
// has length 6, and bytesRead starts at 6 as well.
std::uint32_t const theHeaderSize = 6;
/// Marks a percentage chunk whose value was not taken.
unsigned int const theNoPercentage = 0xFFFFFFFFu;

// Payload bytes still to come: length 20 with 6 bytes read leaves 14. The comparison comes first
// because the unsigned difference would wrap to a huge count if bytesRead were past length.
std::uint32_t remaining(OxChunkInfo const& chunk) {
  return chunk.bytesRead < chunk.length ? chunk.length - chunk.bytesRead : 0;
}

std::uint16_t little16(unsigned char const* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by 24
// would run into the sign bit.
std::uint32_t little32(unsigned char const* b) {
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

/// The file holds little-endian values; a big-endian host turns them round.
template <class T>
void fromLittleEndian(T* values, std::size_t count) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  // Each value is turned round in place. The arrays are filled with raw file bytes, so this has to
  // run before their values are used.
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char* b = reinterpret_cast<unsigned char*>(values + i);
    std::reverse(b, b + sizeof(T));
  }
#else
  (void)values;
  (void)count;
#endif
}

// Meshes hold finite coordinates only: a file that gives others is corrupt.
bool allFinite(std::vector<float> const& values) {
  // An empty vector passes, so a list that declares zero entries is not corrupt.
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

/// Depth of the chunk nesting for as long as the guard lives.
class DepthGuard {
public:
  // Counting in the constructor and destructor keeps the depth balanced on each way out of
  // readNested, the early return after a refused enter() included.
  explicit DepthGuard(unsigned& depth) : m_depth(depth) { ++m_depth; }
  ~DepthGuard() { --m_depth; }
  DepthGuard(DepthGuard const&) = delete;
  DepthGuard& operator=(DepthGuard const&) = delete;

private:
  unsigned& m_depth;
};

}  // namespace

// Both lists go together, so a corrupt file leaves no half-filled material or object behind.
void OxSystem3dsLoader::clear() const {
  m_materials.clear();
  m_objects.clear();
}

// The first fault wins. Once it is set the readers unwind through one another, and a later
// complaint would hide the chunk where the trouble began.
void OxSystem3dsLoader::markCorrupt(std::uint32_t id, char const* fault) const {
  if (m_corrupt) return;
  m_corrupt = true;
  m_corruptChunk = id;
  m_corruptFault = fault;
}

// The offset moves by what really arrived, also on a short read, so it keeps matching the file
// position. A count of zero succeeds without touching the target, which may then be the null
// data() of an empty vector.
bool OxSystem3dsLoader::readBytes(void* target, std::size_t count) const {
  if (count == 0) return true;
  std::size_t const got = std::fread(target, 1, count, m_file);
  m_offset += got;
  return got == count;
}

// Payload reads of known size pass through here. The declared length is checked before the file is
// touched, and the chunk is charged only after a full read. A vertex list of length 20 has 14
// payload bytes, 12 after its count: one vertex fits, while a count of 2 asks for 24 and marks the
// chunk corrupt. The cast loses nothing, as the count is at most the 32-bit remainder.
bool OxSystem3dsLoader::take(OxChunkInfo* chunk, void* target, std::size_t count) const {
  if (m_corrupt) return false;
  if (count > remaining(*chunk)) {
    markCorrupt(chunk->id, "holds less data than it declares");
    return false;
  }
  if (!readBytes(target, count)) {
    markCorrupt(chunk->id, "is cut short by the end of the file");
    return false;
  }
  chunk->bytesRead += static_cast<std::uint32_t>(count);
  return true;
}

// Reads the rest of the chunk in pieces of at most the scratch size, so a large chunk needs no
// buffer of its own length. The scratch area is made at the first skip with something to drop and
// then reused.
void OxSystem3dsLoader::skipRest(OxChunkInfo* chunk) const {
  std::uint32_t left = remaining(*chunk);
  if (left > 0 && !m_scratch) m_scratch.reset(new char[m_theScratchSize]);
  while (left > 0 && !m_corrupt) {
    std::size_t const step = std::min<std::size_t>(left, m_theScratchSize);
    if (!take(chunk, m_scratch.get(), step)) return;
    left -= static_cast<std::uint32_t>(step);
  }
}

// Returns 6, or 0 when the file ends inside the header. The length is taken as it stands; the
// callers have to check it before using it.
int OxSystem3dsLoader::readChunkInfo(OxChunkInfo* chunk) const {
  unsigned char header[theHeaderSize];
  if (!readBytes(header, theHeaderSize)) return 0;
  chunk->id = little16(header);
  chunk->length = little32(header + 2);
  chunk->bytesRead = theHeaderSize;
  return static_cast<int>(chunk->bytesRead);
}

// Reads a child's header and accepts it only if the child fits its container and the file. The
// container is not charged here: the caller adds the child's bytesRead once the child is done,
// header included. That is why the whole child length is compared with the container's remainder:
// with 24 bytes left, a child of length 24 fits and one of 25 is corrupt.
bool OxSystem3dsLoader::readNestedHeader(OxChunkInfo* child, OxChunkInfo const& container) const {
  if (m_corrupt) return false;
  if (remaining(container) < theHeaderSize) {
    markCorrupt(container.id, "ends inside the header of a nested chunk");
    return false;
  }
  // Taken before the header is read, since the length counts from the header's first byte. The
  // 64-bit sum below cannot wrap, whatever length is declared.
  std::uint64_t const start = m_offset;
  if (readChunkInfo(child) == 0) {
    markCorrupt(container.id, "is cut short by the end of the file");
    return false;
  }
  if (child->length < theHeaderSize) {
    markCorrupt(child->id, "is shorter than its 6-byte header");
    return false;
  }
  if (child->length > remaining(container)) {
    markCorrupt(child->id, "is longer than its container");
    return false;
  }
  if (start + child->length > m_fileSize) {
    markCorrupt(child->id, "runs past the end of the file");
    return false;
  }
  return true;
}

// readNested has already raised the depth when it asks, so a depth equal to the maximum still
// passes. The limit bounds the recursion, which the file controls: six bytes are enough for
// another level.
bool OxSystem3dsLoader::enter(std::uint32_t id) const {
  if (m_depth <= m_theMaximumDepth) return true;
  markCorrupt(id, "is nested too deeply");
  return false;
}

// Consumes the string up to and including its zero even when the buffer is too small, so the next
// read starts behind it. With capacity 4, "ABCDE" is kept as "ABC" and 6 is returned. The buffer
// is terminated on failure too, provided it has room for one character.
int OxSystem3dsLoader::readString(char* buffer, std::size_t capacity, OxChunkInfo* chunk) const {
  std::size_t kept = 0;
  std::uint32_t consumed = 0;
  for (;;) {
    if (remaining(*chunk) == 0) {
      markCorrupt(chunk->id, "holds a string without its terminating zero");
      break;
    }
    // Kept as an int: a byte 0xFF in a name must stay distinct from EOF.
    int const c = std::getc(m_file);
    if (c == EOF) {
      markCorrupt(chunk->id, "is cut short by the end of the file");
      break;
    }
    ++m_offset;
    ++chunk->bytesRead;
    ++consumed;
    if (c == 0) break;
    if (kept + 1 < capacity) buffer[kept++] = static_cast<char>(c);
  }
  if (capacity > 0) buffer[kept] = '\0';
  return static_cast<int>(consumed);
}

bool OxSystem3dsLoader::loadFrom3DS(char const* path) const {
  m_file = std::fopen(path, "rb");
  if (m_file == nullptr) {
    Ox::Print::instance().write(4, "Trouble opening file: %s.\n", path);
    return false;
  }
  // These members outlive a load, so what an earlier file left in them has to be reset before the
  // first read.
  m_corrupt = false;
  m_corruptChunk = 0;
  m_corruptFault = "";
  m_depth = 0;
  m_offset = 0;
  m_fileSize = 0;
  // With the size known up front, an overlong chunk is caught at its header and not after its data
  // was read. If the size cannot be found it stays 0, and the main chunk is then reported as
  // running past the end.
  if (std::fseek(m_file, 0, SEEK_END) == 0) {
    long const size = std::ftell(m_file);
    if (size > 0) m_fileSize = static_cast<std::uint64_t>(size);
  }
  std::rewind(m_file);

  OxChunkInfo main;
  if (readChunkInfo(&main) == 0 || main.id != theMainChunk) {
    Ox::Print::instance().write(4, "Trouble finding 3DS header from file %s.\n", path);
    std::fclose(m_file);
    m_file = nullptr;
    return false;
  }
  if (main.length < theHeaderSize)
    markCorrupt(main.id, "is shorter than its 6-byte header");
  else if (main.length > m_fileSize)
    markCorrupt(main.id, "runs past the end of the file");
  else
    readNextChunk(&main);
  std::fclose(m_file);
  m_file = nullptr;
  if (!m_corrupt) return true;
  Ox::Print::instance().write(4, "OxSystem3dsLoader::loadFrom3DS(): corrupt file %s: chunk 0x%04X %s.\n",
                              path, static_cast<unsigned>(m_corruptChunk), m_corruptFault);
  clear();
  return false;
}

// The loop shared by the nested levels: read a header, let act consume the chunk, charge the
// container with what was consumed. A fault stops the loop at each level, since they all test
// m_corrupt.
template <class Act>
int OxSystem3dsLoader::readNested(OxChunkInfo* container, Act const& act) const {
  DepthGuard const depth(m_depth);
  if (!enter(container->id)) return static_cast<int>(container->bytesRead);
  while (!m_corrupt && container->bytesRead < container->length) {
    OxChunkInfo chunk;
    if (!readNestedHeader(&chunk, *container)) break;
    act(chunk);
    // Charged with the bytes read, not the declared length. What act leaves unread is thus still
    // owed, and the next header is taken from exactly there: a second colour inside a colour chunk
    // is met as the next chunk of the material.
    container->bytesRead += chunk.bytesRead;
  }
  return static_cast<int>(container->bytesRead);
}

// Serves the main chunk and, by recursion, the editor chunk, so objects and materials are accepted
// at either level.
int OxSystem3dsLoader::readNextChunk(OxChunkInfo* container) const {
  return readNested(container, [&](OxChunkInfo& chunk) {
    switch (chunk.id) {
      case theEditorChunk: {
        // The editor's first nested chunk (the mesh version in sound files)
        // is stepped over whatever it is.
        if (chunk.bytesRead < chunk.length) {
          OxChunkInfo first;
          if (!readNestedHeader(&first, chunk)) break;
          skipRest(&first);
          // The nested loop continues from this count: after a first chunk of 10 bytes it starts
          // at 16. Without the addition it would expect those bytes again.
          chunk.bytesRead += first.bytesRead;
        }
        readNextChunk(&chunk);
        break;
      }
      case theObjectChunk: {
        m_objects.emplace_back();
        // The reference stays valid while the object is read because nothing below
        // readGeomObjChunk adds to m_objects.
        OxGeomObj& object = m_objects.back();
        readString(object.name, sizeof(object.name), &chunk);
        readGeomObjChunk(&object, &chunk);
        break;
      }
      case theMaterialChunk:
        m_materials.emplace_back();
        readMaterialChunk(&chunk);
        break;
      default:
        skipRest(&chunk);
        break;
    }
  });
}

// The triangle mesh chunk recurses with the same object, so its lists land beside the flags. A
// repeated list replaces the earlier one.
int OxSystem3dsLoader::readGeomObjChunk(OxGeomObj* object, OxChunkInfo* container) const {
  return readNested(container, [&](OxChunkInfo& chunk) {
    switch (chunk.id) {
      case theTriangleMeshChunk:
        object->hasMesh = true;
        readGeomObjChunk(object, &chunk);
        break;
      case theLightChunk:
        object->isLight = true;
        skipRest(&chunk);
        break;
      case theCameraChunk:
        object->isCamera = true;
        skipRest(&chunk);
        break;
      case theVertexListChunk:
        readVertices(object, &chunk);
        break;
      case theFaceListChunk:
        readVertexIndices(object, &chunk);
        break;
      case theFaceMaterialChunk:
        readMaterialID(object, &chunk);
        break;
      case theMappingCoordinatesChunk:
        readTextureCoordinates(object, &chunk);
        break;
      default:
        skipRest(&chunk);
        break;
    }
  });
}

int OxSystem3dsLoader::readMaterialChunk(OxChunkInfo* container) const {
  // The recursion for a texture map adds no material, so back() is still the same one and the
  // map's file name reaches it.
  OxMaterialData& material = m_materials.back();
  return readNested(container, [&](OxChunkInfo& chunk) {
    // Set afresh for each chunk. The marker cannot be mistaken for a value, as readScalarChunk
    // stores a single byte, at most 255.
    unsigned int percentage = theNoPercentage;
    switch (chunk.id) {
      case theMaterialNameChunk:
        readString(material.name, sizeof(material.name), &chunk);
        break;
      case theAmbientChunk:
        readColorChunk(material.ambient, &chunk);
        break;
      case theDiffuseChunk:
        readColorChunk(material.diffuse, &chunk);
        break;
      case theSpecularChunk:
        readColorChunk(material.specular, &chunk);
        break;
      case theShininessChunk:
        // A percentage that is not taken leaves the value as it was.
        readScalarChunk(&percentage, &chunk);
        if (percentage != theNoPercentage) material.shininess = static_cast<float>(percentage);
        break;
      case theTransparencyChunk:
        readScalarChunk(&percentage, &chunk);
        // Transparency is kept as a fraction, shininess as the percentage itself: 25 becomes 0.25
        // here but 25 above.
        if (percentage != theNoPercentage) material.transparency = static_cast<float>(percentage) * 0.01f;
        break;
      case theTextureMapChunk:
        readMaterialChunk(&chunk);
        break;
      case theMappingFileNameChunk:
        readString(material.textureFileName, sizeof(material.textureFileName), &chunk);
        break;
      default:
        skipRest(&chunk);
        break;
    }
  });
}

// A 16-bit count, then three floats a vertex, read straight into the vector. The count bounds the
// allocation to 3 * 65535 floats before take() compares it with the chunk. Byte order is settled
// before the finite test, which would otherwise judge scrambled values.
void OxSystem3dsLoader::readVertices(OxGeomObj* object, OxChunkInfo* chunk) const {
  unsigned char count[2];
  if (!take(chunk, count, 2)) return;
  object->vertexCount = little16(count);
  object->vertices.assign(3 * std::size_t(object->vertexCount), 0.0f);
  if (!take(chunk, object->vertices.data(), object->vertices.size() * sizeof(float))) return;
  fromLittleEndian(object->vertices.data(), object->vertices.size());
  if (!allFinite(object->vertices)) markCorrupt(chunk->id, "holds a vertex coordinate that is not finite");
}

// Reads just the count and the faces. A face material chunk nested behind them stays unread and
// uncharged, so the loop in readGeomObjChunk meets it as its next chunk; that is why its id is
// handled there.
void OxSystem3dsLoader::readVertexIndices(OxGeomObj* object, OxChunkInfo* chunk) const {
  unsigned char count[2];
  if (!take(chunk, count, 2)) return;
  object->faceCount = little16(count);
  object->faces.assign(3 * std::size_t(object->faceCount), 0u);
  std::size_t const values = 4 * std::size_t(object->faceCount);
  // The block grows but does not shrink, so it may be longer than this list: the read and the swap
  // go by values, not by its size.
  if (m_faceBlock.size() < values) m_faceBlock.resize(values);
  if (!take(chunk, m_faceBlock.data(), values * sizeof(std::uint16_t))) return;
  fromLittleEndian(m_faceBlock.data(), values);
  // Three vertex indices a face; the fourth value, the face flags, is dropped.
  for (std::size_t f = 0; f < object->faceCount; ++f) {
    object->faces[3 * f] = m_faceBlock[4 * f];
    object->faces[3 * f + 1] = m_faceBlock[4 * f + 1];
    object->faces[3 * f + 2] = m_faceBlock[4 * f + 2];
  }
}

void OxSystem3dsLoader::readTextureCoordinates(OxGeomObj* object, OxChunkInfo* chunk) const {
  unsigned char count[2];
  if (!take(chunk, count, 2)) return;
  object->textureCoordinateCount = little16(count);
  object->textureCoordinates.assign(2 * std::size_t(object->textureCoordinateCount), 0.0f);
  if (!take(chunk, object->textureCoordinates.data(), object->textureCoordinates.size() * sizeof(float)))
    return;
  fromLittleEndian(object->textureCoordinates.data(), object->textureCoordinates.size());
  if (!allFinite(object->textureCoordinates))
    markCorrupt(chunk->id, "holds a texture coordinate that is not finite");
}

// Links the object to the first material of that name, or to -1 if none matches. Materials have to
// come before the object in the file: while the list is empty the index stays as it was. With
// several groups in one object, the last one decides.
void OxSystem3dsLoader::readMaterialID(OxGeomObj* object, OxChunkInfo* chunk) const {
  char name[255];
  readString(name, sizeof(name), chunk);
  if (m_corrupt) return;
  if (!m_materials.empty()) {
    object->materialIndex = -1;
    for (std::size_t i = 0; i < m_materials.size(); ++i)
      if (std::strcmp(m_materials[i].name, name) == 0) {
        object->materialIndex = static_cast<std::int32_t>(i);
        break;
      }
  }
  // Which faces the group lists is not kept.
  skipRest(chunk);
}

// The payload size, not the id, tells the two colour forms apart: 3 bytes are scaled to 0..1 (51
// gives 0.2), 12 bytes are three floats taken as they are. With other sizes rgb keeps its values.
void OxSystem3dsLoader::readColorChunk(float* rgb, OxChunkInfo* chunk) const {
  OxChunkInfo sub;
  if (!readNestedHeader(&sub, *chunk)) return;
  // Cannot wrap: readNestedHeader has refused lengths below the 6 bytes already read.
  std::uint32_t const payload = sub.length - sub.bytesRead;
  if (payload == 3) {
    unsigned char bytes[3];
    if (take(&sub, bytes, 3))
      for (int i = 0; i < 3; ++i) rgb[i] = static_cast<float>(bytes[i] / 255.0);
  } else if (payload == 12) {
    float values[3];
    if (take(&sub, values, sizeof(values))) {
      fromLittleEndian(values, 3);
      std::copy(values, values + 3, rgb);
    }
  } else {
    skipRest(&sub);
  }
  chunk->bytesRead += sub.bytesRead;
}

// Sets the value only for a two-byte payload, so the bytes 4B 00 give 75. Other forms are skipped
// and leave the caller's marker in place.
void OxSystem3dsLoader::readScalarChunk(unsigned int* value, OxChunkInfo* chunk) const {
  OxChunkInfo sub;
  if (!readNestedHeader(&sub, *chunk)) return;
  if (sub.length - sub.bytesRead == 2) {
    unsigned char bytes[2];
    // The low byte carries the percentage (0 to 100).
    if (take(&sub, bytes, 2)) *value = bytes[0];
  } else {
    skipRest(&sub);
  }
  chunk->bytesRead += sub.bytesRead;
}
