// The triangle-list reader against the straightforward loop it replaced
// (triangles made while the point indices are read, normal indices added to
// them afterwards, every object keyed polygon by polygon, with triangle
// strips and cylinders among the lists), and the object loop against the
// one that appended every object to one growing list, on random files with
// malformed numbers, out-of-range indices, comments and truncation.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxVecLineReader.h"
#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "tests/convertSystem/oxVecChunkBuffer.h"

namespace {

/// The earlier index list: a cursor over the rest of the line, std::from_chars
/// per value.
class CursorIndexList {
public:
  explicit CursorIndexList(OxVecLineReader& reader) : m_reader(reader), m_position(0) {}
  bool next(unsigned& value, char const* expected) {
    for (;;) {
      OxVecLineCursor cursor(m_line.data() + m_position, m_line.data() + m_line.size());
      if (!cursor.skipBlanks()) {
        if (!m_reader.line(m_line, expected)) return false;
        m_position = 0;
        continue;
      }
      if (!cursor.unsignedValue(value)) {
        Ox::Print::instance().write(4, "%s: expected %s, got %s", m_reader.operation(), expected,
                                    cursor.word().c_str());
        m_reader.location();
        return false;
      }
      m_position = static_cast<std::size_t>(cursor.position() - m_line.data());
      return true;
    }
  }

private:
  OxVecLineReader& m_reader;
  std::string m_line;
  std::size_t m_position;
};

/// The converter with the earlier triangle-list loop and index list.
class LoopConverter : public OxVecPhysicalExtentConverter {
public:
  bool loadMleObject(std::istream& stream, std::string const& fileName,
                     KeyedPolygonVector& polygons) const override {
    OxVecLineReader reader(*this, stream, fileName, "OxVecPhysicalExtentConverter::loadMleObject()");
    unsigned const first = polygons.size();
    std::string line;
    if (!reader.line(line, "the object flags")) return false;
    if (line.find("END_FLAG") == std::string::npos) {
      Ox::Print::instance().write(4, "%s: expected END_FLAG in text %s", reader.operation(), line.c_str());
      reader.location();
    }
    int count = 0;
    if (!reader.count(count, "the point-index count")) return false;
    if (count % 3 != 0)
      Ox::Print::instance().write(4,
                                  "OxVecPhysicalExtentConverter::loadMleObject(): number of point indices, "
                                  "%d, is not divisible by three\n",
                                  count);
    int material = 0;
    if (!reader.integer(material, "the material index")) return false;
    std::string const key = "surface" + std::to_string(material);
    if (!reader.line(line, "the shading type") || !reader.line(line, "the draw style")) return false;

    CursorIndexList pointList(reader);
    OxPolygonWithKey triangle;
    triangle.setSurfaceKey(key);
    unsigned corners[3];
    for (int k = 0; k < count; ++k) {
      if (!pointList.next(corners[k % 3], "a point index")) return false;
      if (k % 3 == 2) {
        triangle.clearIndices();
        for (unsigned c : corners) triangle.addPointIndex(c);
        polygons.pushBack(triangle);
      }
    }
    CursorIndexList normalList(reader);
    for (int k = 0; k < count; ++k) {
      unsigned normal = 0;
      if (!normalList.next(normal, "a normal index")) return false;
      unsigned const p = first + static_cast<unsigned>(k) / 3;
      if (p < polygons.size()) polygons[p].addNormalIndex(normal);
    }
    return true;
  }
};

/// The earlier object loop: every object appended to one growing list. Only
/// the header that randomFile writes (no materials) is read, with the
/// messages of the converter's own reading.
class OneListConverter : public OxVecPhysicalExtentConverter {
public:
  bool readExtentFromStream(OxPolyPhysicalExtent& extent, std::istream& stream,
                            std::string const& fileName) const override {
    char const* const operation = "OxVecPhysicalExtentConverter::readExtentFromStream()";
    OxVecLineReader reader(*this, stream, fileName, operation);
    std::string line;
    int count = 0;
    Ox::Print& print = Ox::Print::instance();
    if (!reader.line(line, "the version")) return false;
    long long version = 0;
    OxVecLineCursor(line).integer(version);
    if (oxVecSixteenBits(version) != -7) {
      print.write(4, "%s: expected version -7, got %d", operation, oxVecSixteenBits(version));
      reader.location();
    }
    if (!reader.line(line, "the sub-version")) return false;
    double subVersion = 0.0;
    if (!OxVecLineCursor(line).real(subVersion)) subVersion = 0.0;
    if (subVersion != 7.4) {
      print.write(4, "%s: expected subversion 7.4, got %f", operation, subVersion);
      reader.location();
    }
    if (!reader.line(line, "the file flags")) return false;
    bool const flagged[2] = {line.find("POINT_FLAG") != std::string::npos,
                             line.find("NORMAL_FLAG") != std::string::npos};
    if (line.find("END_FLAG") == std::string::npos) {
      print.write(4, "%s: expected END_FLAG in text %s", operation, line.c_str());
      reader.location();
    }
    OxXmlVectorVector lists[2];
    char const* const counts[2] = {"the point count", "the normal count"};
    char const* const lines[2] = {"a point line", "a normal line"};
    char const* const ids[2] = {"point", "normal"};
    for (int l = 0; l < 2; ++l) {
      if (!flagged[l]) continue;
      if (!reader.count(count, counts[l])) return false;
      for (int i = 0; i < count; ++i) {
        if (!reader.line(line, lines[l])) return false;
        OxVecLineCursor cursor(line);
        unsigned id = 0;
        double xyz[3] = {0, 0, 0};
        if (cursor.unsignedValue(id))
          for (double& value : xyz)
            if (!cursor.real(value)) break;
        if (id != unsigned(i))
          print.write(4, "%s: expected %s ID %d, got %d\n", operation, ids[l], i, int(id));
        lists[l].pushBack(OxVector(xyz[0], xyz[1], xyz[2]) * (l == 0 ? m_theInch : 1.0));
      }
    }
    KeyedPolygonVector polygons;
    if (!reader.count(count, "the object count")) return false;
    for (int o = 0; o < count; ++o) {
      if (!reader.line(line, "an object type")) return false;
      unsigned const first = polygons.size();
      if (line.find("MLE_OBJECT") == std::string::npos) {
        print.write(4, "%s: expected MLE_OBJECT, MLE_TRISTRIP, or MLE_CYL_PRIM in text %s", operation,
                    line.c_str());
        reader.location();
      } else if (!loadMleObject(stream, fileName, polygons)) {
        return false;
      }
      auto const outOfRange = [&](char const* kind, unsigned index, unsigned size) {
        print.write(4, "%s: %s index %u not below the number of %ss, %u", operation, kind, index, kind, size);
        reader.location();
        return false;
      };
      for (unsigned p = first; p < polygons.size(); ++p) {
        for (unsigned k = 0; k < polygons[p].numPoints(); ++k)
          if (polygons[p].pointIndex(k) >= lists[0].size())
            return outOfRange("point", polygons[p].pointIndex(k), lists[0].size());
        for (unsigned k = 0; k < polygons[p].numNormals(); ++k)
          if (polygons[p].normalIndex(k) >= lists[1].size())
            return outOfRange("normal", polygons[p].normalIndex(k), lists[1].size());
      }
    }
    extent.setPoints(lists[0]);
    return extent.setNormalsAndPolygons(lists[1], polygons);
  }
};

/// A random index word: mostly in range, sometimes out of range, long or not
/// an unsigned number at all.
std::string indexWord(std::mt19937& random, unsigned points) {
  static char const* const malformed[] = {"-1",          "x",          "2.5",        "+1",
                                          "99999999999", "3e",         "0x1",        "--",
                                          "+-1",         "4294967296", "4294967295", "0000000000000000000002",
                                          "12abc",       "+",          "1\v2"};
  unsigned const roll = random() % 40;
  if (roll == 0) return malformed[random() % (sizeof malformed / sizeof *malformed)];
  if (roll == 1) return std::to_string(points + random() % 3);
  // Every length of digits up to ten: in range behind leading zeros, or a
  // large value whose out-of-range message shows how it was read.
  if (roll == 2) return std::string(random() % 10, '0') + std::to_string(random() % points);
  if (roll == 3) {
    unsigned long long limit = 1;
    for (unsigned digits = 1 + random() % 10; digits > 0; --digits) limit *= 10;
    return std::to_string(std::uniform_int_distribution<unsigned long long>(0, limit - 1)(random));
  }
  return std::to_string(random() % points);
}

/// Index words spread over lines, with comment and blank lines between them.
std::string indexLines(std::mt19937& random, int count, unsigned points) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    text += indexWord(random, points);
    unsigned const roll = random() % 10;
    static char const* const blanks[] = {"\t", "          ", "        \t ", "\r", "\f "};
    // Some lines start with blanks, or hold nothing but a carriage return.
    static char const* const lineEnds[] = {"\n", "\r\n", "\n\n", "\n#\r\n", "\n  ", "\n\t", "\n\r\n", "\n\f"};
    text += roll == 0  ? "\n# note\n"
            : roll < 3 ? lineEnds[random() % 8]
            : roll < 5 ? blanks[random() % 5]
                       : " ";
  }
  return text + "\n";
}

