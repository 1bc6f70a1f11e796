/*
 * Loads a text list of terrain cells and feeds the cells one by one to the base DTED loader, which
 * gathers them into one terrain. loadVisualizableStatedSystemFromFile checks the name, calls
 * loadFromFile and hands out m_visualizableStatedSystem. loadFromFile passes the first meaningful
 * line to setWindow, parses all the cell lines, and only then calls init() and loads the cells.
 * These methods are const but write the loader's window, build flag and terrain, so one loader
 * must not run two loads at the same time.
 */
#include "convert/dted/oxSystemSdtedLoader.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Splits at white space, so the carriage return of a Windows line end is dropped and no word is
// ever empty. Callers rely on that when they take words[0][0], name[0] or word.back() without a
// test.
std::vector<std::string> wordsOf(std::string const& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The empty test must come first, since a blank line has no words[0]. A "#" counts only at the
// start of the first word: in "a.dt1 # note" it would be taken as the texture name.
bool skipped(std::vector<std::string> const& words) { return words.empty() || words[0][0] == '#'; }

/// One cell line: names already joined to the list's folder.
struct CellEntry {
  std::string cell;
  std::string texture;
  // Passed on in this order as uFirst, vFirst, uLast, vLast; the defaults spread the whole texture
  // over the cell.
  double coordinates[4] = {0.0, 0.0, 1.0, 1.0};
};

/// A name that could reach outside the list's folder.
bool leavesFolder(std::string const& name) {
  // Two dots are refused anywhere in the name, so "cell..dt1" is refused as well as "../cell.dt1".
  // The name must not be empty, because name[0] is read.
  return name.find("..") != std::string::npos || name[0] == '/' || name[0] == '\\';
}

/// Two limits along one axis: the first one given, then the smaller and the
/// larger of two.
struct AxisLimits {
  int count = 0;
  double low = 0.0;
  double high = 0.0;
  /// False when a third comes.
  bool add(double value) {
    // A refused third value changes neither limit.
    if (count == 2) return false;
    if (count == 0) {
      // After one value high is still 0 and means nothing, so callers check count before they read
      // it.
      low = value;
    } else {
      // high must be set before low is overwritten. With low 36 and a new value 35.5 this gives
      // high 36, then low 35.5; in the other order both would end as 35.5.
      high = std::fmax(low, value);
      low = std::fmin(low, value);
    }
    ++count;
    return true;
  }
};

}  // namespace

OxSystemSdtedLoader::OxSystemSdtedLoader() = default;

// The base must be named here: a hand-written copy constructor would otherwise default-construct
// it and lose the loader's settings.
OxSystemSdtedLoader::OxSystemSdtedLoader(OxSystemSdtedLoader const& other) : OxSystemDtedLoader(other) {}

OxSystemSdtedLoader::~OxSystemSdtedLoader() = default;

OxSystemSdtedLoader& OxSystemSdtedLoader::operator=(OxSystemSdtedLoader const& other) {
  if (this != &other) OxSystemDtedLoader::operator=(other);
  return *this;
}

OxXmlObject* OxSystemSdtedLoader::clone() const { return new OxSystemSdtedLoader(*this); }

OxXmlObject* OxSystemSdtedLoader::newObject() const { return new OxSystemSdtedLoader(); }

bool OxSystemSdtedLoader::equality(OxXmlObject const* other) const {
  // The null test comes first because typeid on a dereferenced null pointer throws. Comparing
  // exact types makes the static_cast valid and keeps an object of a further derived class from
  // comparing equal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemSdtedLoader const*>(other);
}

bool OxSystemSdtedLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemSdtedLoader.xml", classToken());
}

bool OxSystemSdtedLoader::xmlInit() { return OxSystemDtedLoader::xmlInit(); }

bool OxSystemSdtedLoader::read(OxXmlReader& reader) { return OxSystemDtedLoader::read(reader); }

bool OxSystemSdtedLoader::write(OxXmlWriter& writer) const { return OxSystemDtedLoader::write(writer); }

void OxSystemSdtedLoader::registerComponents() { OxSystemDtedLoader::registerComponents(); }

OxToken const& OxSystemSdtedLoader::classToken() { return OxConvert::OxSystemSdtedLoaderToken; }

OxToken OxSystemSdtedLoader::token() const { return classToken(); }

bool OxSystemSdtedLoader::operator==(OxSystemSdtedLoader const& other) const {
  return OxSystemDtedLoader::operator==(other);
}

