#ifndef OX_CONVERTSYSTEM_FORMATS_OXASEREADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXASEREADER_H

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxDataMap.h"

class OxAseTokenizer;
class OxIndividualManipulator;

/// One pass over the words of an ASE text into tables, then, only when the
/// whole text has been read, a manipulator built from them: the first
/// *GEOMOBJECT becomes the base, every further one a link at the end of a
/// serial chain, joined by a rotational joint with zero Denavit-Hartenberg
/// parameters. Materials become surface maps keyed "0", "1", ... with the
/// default "aseMat". Every index the text holds is checked against its list
/// and every announced count only caps a reservation, so bad text fails
/// with a message (type 4) and leaves the manipulator untouched.
class OxAseReader {
public:
  /// Vertex positions are multiplied by `scale`; with `cutting` the shapes
  /// are cutting meshes, else triangle meshes.
  OxAseReader(double scale, bool cutting);

  /// Reads the text and fills `manipulator`; false after a message.
  bool read(std::istream& stream, OxIndividualManipulator& manipulator);

  /// Entries of a reservation made from an announced count, at most.
  static unsigned reservationCap() { return 1u << 16; }

private:
  /// One *MESH_FACE: its corners' vertex numbers, which are also its normal
  /// indices, its material ID and the texture points of its first *MESH_TFACE.
  struct Face {
    unsigned corners[3];
    unsigned material;
    unsigned texture[3];
    bool textured;
  };
  struct Object {
    std::string name;
    OxXmlVectorVector vertices;
    OxXmlVectorVector normals;
    OxBasePhysicalExtent::RasterMapPoints texturePoints;
    std::vector<Face> faces;
    unsigned materialReference = 0;
    /// Gives back what an announced count reserved beyond what was read, so
    /// that only the current object holds room it may not fill.
    void releaseUnusedReservations() {
      vertices.vectorContainer().shrink_to_fit();
      texturePoints.vectorContainer().shrink_to_fit();
      faces.shrink_to_fit();
    }
  };
  struct Material {
    /// Element 0 the material's own surface, element j that of sub-material j.
    std::vector<unsigned> surfaces;
    /// *NUMSUBMTLS, or 1 without one.
    unsigned subMaterials = 1;
  };

  bool readKeyword(std::string const& keyword, bool& stop);
  bool readMaterialKeyword(std::string const& keyword);
  bool readVertexList();
  bool readNormals();
  bool readFaceList();
  bool readFace(unsigned n);
  bool readTextureVertexList();
  bool readTextureFace();
  /// The object's faces as triangles, grouped by surface key in the order
  /// the keys first appear.
  OxTriPhysicalExtent::SurfKeyTriVecPairVector triangleGroups(Object const& object) const;
  /// Uses up the object tables.
  void build(OxIndividualManipulator& manipulator);

  /// Writes the message and returns false.
  bool fail(char const* message) const;
  bool failEnd(char const* section) const;
  bool failNumber(char const* keyword) const;
  /// "Material data out of range!" unless a material is current.
  bool materialCheck() const;
  /// The current surface map, or null when the text made none current.
  OxDataMap* currentSurface();
  /// False, after a message, before the first *GEOMOBJECT.
  bool objectCheck(std::string const& keyword) const;
  bool readColour(char const* red, char const* green, char const* blue);

  double m_scale;
  bool m_cutting;
  OxAseTokenizer* m_words;
  std::string m_word;

  unsigned m_materialCount;
  long m_currentIndex;
  long m_currentSurface;
  long m_currentSubMaterial;
  std::string m_mapKind;
  unsigned m_vertexCount;
  unsigned m_faceCount;
  unsigned m_textureVertexCount;
  bool m_normalsRead;

  std::vector<OxDataMap> m_surfaces;
  std::vector<Material> m_materials;
  // A deque: an object's mesh tables are never copied when the next one is added.
  std::deque<Object> m_objects;
};

#endif