/// With `mixed`, now and then a triangle strip or a cylinder between the
/// triangle lists.
std::string randomFile(std::mt19937& random, bool mixed = false) {
  unsigned const points = 1 + random() % 8;
  std::ostringstream text;
  text << "-7\n7.4\nPOINT_FLAG NORMAL_FLAG END_FLAG\n" << points << "\n";
  // Point and normal lines end in either way, with blank and comment lines between.
  static char const* const lineEnds[] = {"\n", "\r\n", "\n\n", "\n# note\n", "\n\r\n"};
  for (unsigned i = 0; i < points; ++i)
    text << i << ' ' << 0.5 * i << " 1 " << i % 3 << lineEnds[random() % 5];
  text << points << "\n";
  for (unsigned i = 0; i < points; ++i) text << i << " 0 0 1" << lineEnds[random() % 5];
  unsigned const objects = 1 + random() % 3;
  // Now and then the count promises an object more than the file holds.
  text << objects + (random() % 8 == 0 ? 1 : 0) << "\n";
  for (unsigned o = 0; o < objects; ++o) {
    unsigned const kind = mixed ? random() % 4 : 0;
    if (kind == 1) {
      text << "MLE_TRISTRIP\n1\n3\nEND_FLAG\n4\n"
           << random() % 3 << "\nSMOOTH\nDISPLAY_SOLID\n"
           << indexLines(random, 4, points) << indexLines(random, 4, points);
      continue;
    }
    if (kind == 2) {
      text << "MLE_CYL_PRIM\n2 2 2 2\n3\n1\n0 0 0\n-\nEND_FLAG\n"
           << random() % 3 << "\nSMOOTH\nDISPLAY_SOLID\n";
      continue;
    }
    int const count = static_cast<int>(random() % 11);
    text << "MLE_OBJECT\n"
         << (random() % 10 == 0 ? "POINTS" : "POINTS NORMALS END_FLAG") << "\n"
         << count << "\n"
         << random() % 3 << "\nSMOOTH\nDISPLAY_SOLID\n"
         << indexLines(random, count, points) << indexLines(random, count, points);
  }
  std::string file = text.str();
  if (random() % 4 == 0) file.resize(random() % file.size());
  return file;
}

