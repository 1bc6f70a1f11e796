/*
 * Parses an ASE text word by word into tables of surfaces, materials and objects, and builds the
 * manipulator once the loop has ended without an error. read() hands words that start with '*' to
 * readKeyword(), which deals with objects and meshes and passes what it does not know to
 * readMaterialKeyword(). The handlers share cursors kept in members: m_currentIndex counts
 * materials until the first *GEOMOBJECT and objects from then on, while m_currentSurface counts
 * surface maps. Materials therefore have to come before objects in the text.
 */
#include "convertSystem/formats/oxAseReader.h"

#include <algorithm>

#include "convertSystem/formats/oxAseTokenizer.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"

namespace {

char const* const theOperation = "OxSystemAseLoader::readManipulatorFromStream()";

/// The file name of a *BITMAP word: the quotes removed, and of a full path
/// with a drive colon only the part after the last separator.
std::string bitmapName(std::string const& word) {
  // A shorter word cannot hold both quotes, and substr(1) on an empty one would throw. The empty
  // result makes the *BITMAP branch end the read.
  if (word.size() < 2) return std::string();
  std::string name = word.substr(1, word.size() - 2);
  // "C:\maps\wood.png" gives wood.png, while "maps/wood.png" has no colon and keeps its folder.
  if (name.find(':') != std::string::npos) {
    std::size_t const separator = name.find_last_of("\\/");
    if (separator != std::string::npos) name = name.substr(separator + 1);
  }
  return name;
}

}  // namespace

// Nothing is current at first: the indices are 0, but with a material count of 0 and no surfaces
// materialCheck() and currentSurface() both refuse them.
OxAseReader::OxAseReader(double scale, bool cutting)
    : m_scale(scale),
      m_cutting(cutting),
      m_words(nullptr),
      m_materialCount(0),
      m_currentIndex(0),
      m_currentSurface(0),
      m_currentSubMaterial(0),
      m_vertexCount(0),
      m_faceCount(0),
      m_textureVertexCount(0),
      m_normalsRead(false) {}

bool OxAseReader::fail(char const* message) const {
  // The message goes through "%s" so that a percent sign in it is not taken for a format.
  Ox::Print::instance().write(4, "%s", message);
  return false;
}

bool OxAseReader::failEnd(char const* section) const {
  Ox::Print::instance().write(4, "%s: the text ends inside %s\n", theOperation, section);
  return false;
}

bool OxAseReader::failNumber(char const* keyword) const {
  Ox::Print::instance().write(4, "%s: expected a number after %s\n", theOperation, keyword);
  return false;
}

bool OxAseReader::materialCheck() const {
  if (m_currentIndex < 0 || m_currentIndex >= static_cast<long>(m_materialCount))
    return fail("Material data out of range!");
  return true;
}

// The pointer leads into m_surfaces and is good only until a *MATERIAL or *SUBMATERIAL resizes
// that vector, so fetch it anew for each keyword.
OxDataMap* OxAseReader::currentSurface() {
  if (m_currentSurface < 0 || m_currentSurface >= static_cast<long>(m_surfaces.size())) return nullptr;
  return &m_surfaces[static_cast<std::size_t>(m_currentSurface)];
}

bool OxAseReader::objectCheck(std::string const& keyword) const {
  if (!m_objects.empty()) return true;
  Ox::Print::instance().write(4, "%s: %s before any *GEOMOBJECT\n", theOperation, keyword.c_str());
  return false;
}

bool OxAseReader::read(std::istream& stream, OxIndividualManipulator& manipulator) {
  OxAseTokenizer words(stream);
  // The tokenizer lives on this stack frame, so the handlers that use m_words may run only inside
  // this call.
  m_words = &words;
  bool stop = false;
  while (!stop) {
    m_word.clear();
    if (!words.word(m_word)) break;
    // The tokenizer's words have at least one character, so element 0 exists. The handler gets
    // m_word itself by reference, not a copy.
    if (m_word[0] == '*' && !readKeyword(m_word, stop)) return false;
  }
  // An empty bitmap name also leads here. Among the materials, before the first object, it makes
  // the whole read fail.
  if (m_objects.empty())
    return fail("OxSystemAseLoader::readManipulatorFromStream(): no *GEOMOBJECT in the text\n");
  build(manipulator);
  return true;
}

