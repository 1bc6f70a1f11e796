#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEM3DSLOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEM3DSLOADER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "convertSystem/formats/ox3dsRecords.h"
#include "convertSystem/loaders/oxBaseSystemLoader.h"
#include "geometry/shapes/oxShape.h"

class OxIndividualManipulator;

/// The loader of 3DS mesh files. The chunk reader (oxSystem3dsLoaderChunks.cpp)
/// reads a file's materials and mesh objects into two lists, which stay until
/// the next load; the conversion turns them into one manipulator, either one
/// link per object chained in file order or, with combine-objects on, one
/// merged shape on the base. Each shape is a triangle (or cutting) mesh with
/// the materials as surface properties under their decimal positions, plus
/// "3dsMat", and the mass of a uniform solid capsule around the mesh at
/// density 750.
///
/// A file that is not a sound chunk tree (a chunk shorter than its header,
/// longer than its container or past the end of the file, data longer than
/// its chunk, a short read, a string without its terminator, nesting deeper
/// than 64 chunks) is refused: a message naming the file and the chunk,
/// the records read so far discarded, false. Faces naming a vertex the object
/// lacks are dropped, and texture coordinates whose count is not the vertex
/// count are dropped with their raster indices, each with a message.
///
/// The loading operations are const but change the reading state, the last
/// file name and scale factor: one load at a time per loader. Its document
/// is an empty element; neither the combine flag nor the reading state is
/// compared.
class OxSystem3dsLoader : public OxBaseSystemLoader {
public:
  typedef OxShape::SurfaceMap SurfaceMap;

  /// Size of the area skipped bytes are read into.
  static constexpr std::size_t m_theScratchSize = 400000;
  /// Deepest chunk nesting read; sound files nest about six deep.
  static constexpr unsigned m_theMaximumDepth = 64;

  OxSystem3dsLoader();
  /// The base loader and the combine flag; empty lists and file name.
  OxSystem3dsLoader(OxSystem3dsLoader const& other);
  ~OxSystem3dsLoader() override;
  /// The base loader and the combine flag; the file name, scale factor and
  /// lists stay the target's.
  OxSystem3dsLoader& operator=(OxSystem3dsLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystem3dsLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing, not even the base loader's members.
  void registerComponents() override;

  OxToken token() const override;
  /// Names without ".3ds" or ".3DS" are refused; the manipulator read at
  /// scale 1 goes through the expander's stated-system step (no gravity or
  /// contact model is added). `document` is untouched on failure.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;
  /// Reads `directory` + `fileName` (no separator added) and builds the
  /// manipulator from what was read, scaling the points (not the texture
  /// coordinates) by `scaleFactor`; false when the read failed, the
  /// manipulator then labelled and finished with nothing read.
  virtual bool loadManipulatorFrom3ds(OxIndividualManipulator& manipulator, std::string const& fileName,
                                      std::string const& directory, double scaleFactor) const;
  /// Builds the manipulator from the records of the last read; true.
  virtual bool loadToManipulator(OxIndividualManipulator& manipulator) const;
  /// As loadToManipulator, with triangle meshes built directly (the cutting
  /// option is not consulted); true.
  virtual bool loadToManipulatorTri(OxIndividualManipulator& manipulator) const;
  /// Reads the file at `path` into the lists; false with a message when it
  /// cannot be opened, has no 3DS header or is corrupt (the lists then empty).
  virtual bool loadFrom3DS(char const* path) const;

  virtual void setCombineObjectsFlag(bool combine);
  /// Releases the records of the last read.
  void clear() const;

  std::vector<OxMaterialData> const& materials() const { return m_materials; }
  std::vector<OxGeomObj> const& objects() const { return m_objects; }
  std::string const& fileName() const { return m_fileName; }
  double scaleFactor() const { return m_scaleFactor; }

  bool operator==(OxSystem3dsLoader const& other) const;
  bool operator!=(OxSystem3dsLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystem3dsLoader nullObject() { return OxSystem3dsLoader(); }
  static OxSystem3dsLoader testObject() { return OxSystem3dsLoader(); }
  static OxXmlObject* creator() { return new OxSystem3dsLoader(); }

  // The chunk reader. Each reader takes the record of the chunk it reads and
  // adds the bytes it consumes to its bytesRead; the container readers return
  // their container's bytesRead.

  /// Reads a 6-byte header into the record; 6, or 0 after a short read.
  int readChunkInfo(OxChunkInfo* chunk) const;
  /// The nested chunks of a main or editor chunk.
  int readNextChunk(OxChunkInfo* container) const;
  int readGeomObjChunk(OxGeomObj* object, OxChunkInfo* container) const;
  /// Fills the last material record.
  int readMaterialChunk(OxChunkInfo* container) const;
  void readVertices(OxGeomObj* object, OxChunkInfo* chunk) const;
  void readVertexIndices(OxGeomObj* object, OxChunkInfo* chunk) const;
  void readTextureCoordinates(OxGeomObj* object, OxChunkInfo* chunk) const;
  void readMaterialID(OxGeomObj* object, OxChunkInfo* chunk) const;
  /// From the first sub-chunk: 3 bytes / 255, or 12 bytes of reals; others skipped.
  void readColorChunk(float* rgb, OxChunkInfo* chunk) const;
  /// From the first sub-chunk: the low byte of a 16-bit percentage; others skipped.
  void readScalarChunk(unsigned int* value, OxChunkInfo* chunk) const;
  /// Reads the chunk's zero-terminated string, keeping at most capacity - 1
  /// characters (the rest is consumed); the bytes consumed.
  int readString(char* buffer, std::size_t capacity, OxChunkInfo* chunk) const;

private:
  /// Builds the surface map of every shape of a conversion.
  SurfaceMap surfaceMap() const;
  bool loadToManipulator(OxIndividualManipulator& manipulator, bool direct) const;

  // Reading helpers: each marks the file corrupt (first fault kept) and
  // returns false when it cannot do its work.
  bool readBytes(void* target, std::size_t count) const;
  bool take(OxChunkInfo* chunk, void* target, std::size_t count) const;
  bool readNestedHeader(OxChunkInfo* child, OxChunkInfo const& container) const;
  void skipRest(OxChunkInfo* chunk) const;
  void markCorrupt(std::uint32_t id, char const* fault) const;
  bool enter(std::uint32_t id) const;
  /// The container loop: each nested chunk's header is read and checked,
  /// `act(chunk)` reads or skips it, and its bytes count to the container.
  template <class Act>
  int readNested(OxChunkInfo* container, Act const& act) const;

  mutable std::FILE* m_file = nullptr;
  mutable std::string m_fileName;
  mutable double m_scaleFactor = 1.0;
  bool m_combineObjects = false;
  mutable std::vector<OxMaterialData> m_materials;
  mutable std::vector<OxGeomObj> m_objects;
  /// Made by the first skip: every all-format loader holds a 3DS loader,
  /// and most of them never read a 3DS file.
  mutable std::unique_ptr<char[]> m_scratch;
  /// The face list's block (four 16-bit values a face), grown to the largest read.
  mutable std::vector<std::uint16_t> m_faceBlock;
  mutable std::uint64_t m_fileSize = 0;
  mutable std::uint64_t m_offset = 0;
  mutable unsigned m_depth = 0;
  mutable bool m_corrupt = false;
  mutable std::uint32_t m_corruptChunk = 0;
  mutable char const* m_corruptFault = "";
};

#endif