struct Outcome {
  bool result;
  std::string messages;
  OxPolyPhysicalExtent extent;
};

Outcome readFrom(OxVecPhysicalExtentConverter const& converter, std::istream& stream) {
  Ox::PrintCapture capture;
  Outcome outcome{false, "", OxPolyPhysicalExtent()};
  outcome.result = converter.readExtentFromStream(outcome.extent, stream, "r.vec");
  outcome.messages = capture.text();
  return outcome;
}

Outcome readWith(OxVecPhysicalExtentConverter const& converter, std::string const& text) {
  std::istringstream stream(text);
  return readFrom(converter, stream);
}

/// The extent as the writer puts it.
std::string writtenText(OxPolyPhysicalExtent const& extent) {
  std::ostringstream text;
  OxVecPhysicalExtentConverter().writeExtentToStream(extent, text);
  return text.str();
}

/// Every facet's point and normal indices, group by group.
std::vector<unsigned> indicesOf(OxPolyPhysicalExtent const& extent) {
  std::vector<unsigned> indices;
  for (unsigned g = 0; g < extent.numberOfGroups(); ++g)
    for (unsigned f = 0; f < extent.numberOfFacetsInGroup(g); ++f) {
      indices.push_back(extent.numberOfPointsInFacet(g, f));
      for (unsigned k = 0; k < extent.numberOfPointsInFacet(g, f); ++k) {
        indices.push_back(extent.getFacetPointIndex(g, f, k));
        indices.push_back(extent.getFacetNormalIndex(g, f, k));
      }
    }
  return indices;
}

