/*
 * Loads a grid volume in stages that share one OxTecplotGridData: the configuration reader fills
 * it first, the colour table and the data reader add to it, and the brick builder turns it into a
 * document. The result goes into the mutable held document, from which the file entry point copies
 * it to the caller. A const load therefore changes the loader. The remaining methods are small
 * text and geometry helpers that work on their arguments alone, and the data reader is constructed
 * with this loader.
 */
#include "convertSystem/formats/oxSystemTecplotLoader.h"

#include <limits>
#include <typeinfo>

#include "convertSystem/formats/oxTecplotBrickBuilder.h"
#include "convertSystem/formats/oxTecplotConfigReader.h"
#include "convertSystem/formats/oxTecplotDataReader.h"
#include "convertSystem/formats/oxTecplotGridData.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBrick.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemTecplotLoader::OxSystemTecplotLoader() = default;

OxSystemTecplotLoader::OxSystemTecplotLoader(OxSystemTecplotLoader const& other)
    : OxBaseSystemLoader(other) {}

OxSystemTecplotLoader::~OxSystemTecplotLoader() = default;

OxSystemTecplotLoader& OxSystemTecplotLoader::operator=(OxSystemTecplotLoader const& other) {
  if (this != &other) OxBaseSystemLoader::operator=(other);
  return *this;
}

OxXmlObject* OxSystemTecplotLoader::clone() const { return new OxSystemTecplotLoader(*this); }

OxXmlObject* OxSystemTecplotLoader::newObject() const { return new OxSystemTecplotLoader(); }

// The typeid test comes before the cast, so the cast only ever sees an object of this very class.
bool OxSystemTecplotLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemTecplotLoader const*>(other);
}

bool OxSystemTecplotLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemTecplotLoader.xml", classToken());
}

bool OxSystemTecplotLoader::xmlInit() { return OxBaseSystemLoader::xmlInit(); }

bool OxSystemTecplotLoader::read(OxXmlReader& reader) { return OxBaseSystemLoader::read(reader); }

bool OxSystemTecplotLoader::write(OxXmlWriter& writer) const { return OxBaseSystemLoader::write(writer); }

void OxSystemTecplotLoader::registerComponents() {}

OxToken const& OxSystemTecplotLoader::classToken() { return OxConvert::OxSystemTecplotLoaderToken; }

OxToken OxSystemTecplotLoader::token() const { return classToken(); }

bool OxSystemTecplotLoader::operator==(OxSystemTecplotLoader const& other) const {
  return OxBaseSystemLoader::operator==(other);
}

bool OxSystemTecplotLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                                 std::string const& fileName) const {
  if (fileName.find(".stec") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystemTecplotLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  // A failed reading must not pass for a load of the previous volume.
  if (!loadFromFile(fileName.c_str())) return false;
  // This is a copy: later changes to the caller's document do not reach the held one.
  document = m_heldDocument;
  return true;
}

bool OxSystemTecplotLoader::loadFromFile(char const* fileName) const {
  OxTecplotGridData grid;
  // The configuration has to come first, since it supplies the colour table's name used next.
  if (!OxTecplotConfigReader().read(fileName, grid)) return false;
  // The colour table's name is used as written: the document reading
  // locates it.
  if (!grid.lutTable.readFromFile(grid.lutFileName)) {
    Ox::Print::instance().write(4, "OxSystemTecplotLoader: Unable to read LUT file.  Using defaults.\n");
    // Whatever a failed reading may have left in the table is dropped, and the load goes on; a bad
    // colour table alone does not make it fail.
    grid.lutTable.clear();
  }
  // This is the last step that can refuse the load. The held document is first touched after it,
  // which keeps the previous volume intact on failure.
  if (!OxTecplotDataReader(*this).read(grid)) return false;
  OxTecplotBrickBuilder().build(grid, m_heldDocument);
  return true;
}

void OxSystemTecplotLoader::stripWhiteSpaceFromBounds(std::string& text) const {
  static char const theBlanks[] = " \t\n\r";
  std::size_t const first = text.find_first_not_of(theBlanks);
  if (first == std::string::npos) return;
  std::size_t const last = text.find_last_not_of(theBlanks);
  // For "  ab " first is 2 and last is 3, so two characters from index 2 are kept.
  text = text.substr(first, last - first + 1);
}

std::string OxSystemTecplotLoader::skipComments(std::ifstream& file) const {
  std::string word;
  // Extraction never yields an empty word, so word[0] exists and an empty result can only mean
  // that no word was left. With "# note 5" on one line and "12" on the next, "#" is read, the rest
  // of its line is dropped and "12" is returned. A '#' inside a word, as in "a#b", starts no
  // comment.
  while (file >> word) {
    if (word[0] != '#') return word;
    file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::string();
}

unsigned int OxSystemTecplotLoader::findQuotedValue(std::string const& text, unsigned int& position) const {
  unsigned int const notFound = std::numeric_limits<unsigned int>::max();
  std::size_t const open = position < text.size() ? text.find('"', position) : std::string::npos;
  if (open == std::string::npos) {
    Ox::Print::instance().write(4, "Badly formatted variable name - start quote\n");
    position = notFound;
    return notFound;
  }
  // In the text a "xy" b the opening quote is at 2, so position becomes 3 and the result is 5; the
  // value is the result minus position characters long, here 2. Position stays at the value's
  // start, so a caller looking for the next value must go on from behind the returned index.
  position = static_cast<unsigned int>(open + 1);
  std::size_t const close = text.find('"', open + 1);
  if (close == std::string::npos) {
    Ox::Print::instance().write(4, "Badly formatted variable name - end quote\n");
    return notFound;
  }
  return static_cast<unsigned int>(close);
}

OxVector OxSystemTecplotLoader::brickCenter(OxBrick const& brick, OxXmlVectorVector const& vertices) const {
  OxVector center(0.0, 0.0, 0.0);
  OxBrick::IndexVector const& corners = brick.indices();
  // A running mean: before step i, center is the mean of the first i corners. For x values 0, 3
  // and 6 it goes 0, 1.5, 3. Without corners the loop does not run and no division takes place.
  for (unsigned i = 0; i < corners.size(); ++i)
    center = (center * double(i) + vertices[corners[i].value()]) / double(i + 1);
  return center;
}

unsigned short OxSystemTecplotLoader::findZone(OxVector const& point,
                                               std::vector<std::vector<double> > const& low,
                                               std::vector<std::vector<double> > const& high) const {
  double const coordinates[3] = {point.x, point.y, point.z};
  unsigned short const zones = static_cast<unsigned short>(low.size());
  for (unsigned short i = 0; i < zones; ++i) {
    bool inside = true;
    // The margin of 1 is absolute, in the units of the coordinates: with a box from 0 to 10 on an
    // axis, 10.5 is inside and 11 is not. Widened neighbours can overlap, and then the lower zone
    // index wins.
    for (unsigned a = 0; a < 3 && inside; ++a)
      inside = low[i][a] - 1.0 < coordinates[a] && coordinates[a] < high[i][a] + 1.0;
    if (inside) return i;
  }
  return zones;
}