bool OxAseReader::readKeyword(std::string const& keyword, bool& stop) {
  unsigned n = 0;
  if (keyword == "*GEOMOBJECT") {
    // The first object is the manipulator's own body, each later one a link
    // at the end of one chain.
    if (m_objects.size() >= OxManipulatorLink::maxTreeReadDepth()) {
      Ox::Print::instance().write(4,
                                  "%s: more than %u *GEOMOBJECT would chain links deeper than a manipulator "
                                  "document reads\n",
                                  theOperation, OxManipulatorLink::maxTreeReadDepth());
      return false;
    }
    // The first object restarts the index that the materials used: after materials 0 to 2 it goes
    // from 2 back to 0, and the next object gets 1.
    m_currentIndex = m_objects.empty() ? 0 : m_currentIndex + 1;
    // Catches a *MATERIAL_COUNT between two objects: it sets the index to -1, so the second object
    // would get 0 while the list already holds one.
    if (m_currentIndex != static_cast<long>(m_objects.size())) return fail("Geom Object size mismatch!");
    if (!m_objects.empty()) m_objects.back().releaseUnusedReservations();
    m_objects.emplace_back();
    return true;
  }
  if (keyword == "*NODE_NAME") {
    std::string name;
    if (!m_words->word(name)) return failEnd("*NODE_NAME");
    // Drops the first and last characters, the quotes: "base" with its quotes has 6 characters, of
    // which 4 are kept from position 1.
    if (name.size() > 1) name = name.substr(1, name.size() - 2);
    // A name before the first object is ignored, even if a material has made the index 0. A later
    // name for the same object replaces the earlier one.
    if (m_currentIndex >= 0 && m_currentIndex < static_cast<long>(m_objects.size()))
      m_objects[static_cast<std::size_t>(m_currentIndex)].name = name;
    return true;
  }
  if (keyword == "*BITMAP") {
    std::string word;
    if (!m_words->word(word)) return failEnd("*BITMAP");
    // When called from read(), `keyword` refers to m_word, so this assignment changes it too; do
    // not compare `keyword` after this point.
    m_word = bitmapName(word);
    OxDataMap* const surface = currentSurface();
    if (m_mapKind == "*MAP_DIFFUSE" && surface) surface->add(OxManip::OxTextureFilenameToken, m_word);
    // An empty name ends the text: what was read so far is built.
    stop = m_word.empty();
    return true;
  }
  if (keyword == "*MESH_NUMVERTEX" || keyword == "*MESH_NUMFACES" || keyword == "*MESH_VERTEX_LIST" ||
      keyword == "*MESH_NORMALS" || keyword == "*MESH_FACE_LIST" || keyword == "*MESH_TVERTLIST" ||
      keyword == "*MESH_TFACE" || keyword == "*MATERIAL_REF") {
    if (!objectCheck(keyword)) return false;
    Object& object = m_objects.back();
    if (keyword == "*MESH_NUMVERTEX") {
      if (!m_words->unsignedNumber(n)) return failNumber("*MESH_NUMVERTEX");
      m_vertexCount = n;
      // An announced 1000000 reserves room for 65536 entries only, so a false count cannot claim
      // huge memory up front.
      object.vertices.reserve(std::min(n, reservationCap()));
      object.texturePoints.reserve(std::min(n, reservationCap()));
      return true;
    }
    if (keyword == "*MESH_NUMFACES") {
      if (!m_words->unsignedNumber(n)) return failNumber("*MESH_NUMFACES");
      m_faceCount = n;
      object.faces.reserve(std::min(n, reservationCap()));
      return true;
    }
    if (keyword == "*MATERIAL_REF") {
      if (!m_words->unsignedNumber(n)) return failNumber("*MATERIAL_REF");
      object.materialReference = n;
      return true;
    }
    if (keyword == "*MESH_VERTEX_LIST") return readVertexList();
    if (keyword == "*MESH_NORMALS") return readNormals();
    if (keyword == "*MESH_FACE_LIST") return readFaceList();
    if (keyword == "*MESH_TVERTLIST") return readTextureVertexList();
    // Only *MESH_TFACE is left here. A keyword added to the outer condition without a branch of
    // its own would be read as a texture face.
    return readTextureFace();
  }
  if (keyword == "*MESH_NUMTVERTEX") {
    if (!m_words->unsignedNumber(n)) return failNumber("*MESH_NUMTVERTEX");
    m_textureVertexCount = n;
    return true;
  }
  return readMaterialKeyword(keyword);
}

// Reads all three numbers before storing one, so a missing number leaves no partial colour in the
// map.
bool OxAseReader::readColour(char const* red, char const* green, char const* blue) {
  if (!materialCheck()) return false;
  double rgb[3];
  for (double& value : rgb)
    if (!m_words->realWord(value)) return failNumber("a material colour");
  OxDataMap* const surface = currentSurface();
  // Can be null although materialCheck() passed: with a count of 2 and no *MATERIAL, the first
  // *GEOMOBJECT sets the index to 0 but the surface stays at -1.
  if (!surface) return fail("Material data out of range!");
  surface->add(red, rgb[0]);
  surface->add(green, rgb[1]);
  surface->add(blue, rgb[2]);
  return true;
}

