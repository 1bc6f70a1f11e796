/*
 * Points OX_DATA_DIRECTORY at a scratch folder while an object lives, and fills that folder with
 * small host meshes and a humanoid description. The constructor saves the earlier value and the
 * destructor puts it back, so nested objects must end in the reverse order of their creation. The
 * writers work below path() and report failure through their result.
 */
#include "tests/simulation/oxDemoModelFixturesHosts.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "tests/convertSystem/oxCfgRobotFiles.h"
#include "tests/support/ox3dsChunkWriter.h"

OxHostModelDataFolder::OxHostModelDataFolder() {
  char const* previous = std::getenv("OX_DATA_DIRECTORY");
  m_hadPrevious = previous != nullptr;
  if (m_hadPrevious) m_previous = previous;
  if (!path().empty()) setenv("OX_DATA_DIRECTORY", path().c_str(), 1);
}

OxHostModelDataFolder::~OxHostModelDataFolder() {
  // A variable that was unset before is removed again, since an empty value would not be the same
  // state.
  if (m_hadPrevious) {
    setenv("OX_DATA_DIRECTORY", m_previous.c_str(), 1);
  } else {
    unsetenv("OX_DATA_DIRECTORY");
  }
}

namespace {

/// A tetrahedron with texture coordinates; its points' mean is
/// (0.5, 0.75, 1).
Ox3dsChunkWriter::Object tetrahedron(bool points, bool material) {
  Ox3dsChunkWriter::Object o;
  o.name = "host";
  if (points) {
    // Over the four points x sums to 2, y to 3 and z to 4, which gives the mean that
    // tetrahedronMeanLine() prints.
    o.vertices = {0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4};
    o.faces = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    o.textureCoordinates = {0, 0, 1, 0, 0, 1, 1, 1};
  }
  if (material) o.material = "skin";
  return o;
}

}  // namespace

bool OxHostModelDataFolder::writeHostMesh(std::string const& fileName, Mesh const& mesh) const {
  std::filesystem::path const folder = path() / "norix" / "hosts";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  Ox3dsChunkWriter w;
  w.beginFile();
  if (mesh.material) {
    w.begin(0xAFFF);
    w.nameChunk(0xA000, "skin");
    w.byteColor(0xA010, 51, 20, 20, false);
    w.byteColor(0xA020, 230, 180, 160, false);
    w.floatColor(0xA030, 0.25f, 0.25f, 0.25f);
    w.percentage(0xA040, 30);
    w.end();
  }
  if (mesh.object) w.object(tetrahedron(mesh.points, mesh.material));
  w.endFile();
  return w.writeFile((folder / fileName).string());
}

std::string OxHostModelDataFolder::tetrahedronMeanLine() {
  char line[64];
  std::snprintf(line, sizeof line, "Torso Position (%lf,%lf,%lf)\n", 0.5, 0.75, 1.0);
  return line;
}

bool OxHostModelDataFolder::writeHumanoid() const {
  std::filesystem::path const folder = path() / "norix" / "halvik" / "fullBody";
  std::string const written = OxCfgRobot::write(folder);
  std::error_code error;
  // Gives the written description the name under which writeHumanoid() promises it.
  std::filesystem::rename(written, folder / "kerrit_V3.2_full.cfg", error);
  return !error;
}