/// Which facets are marked specified, as the XML flags of their records.
std::vector<bool> specifiedFlagsOf(OxPolyPhysicalExtent const& extent) {
  std::vector<bool> flags;
  for (unsigned g = 0; g < extent.numberOfGroups(); ++g)
    for (unsigned f = 0; f < extent.numberOfFacetsInGroup(g); ++f)
      flags.push_back(extent.getPolygon(g, f).specified());
  return flags;
}

TEST(OxVecTriangleListAgreement, RandomFilesReadAsTheEarlierLoopReadThem) {
  std::mt19937 random(91);
  OxVecPhysicalExtentConverter const converter;
  LoopConverter const loop;
  unsigned accepted = 0;
  for (int i = 0; i < 400; ++i) {
    std::string const file = randomFile(random, true);
    Outcome const ours = readWith(converter, file);
    Outcome const theirs = readWith(loop, file);
    ASSERT_EQ(ours.result, theirs.result) << file;
    EXPECT_EQ(ours.messages, theirs.messages) << file;
    EXPECT_TRUE(ours.extent == theirs.extent) << file;
    EXPECT_EQ(indicesOf(ours.extent), indicesOf(theirs.extent)) << file;
    EXPECT_EQ(writtenText(ours.extent), writtenText(theirs.extent)) << file;
    EXPECT_EQ(specifiedFlagsOf(ours.extent), specifiedFlagsOf(theirs.extent)) << file;
    accepted += ours.result ? 1 : 0;
  }
  // Both sides of the comparison are exercised.
  EXPECT_GT(accepted, 40u);
  EXPECT_LT(accepted, 360u);
}

/// The file read through buffers of each chunk size gives what the earlier
/// loop gave: result, messages, extent and indices.
void expectReadAsTheLoopOverChunks(std::string const& file, Outcome const& theirs,
                                   std::initializer_list<std::size_t> chunks) {
  for (std::size_t chunk : chunks) {
    SCOPED_TRACE(::testing::Message() << "chunk " << chunk);
    ChunkBuffer buffer(file, chunk);
    std::istream stream(&buffer);
    Outcome const ours = readFrom(OxVecPhysicalExtentConverter(), stream);
    ASSERT_EQ(ours.result, theirs.result) << file;
    EXPECT_EQ(ours.messages, theirs.messages) << file;
    EXPECT_TRUE(ours.extent == theirs.extent) << file;
    EXPECT_EQ(indicesOf(ours.extent), indicesOf(theirs.extent)) << file;
  }
}