bool OxAseReader::readMaterialKeyword(std::string const& keyword) {
  using namespace OxManip;
  unsigned n = 0;
  if (keyword == "*MATERIAL_COUNT") {
    if (!m_words->unsignedNumber(n)) return failNumber("*MATERIAL_COUNT");
    m_materialCount = n;
    // The table grows as materials are read; entries never read act as empty ones.
    if (m_materials.size() > n) m_materials.resize(n);
    // Both stand one before the first entry because *MATERIAL increments them before use. Until
    // then materialCheck() refuses material data.
    m_currentIndex = -1;
    m_currentSurface = -1;
    return true;
  }
  if (keyword == "*MATERIAL") {
    if (!m_objects.empty())
      return fail("OxSystemAseLoader::readManipulatorFromStream(): *MATERIAL after a *GEOMOBJECT\n");
    // The two counters drift apart with sub-materials: if material 0 has sub-materials 0 to 2, it
    // takes surfaces 0 to 2, and material 1 starts at surface 3.
    ++m_currentIndex;
    ++m_currentSurface;
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<long>(m_materialCount)) {
      Ox::Print::instance().write(4, "%s: *MATERIAL %ld beyond the material count, %u\n", theOperation,
                                  m_currentIndex, m_materialCount);
      return false;
    }
    m_surfaces.resize(static_cast<std::size_t>(m_currentSurface) + 1);
    std::size_t const index = static_cast<std::size_t>(m_currentIndex);
    if (m_materials.size() <= index) m_materials.resize(index + 1);
    m_materials[index].surfaces.assign(1, static_cast<unsigned>(m_currentSurface));
    m_materials[index].subMaterials = 1;
    if (!m_words->unsignedNumber(n)) return failNumber("*MATERIAL");
    // Materials have to be numbered 0, 1, 2 and so on in the order of the text; a gap or a repeat
    // fails.
    if (static_cast<long>(n) != m_currentIndex) return fail("Material data corruption.\n");
    m_currentSubMaterial = -1;
    return true;
  }
  if (keyword == "*NUMSUBMTLS" || keyword == "*SUBMATERIAL") {
    if (!materialCheck()) return false;
    if (!m_words->unsignedNumber(n)) return failNumber(keyword.c_str());
    std::size_t const index = static_cast<std::size_t>(m_currentIndex);
    if (index >= m_materials.size()) return fail("Material data out of range!");
    Material& material = m_materials[index];
    if (keyword == "*NUMSUBMTLS") {
      // Without this keyword the limit stays 1, and only *SUBMATERIAL 0 is accepted.
      material.subMaterials = n;
      if (material.surfaces.size() > n) material.surfaces.resize(n);
      return true;
    }
    ++m_currentSubMaterial;
    if (static_cast<long>(n) != m_currentSubMaterial) return fail("sub-Material data corruption.\n");
    if (n >= material.subMaterials) {
      Ox::Print::instance().write(4, "%s: *SUBMATERIAL %u beyond the %u sub-materials of material %ld\n",
                                  theOperation, n, material.subMaterials, m_currentIndex);
      return false;
    }
    // Sub-material 0 writes into its material's own map.
    if (n != 0) {
      ++m_currentSurface;
      m_surfaces.resize(static_cast<std::size_t>(m_currentSurface) + 1);
      // Makes the list exactly n long, so that the surface number appended next lands at element
      // n, as the table requires.
      material.surfaces.resize(n);
      material.surfaces.push_back(static_cast<unsigned>(m_currentSurface));
    }
    return true;
  }
  if (keyword == "*MAP_DIFFUSE" || keyword == "*MAP_SPECULAR" || keyword == "*MAP_SHINESTRENGTH" ||
      keyword == "*MAP_BUMP") {
    // Remembered for the *BITMAP that follows. The other kinds are noted so that their file names
    // are not stored as the diffuse texture.
    m_mapKind = keyword;
    return true;
  }
  if (keyword == "*MATERIAL_AMBIENT")
    return readColour(OxAmbientRedToken.c_str(), OxAmbientGreenToken.c_str(), OxAmbientBlueToken.c_str());
  if (keyword == "*MATERIAL_DIFFUSE")
    return readColour(OxDiffuseRedToken.c_str(), OxDiffuseGreenToken.c_str(), OxDiffuseBlueToken.c_str());
  if (keyword == "*MATERIAL_SPECULAR")
    return readColour(OxSpecularRedToken.c_str(), OxSpecularGreenToken.c_str(), OxSpecularBlueToken.c_str());
  if (keyword == "*MATERIAL_SHINE" || keyword == "*MATERIAL_TRANSPARENCY") {
    if (!materialCheck()) return false;
    double value = 0.0;
    if (!m_words->real(value)) return failNumber(keyword.c_str());
    OxDataMap* const surface = currentSurface();
    if (!surface) return fail("Material data out of range!");
    if (keyword == "*MATERIAL_SHINE") {
      surface->add(OxShininessToken, value);
      surface->add(OxSurfaceTensionSpringConstantToken, 50.0);
    } else {
      // Transparency is the opposite of alpha: 0.25 stores 0.75 under all three keys.
      for (auto const& key : {OxAmbientAlphaToken, OxDiffuseAlphaToken, OxSpecularAlphaToken})
        surface->add(key, 1.0 - value);
    }
    return true;
  }
  // Unknown keywords are not errors. Their values do not start with '*' as a rule, and read()
  // passes over such words.
  return true;
}