bool OxSystemSdtedLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                               std::string const& fileName) const {
  if (fileName.find(".sdted") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystemSdtedLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  // A list that failed must not pass for the terrain built before.
  if (!loadFromFile(fileName.c_str())) return false;
  document = m_visualizableStatedSystem;
  return true;
}

// Works in local limits and sets the members only after all words have passed. The words may come
// in any order, and those after the fourth are ignored. "35.5N 36N 120.25W 119W" gives latitudes
// 35.5 to 36 and longitudes -120.25 to -119.
bool OxSystemSdtedLoader::setWindow(std::string const& line) const {
  Ox::Print& print = Ox::Print::instance();
  std::vector<std::string> const words = wordsOf(line);
  AxisLimits longitudes, latitudes;
  for (std::size_t i = 0; i < words.size() && i < 4; ++i) {
    std::string const& word = words[i];
    char const hemisphere = word.back();
    bool const longitude = hemisphere == 'W' || hemisphere == 'w' || hemisphere == 'E' || hemisphere == 'e';
    bool const latitude = hemisphere == 'S' || hemisphere == 's' || hemisphere == 'N' || hemisphere == 'n';
    if (!longitude && !latitude) {
      print.write(4, "OxSystemSdtedLoader Error: improper [NSEW] syntax on first line\n");
      return false;
    }
    // West and south are negative, so "120.25W" becomes -120.25. A minus sign in the word is
    // multiplied in as well: "-120W" gives 120.
    double const sign =
        (hemisphere == 'W' || hemisphere == 'w' || hemisphere == 'S' || hemisphere == 's') ? -1 : 1;
    double const value = sign * OxSTRING2DOUBLE(word.substr(0, word.size() - 1));
    // Written so that a value that is not a number is out of range too.
    if (!(value >= -180.0 && value <= 180.0)) {
      print.write(4, "OxSystemSdtedLoader Error: Lat-Long out of -180 to 180 range\n");
      return false;
    }
    if (longitude && !longitudes.add(value)) {
      print.write(4, "OxSystemSdtedLoader Error: too many longitudes\n");
      return false;
    }
    if (latitude && !latitudes.add(value)) {
      print.write(4, "OxSystemSdtedLoader Error: too many latitudes\n");
      return false;
    }
  }
  // One value on an axis sets only the minimum, and the maximum stays as it was. A line with just
  // "120W" changes m_minLongitude to -120 and nothing else.
  if (longitudes.count > 0) m_minLongitude = longitudes.low;
  if (longitudes.count > 1) m_maxLongitude = longitudes.high;
  if (latitudes.count > 0) m_minLatitude = latitudes.low;
  if (latitudes.count > 1) m_maxLatitude = latitudes.high;
  return true;
}

bool OxSystemSdtedLoader::loadFromFile(char const* fileName) const {
  Ox::Print& print = Ox::Print::instance();
  std::string const name(fileName);
  std::size_t const slash = name.find_last_of("\\/");
  // Keeps the separator, so names can simply be appended: "data/a.sdted" gives "data/". Without a
  // separator the folder is empty and names are relative to the working directory.
  std::string const folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  std::ifstream list(fileName);
  std::string line;
  if (!std::getline(list, line)) return false;
  while (skipped(wordsOf(line)))
    if (!std::getline(list, line)) {
      print.write(4, "OxSystemSdtedLoader Error: no window line in %s\n", fileName);
      return false;
    }
  if (!setWindow(line)) return false;

  // All cells are parsed before init(), so a refused name further down the list leaves the earlier
  // terrain in place, although the new window is already set.
  std::vector<CellEntry> cells;
  while (std::getline(list, line)) {
    std::vector<std::string> const words = wordsOf(line);
    if (skipped(words)) continue;
    for (std::size_t i = 0; i < words.size() && i < 2; ++i)
      if (leavesFolder(words[i])) {
        print.write(4, "OxSystemSdtedLoader Error: file name leaves the list's folder: %s\n",
                    words[i].c_str());
        return false;
      }
    CellEntry entry;
    entry.cell = folder + words[0];
    if (words.size() > 1) entry.texture = folder + words[1];
    // A number that cannot be read ends the numbers: it and those after it
    // keep their defaults.
    for (std::size_t i = 2; i < words.size() && i < 6; ++i) {
      bool ok = false;
      double const value = OxSTRING2DOUBLE(words[i], &ok);
      if (!ok || !std::isfinite(value)) break;
      entry.coordinates[i - 2] = value;
    }
    cells.push_back(entry);
  }

  init();
  // The build is held back until the last cell, so the system is made once from all of them; with
  // three cells the flag turns true at i = 2. A list without cells skips the loop and returns true
  // with no build requested.
  m_createSystemAfterLoad = false;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CellEntry const& entry = cells[i];
    if (i + 1 == cells.size()) m_createSystemAfterLoad = true;
    char const* texture = entry.texture.empty() ? nullptr : entry.texture.c_str();
    // The qualified name calls the base's single-cell loader directly, without virtual dispatch.
    if (!OxSystemDtedLoader::loadFromFile(entry.cell.c_str(), texture, entry.coordinates[0],
                                          entry.coordinates[1], entry.coordinates[2], entry.coordinates[3]))
      return false;
  }
  return true;
}