TEST(OxVecTriangleListAgreement, WrittenFilesReadAsTheEarlierLoopReadThem) {
  // The writer's own layout (one space after each point index, ten after
  // each normal index, five to a line), whole, cut anywhere or with a byte
  // changed, over buffers that cut its lines.
  std::mt19937 random(7321);
  LoopConverter const loop;
  for (int i = 0; i < 60; ++i) {
    unsigned const points = 3 + random() % 40;
    OxXmlVectorVector vertices, normals;
    for (unsigned k = 0; k < points; ++k) {
      vertices.pushBack(OxVector(0.5 * k, 0.25 * (k % 7), 1.0));
      normals.pushBack(OxVector(0, 0, 1));
    }
    OxXmlVectorType<OxPolygonWithKey> polygons;
    OxPolygonWithKey triangle;
    for (unsigned t = 1 + random() % 30; t > 0; --t) {
      triangle.clearIndices();
      for (int c = 0; c < 3; ++c) {
        unsigned const k = random() % points;
        triangle.addPointIndex(k);
        triangle.addNormalIndex(k);
      }
      triangle.setSurfaceKey(random() % 3 ? "a" : "b");
      polygons.pushBack(triangle);
    }
    OxPolyPhysicalExtent extent;
    extent.setPoints(vertices);
    extent.setNormalsAndPolygons(normals, polygons);
    std::string file = writtenText(extent);
    if (i % 3 == 1) file.resize(random() % file.size());
    if (i % 3 == 2) file[random() % file.size()] = "x \n9"[random() % 4];
    Outcome const theirs = readWith(loop, file);
    expectReadAsTheLoopOverChunks(file, theirs, {0, 7, 64, 8192});
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(OxVecTriangleListAgreement, RandomFilesReadOverAnyBufferAsTheEarlierLoopReadThem) {
  // Lines and lists that a buffer's end cuts, buffers that hold a line at a
  // time or none, and a long unterminated tail that keeps the last line feed
  // far from the buffer's end.
  std::mt19937 random(523);
  LoopConverter const loop;
  for (int i = 0; i < 300; ++i) {
    std::string file = randomFile(random, true);
    if (i % 5 == 0) file += std::string(5000, ' ');
    Outcome const theirs = readWith(loop, file);
    expectReadAsTheLoopOverChunks(file, theirs, {0, 1, 7, 64, 8192});
    if (::testing::Test::HasFailure()) return;
  }
}

/// Index words of one to twelve digits, now and then behind a sign or
/// before a letter, point, sign or control character, separated as the
/// writer and hands separate them, so that words end at every distance from
/// their line's end and from the buffer's.
std::string indexWordLines(std::mt19937& random, int count) {
  static char const* const separators[] = {" ",    "          ", "\t",           "\n",
                                           "\r\n", " \n",        "          \n", "\n#\n"};
  static char const* const tails[] = {"x", ".5", "-", "+", "\v", "\f", "#"};
  std::string text;
  for (int k = 0; k < count; ++k) {
    if (random() % 30 == 0) text += '+';
    // Mostly short, as indices are; longer ones, past the largest unsigned too, now and then.
    unsigned const length = random() % 10 == 0 ? 8 + random() % 5 : 1 + random() % 7;
    for (unsigned digits = length; digits > 0; --digits) text += char('0' + random() % 10);
    if (random() % 60 == 0) text += tails[random() % (sizeof tails / sizeof *tails)];
    text += separators[random() % (sizeof separators / sizeof *separators)];
  }
  return text + "\nnext\n";
}

/// What taking `count` indices at once left: the result, the values (0xdead
/// where none was taken), the messages and the next line.
struct ListOutcome {
  bool result;
  std::vector<unsigned> values;
  std::string messages;
  std::string nextLine;
};

template <class TakeAll>
ListOutcome takeIndices(std::istream& stream, int count, TakeAll takeAll) {
  OxVecPhysicalExtentConverter const converter;
  // The reader keeps the name by reference.
  std::string const fileName = "r.vec";
  OxVecLineReader reader(converter, stream, fileName, "read");
  ListOutcome outcome{false, std::vector<unsigned>(static_cast<std::size_t>(count), 0xdeadu), "", ""};
  Ox::PrintCapture capture;
  outcome.result = takeAll(reader, outcome.values);
  if (outcome.result) reader.line(outcome.nextLine, "the next line");
  outcome.messages = capture.text();
  return outcome;
}

TEST(OxVecTriangleListAgreement, IndexWordsOfEveryLengthReadAsOneByOne) {
  std::mt19937 random(2718);
  unsigned accepted = 0;
  for (int i = 0; i < 300; ++i) {
    int const count = 1 + static_cast<int>(random() % 40);
    std::string const text = indexWordLines(random, count);
    std::istringstream plain(text);
    ListOutcome const theirs =
        takeIndices(plain, count, [](OxVecLineReader& reader, std::vector<unsigned>& values) {
          CursorIndexList list(reader);
          for (unsigned& value : values)
            if (!list.next(value, "a point index")) return false;
          return true;
        });
    accepted += theirs.result ? 1 : 0;
    for (std::size_t chunk :
         {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(8192)}) {
      SCOPED_TRACE(::testing::Message() << "chunk " << chunk);
      ChunkBuffer buffer(text, chunk);
      std::istream chunked(&buffer);
      ListOutcome const ours =
          takeIndices(chunked, count, [](OxVecLineReader& reader, std::vector<unsigned>& values) {
            OxVecIndexList list(reader);
            return list.take(values.data(), values.size(), "a point index");
          });
      ASSERT_EQ(ours.result, theirs.result) << text;
      EXPECT_EQ(ours.values, theirs.values) << text;
      EXPECT_EQ(ours.messages, theirs.messages) << text;
      EXPECT_EQ(ours.nextLine, theirs.nextLine) << text;
    }
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(accepted, 30u);
  EXPECT_LT(accepted, 270u);
}

}  // namespace

namespace {

TEST(OxVecTriangleListAgreement, ObjectsReadAsIntoOneGrowingList) {
  std::mt19937 random(1228);
  OxVecPhysicalExtentConverter const converter;
  for (int i = 0; i < 400; ++i) {
    std::string const file = randomFile(random);
    Outcome const ours = readWith(converter, file);
    // A fresh converter: its line counter starts at 0 as the converter's own read sets it.
    Outcome const theirs = readWith(OneListConverter(), file);
    ASSERT_EQ(ours.result, theirs.result) << file;
    EXPECT_EQ(ours.messages, theirs.messages) << file;
    EXPECT_TRUE(ours.extent == theirs.extent) << file;
    EXPECT_EQ(ours.extent.normals(), theirs.extent.normals()) << file;
    EXPECT_EQ(indicesOf(ours.extent), indicesOf(theirs.extent)) << file;
    EXPECT_EQ(specifiedFlagsOf(ours.extent), specifiedFlagsOf(theirs.extent)) << file;
  }
}

}  // namespace

namespace {

/// A random point or normal line's words: the id mostly right, the values
/// in every form a real takes, sometimes missing, malformed or followed by
/// more words.
std::string numberedLine(std::mt19937& random, unsigned i) {
  static char const* const reals[] = {"0.5",      "-1e-3",      "+2",
                                      "x",        "1.5e",       ".5",
                                      "12abc",    "inf",        "-nan",
                                      "1e400",    "1e-400",     "-0",
                                      "+",        "3.",         "0x1p3",
                                      "1,5",      "7e+2",       "--1",
                                      "1.25e-2",  "1e2e3",      "9.99999999999999999999",
                                      "1234567",  "-12345678",  "123456789012",
                                      "7E1",      "1234.56789", "-123.4567891",
                                      "0.0000001"};
  static char const* const blanks[] = {" ", "\t", "  \t", "\r", "\f", "\v"};
  // Blanks may lead the line, a carriage return too; then a mark is no comment.
  std::string text = random() % 6 == 0 ? blanks[random() % 6] : "";
  unsigned const roll = random() % 12;
  if (roll == 0) return text + "  #" + std::to_string(i);
  // Ids of every length, past the largest unsigned too, and no id at all.
  static char const* const ids[] = {"x",          "-1",         "+",           "4294967295",
                                    "4294967296", "0000000000", "00000000003", "99999999999999999999999",
                                    "12345678901"};
  text += roll == 1   ? ids[random() % (sizeof ids / sizeof *ids)]
          : roll == 2 ? std::to_string(i + 1)
          : roll == 3 ? "+" + std::to_string(i)
          : roll == 4 ? std::string(random() % 12, '0') + std::to_string(i)
                      : std::to_string(i);
  unsigned const values = random() % 8 == 0 ? random() % 6 : 3;
  for (unsigned c = 0; c < values; ++c) {
    text += blanks[random() % 6];
    text += random() % 3 == 0 ? reals[random() % (sizeof reals / sizeof *reals)]
                              : std::to_string(0.001 * (random() % 100000) - 50);
  }
  if (random() % 6 == 0) text += blanks[random() % 6];
  return text;
}

/// Point and normal lines with every kind of line end, comment and blank
/// line between them, then a triangle list; now and then cut anywhere.
std::string numberedLinesFile(std::mt19937& random) {
  static char const* const lineEnds[] = {"\n", "\r\n", "\n\n", "\n# note\n", "\n\r\n", "\r\r\n", "\n#\n\n"};
  unsigned const points = random() % 40;
  std::string text = "-7\n7.4\nPOINT_FLAG NORMAL_FLAG END_FLAG\n" + std::to_string(points) + "\n";
  for (unsigned i = 0; i < points; ++i) text += numberedLine(random, i) + lineEnds[random() % 7];
  text += std::to_string(points) + "\n";
  for (unsigned i = 0; i < points; ++i) text += numberedLine(random, i) + lineEnds[random() % 7];
  text += "1\nMLE_OBJECT\nPOINTS NORMALS END_FLAG\n3\n0\nSMOOTH\nDISPLAY_SOLID\n0 0 0\n0 0 0\n";
  if (random() % 4 == 0) text.resize(random() % text.size());
  return text;
}

/// The coordinates' bits, so that -0 and NaNs count.
std::vector<std::uint64_t> bitsOf(OxXmlVectorVector const& list) {
  std::vector<std::uint64_t> bits;
  for (unsigned i = 0; i < list.size(); ++i)
    for (int c = 0; c < 3; ++c) {
      double const value = list[i][c];
      std::uint64_t word = 0;
      std::memcpy(&word, &value, sizeof word);
      bits.push_back(word);
    }
  return bits;
}

TEST(OxVecTriangleListAgreement, PointAndNormalLinesReadAsLineByLine) {
  // The lines read in the stream's buffer against lines taken one by one,
  // over buffers that hold everything, cut lines or hold none.
  std::mt19937 random(3141);
  unsigned accepted = 0;
  for (int i = 0; i < 400; ++i) {
    std::string const file = numberedLinesFile(random);
    Outcome const theirs = readWith(OneListConverter(), file);
    accepted += theirs.result ? 1 : 0;
    for (std::size_t chunk : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(64),
                              std::size_t(8192), std::string::npos}) {
      SCOPED_TRACE(::testing::Message() << "chunk " << chunk);
      ChunkBuffer buffer(file, chunk == std::string::npos ? file.size() + 1 : chunk);
      std::istringstream whole(file);
      std::istream chunked(&buffer);
      std::istream& stream = chunk == std::string::npos ? static_cast<std::istream&>(whole) : chunked;
      Outcome const ours = readFrom(OxVecPhysicalExtentConverter(), stream);
      ASSERT_EQ(ours.result, theirs.result) << file;
      EXPECT_EQ(ours.messages, theirs.messages) << file;
      EXPECT_EQ(bitsOf(ours.extent.points()), bitsOf(theirs.extent.points())) << file;
      EXPECT_EQ(bitsOf(ours.extent.normals()), bitsOf(theirs.extent.normals())) << file;
      EXPECT_EQ(indicesOf(ours.extent), indicesOf(theirs.extent)) << file;
    }
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(accepted, 40u);
  EXPECT_LT(accepted, 360u);
}

}  // namespace
