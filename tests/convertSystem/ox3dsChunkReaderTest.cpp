/*
 * Builds small 3DS files chunk by chunk, writes them to disk and loads them, then checks the
 * objects and materials handed back or the text printed. One sound fixture serves several tests:
 * the corruption tests patch copies of its bytes through setLength() and findChunk(), or cut it
 * short, so a change to the fixture shifts what they damage. A file must be on disk before its
 * load, and a PrintCapture must be alive during a load whose messages are checked. A refused load
 * is expected to leave both of the loader's lists empty.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "foundCore/oxPrint.h"
#include "tests/support/ox3dsChunkWriter.h"
#include "tests/support/oxSelfTestScratch.h"

// The chunk reader: what it keeps of sound files, and how it refuses corrupt ones.
namespace {

using Writer = Ox3dsChunkWriter;

// The arrays are flat: three floats per vertex, three indices per face, two floats per texture
// point, so 9, 3 and 6 values make 3 vertices, 1 face and 3 texture points. Tests that spoil one
// coordinate index straight into them.
Writer::Object triangle(std::string const& name, std::string const& material) {
  Writer::Object o;
  o.name = name;
  o.vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  o.faces = {0, 1, 2};
  o.textureCoordinates = {0, 0, 1, 0, 0, 1};
  o.material = material;
  return o;
}

/// Material "red": 24-bit colours with their gamma copies, transparency 50,
/// shininess 30, a 4-byte real percentage that is not taken, a texture map;
/// then the object "tri" of material "red".
std::string redFixture() {
  Writer w;
  w.beginFile();
  w.begin(0xAFFF);
  w.nameChunk(0xA000, "red");
  w.byteColor(0xA010, 51, 0, 0, true);
  w.byteColor(0xA020, 255, 0, 0, true);
  w.floatColor(0xA030, 0.25f, 0.5f, 0.75f);
  w.percentage(0xA040, 30);
  w.floatPercentage(0xA041, 12.0f);  // shininess strength: stepped over
  w.percentage(0xA050, 50);
  // The file name sits one level down, in a chunk of its own inside the map chunk, so two end()
  // calls follow: one closes the map, the other the material.
  w.begin(0xA200);
  w.percentage(0x0030, 100);
  w.nameChunk(0xA300, "red.png");
  w.end();
  w.end();
  w.object(triangle("tri", "red"));
  w.endFile();
  return w.bytes();
}

using ChunkReader = OxSelfTestScratch;

TEST_F(ChunkReader, ReadsTheRedFixture) {
  ASSERT_TRUE(Writer::writeFile("red.3ds", redFixture()));
  OxSystem3dsLoader loader;
  ASSERT_TRUE(loader.loadFrom3DS("red.3ds"));
  ASSERT_EQ(loader.materials().size(), 1u);
  OxMaterialData const& m = loader.materials()[0];
  EXPECT_STREQ(m.name, "red");
  // Byte colours are scaled by 255: 51 / 255 = 0.2 and 255 / 255 = 1. The float colour comes back
  // as written.
  EXPECT_FLOAT_EQ(m.ambient[0], 0.2f);
  EXPECT_FLOAT_EQ(m.diffuse[0], 1.0f);
  EXPECT_FLOAT_EQ(m.diffuse[1], 0.0f);
  EXPECT_FLOAT_EQ(m.specular[0], 0.25f);
  EXPECT_FLOAT_EQ(m.specular[2], 0.75f);
  // The two percentages end on different scales: shininess keeps the written 30, while
  // transparency is divided by 100, so 50 gives 0.5. A 12 here would mean that chunk 0xA041 had
  // been taken for the shininess.
  EXPECT_FLOAT_EQ(m.shininess, 30.0f);
  EXPECT_FLOAT_EQ(m.transparency, 0.5f);
  EXPECT_STREQ(m.textureFileName, "red.png");
  ASSERT_EQ(loader.objects().size(), 1u);
  OxGeomObj const& o = loader.objects()[0];
  EXPECT_STREQ(o.name, "tri");
  EXPECT_EQ(o.vertexCount, 3u);
  EXPECT_EQ(o.faceCount, 1u);
  EXPECT_EQ(o.textureCoordinateCount, 3u);
  EXPECT_EQ(o.materialIndex, 0);
  // Index 3 is the x of the second vertex.
  EXPECT_EQ(o.vertices[3], 1.0f);
  EXPECT_EQ(o.faces, (std::vector<std::uint32_t>{0, 1, 2}));
}

// An unsupported payload is not corruption: the load succeeds, the material is kept and the fields
// concerned stay at 0.
TEST_F(ChunkReader, PercentagesOtherThanSixteenBitsAreNotTaken) {
  Writer w;
  w.beginFile();
  w.begin(0xAFFF);
  w.floatPercentage(0xA040, 30.0f);
  w.floatPercentage(0xA050, 50.0f);
  w.begin(0xA010);  // a colour of an unknown payload size, then a good one
  // Two bytes cannot hold three colour components, yet the chunk's length is true, so the reader
  // can step over it.
  w.begin(0x0011);
  w.u8(1), w.u8(2);
  w.end();
  w.end();
  w.end();
  w.endFile();
  ASSERT_TRUE(Writer::writeFile("float.3ds", w.bytes()));
  OxSystem3dsLoader loader;
  ASSERT_TRUE(loader.loadFrom3DS("float.3ds"));
  ASSERT_EQ(loader.materials().size(), 1u);
  EXPECT_EQ(loader.materials()[0].shininess, 0.0f);
  EXPECT_EQ(loader.materials()[0].transparency, 0.0f);
  EXPECT_EQ(loader.materials()[0].ambient[0], 0.0f);
}

TEST_F(ChunkReader, AnEditorWithoutItsVersionChunkLosesItsFirstObject) {
  Writer w;
  // With the version chunk left out, "lost" is the first chunk in the editor and goes missing
  // without the load failing.
  w.beginFile(false);
  w.object(triangle("lost", ""));
  w.object(triangle("kept", ""));
  w.endFile();
  ASSERT_TRUE(Writer::writeFile("lost.3ds", w.bytes()));
  OxSystem3dsLoader loader;
  ASSERT_TRUE(loader.loadFrom3DS("lost.3ds"));
  ASSERT_EQ(loader.objects().size(), 1u);
  EXPECT_STREQ(loader.objects()[0].name, "kept");
}

TEST_F(ChunkReader, MaterialGroupsPickTheLastNamedMaterial) {
  struct Case {
    char const* name;
    bool materialFirst;
    bool otherMaterial;
    int expected;
  };
  // A material defined after the object: -1 when others came first, else 0.
  for (Case const& c : {Case{"second of two groups", true, false, 1}, Case{"defined later", false, true, -1},
                        Case{"defined later, none before", false, false, 0}}) {
    SCOPED_TRACE(c.name);
    Writer w;
    w.beginFile();
    if (c.otherMaterial) {
      w.begin(0xAFFF);
      w.nameChunk(0xA000, "blue");
      w.end();
    }
    // Green is written before red, so in the first case they get indices 0 and 1, and the expected
    // 1 is that of the last group. A lookup that stopped at the first group would give 0.
    auto materials = [&] {
      for (char const* name : {"green", "red"}) {
        w.begin(0xAFFF);
        w.nameChunk(0xA000, name);
        w.end();
      }
    };
    if (c.materialFirst) materials();
    Writer::Object o = triangle("obj", "green");
    // Written chunk by chunk because Writer::Object carries a single material name, while this
    // face list needs two groups. It declares 0 faces and the mesh has no vertex list, as the
    // material index alone is checked.
    w.begin(0x4000);
    w.string(o.name);
    w.begin(0x4100);
    w.begin(0x4120);
    w.u16(0);
    w.nameChunk(0x4130, "green");
    w.nameChunk(0x4130, "red");
    w.end();
    w.end();
    w.end();
    if (!c.materialFirst) materials();
    w.endFile();
    ASSERT_TRUE(Writer::writeFile("groups.3ds", w.bytes()));
    OxSystem3dsLoader loader;
    ASSERT_TRUE(loader.loadFrom3DS("groups.3ds"));
    ASSERT_EQ(loader.objects().size(), 1u);
    // A material that follows the object is not matched, although it does end up in the file's
    // list: red would be 2 after blue and 1 without it, yet -1 and 0 are expected.
    EXPECT_EQ(loader.objects()[0].materialIndex, c.expected);
  }
}

TEST_F(ChunkReader, LightsObjectsInTheMainChunkAndTwoLoadsInARow) {
  Writer w;
  w.begin(0x4D4D);
  w.begin(0x4000);  // an object directly in the main chunk, holding a light
  w.string("lamp");
  w.begin(0x4600);
  w.f32(1), w.f32(2), w.f32(3);
  w.end();
  w.end();
  w.object(triangle("direct", ""));
  w.end();
  ASSERT_TRUE(Writer::writeFile("first.3ds", w.bytes()));
  ASSERT_TRUE(Writer::writeFile("second.3ds", redFixture()));
  OxSystem3dsLoader loader;
  ASSERT_TRUE(loader.loadFrom3DS("first.3ds"));
  ASSERT_EQ(loader.objects().size(), 2u);
  EXPECT_STREQ(loader.objects()[0].name, "lamp");
  // The lamp has no mesh but still takes a place in the list, so the indices of later objects
  // count it.
  EXPECT_EQ(loader.objects()[0].vertexCount, 0u);
  EXPECT_EQ(loader.objects()[0].faceCount, 0u);
  EXPECT_EQ(loader.materials().size(), 0u);
  // The counts after the second load show that nothing of first.3ds survives clear(): one object,
  // not three.
  loader.clear();
  ASSERT_TRUE(loader.loadFrom3DS("second.3ds"));
  ASSERT_EQ(loader.objects().size(), 1u);
  EXPECT_STREQ(loader.objects()[0].name, "tri");
  EXPECT_EQ(loader.materials().size(), 1u);
}

TEST_F(ChunkReader, LongNamesAreCutAndLongSkipsAreExact) {
  std::string const longName(300, 'n');
  Writer w;
  w.beginFile();
  w.begin(0x7777);  // an unknown chunk longer than the scratch area
  w.raw(std::string(OxSystem3dsLoader::m_theScratchSize + 12345, 'x'));
  w.end();
  w.begin(0xAFFF);
  w.nameChunk(0xA000, longName);
  w.begin(0xA200);
  w.nameChunk(0xA300, longName);
  w.end();
  w.end();
  w.object(triangle(longName, longName));
  w.endFile();
  ASSERT_TRUE(Writer::writeFile("long.3ds", w.bytes()));
  OxSystem3dsLoader loader;
  ASSERT_TRUE(loader.loadFrom3DS("long.3ds"));
  ASSERT_EQ(loader.materials().size(), 1u);
  // The limits differ: 300 characters become 254 for a material and its texture file, but 255 for
  // an object.
  EXPECT_EQ(std::string(loader.materials()[0].name), std::string(254, 'n'));
  EXPECT_EQ(std::string(loader.materials()[0].textureFileName), std::string(254, 'n'));
  ASSERT_EQ(loader.objects().size(), 1u);
  EXPECT_EQ(std::string(loader.objects()[0].name), std::string(255, 'n'));
  EXPECT_EQ(loader.objects()[0].vertexCount, 3u);
  // The cut names still match each other.
  EXPECT_EQ(loader.objects()[0].materialIndex, 0);
}

TEST_F(ChunkReader, RefusesFilesItCannotOpenOrWithoutAHeader) {
  ASSERT_TRUE(Writer::writeFile("empty.3ds", ""));
  // The size is passed because the bytes contain zeros, at which a plain C string would end. They
  // form a well-formed, empty chunk 0x3D3D, refused because the file does not start with the main
  // chunk 0x4D4D.
  ASSERT_TRUE(Writer::writeFile("other.3ds", std::string("\x3D\x3D\x06\x00\x00\x00", 6)));
  OxSystem3dsLoader loader;
  Ox::PrintCapture capture;
  EXPECT_FALSE(loader.loadFrom3DS("missing.3ds"));
  EXPECT_EQ(capture.text(), "Trouble opening file: missing.3ds.\n");
  // Captured text accumulates over loads. It is emptied here so that the next two refusals can be
  // compared exactly, as one text in load order.
  capture.clear();
  EXPECT_FALSE(loader.loadFrom3DS("empty.3ds"));
  EXPECT_FALSE(loader.loadFrom3DS("other.3ds"));
  EXPECT_EQ(
      capture.text(),
      "Trouble finding 3DS header from file empty.3ds.\nTrouble finding 3DS header from file other.3ds.\n");
}

/// Sets the 32-bit length of the chunk whose header starts at `at`.
void setLength(std::string& bytes, std::size_t at, std::uint32_t length) {
  // Skips the two bytes of the id and writes the lowest byte first: 4000 is 0x0FA0 and becomes A0
  // 0F 00 00. The string must already reach to at + 6.
  for (int i = 0; i < 4; ++i) bytes[at + 2 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
}

std::size_t findChunk(std::string const& bytes, std::uint16_t id, std::size_t from = 0) {
  // Ids are stored low byte first, 0x4110 as 10 41. This is a plain search for two bytes, not a
  // walk through the chunks; a hit is the offset of the header, which is what setLength() takes.
  std::string const tag{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
  return bytes.find(tag, from);
}

TEST_F(ChunkReader, CorruptFilesAreRefusedWithTheChunkAndNothingKept) {
  std::string const good = redFixture();
  std::size_t const vertices = findChunk(good, 0x4110);
  std::size_t const material = findChunk(good, 0xAFFF);
  std::size_t const name = findChunk(good, 0xA000);
  struct Case {
    char const* name;
    std::string bytes;
    char const* expected;
  };
  std::vector<Case> cases;
  std::string b = good;
  setLength(b, name, 3);
  cases.push_back({"shorter than its header", b, "chunk 0xA000 is shorter than its 6-byte header"});
  b = good;
  setLength(b, name, 4000);
  cases.push_back({"longer than its container", b, "chunk 0xA000 is longer than its container"});
  b = good;
  // The main chunk has no container, so its length is held against the file size and the message
  // differs from the one for inner chunks.
  setLength(b, 0, static_cast<std::uint32_t>(good.size() + 10));
  cases.push_back({"main chunk past the end", b, "chunk 0x4D4D runs past the end of the file"});
  b = good;
  // The count is a 16-bit number right after the 6-byte header, and this sets its low byte. 100
  // vertices would need 100 * 12 = 1200 bytes where 36 are present.
  b[vertices + 6] = 100;  // 100 vertices in a chunk that holds three
  cases.push_back({"vertex count beyond its chunk", b, "chunk 0x4110 holds less data than it declares"});
  b = good;
  std::size_t const end = name + 6 + 3;  // the zero after "red"
  b[end] = 'x';
  cases.push_back(
      {"name without its terminator", b, "chunk 0xA000 holds a string without its terminating zero"});
  b = good;
  // The material does not start at offset 0, so a length equal to the whole file reaches past the
  // end of both the file and the enclosing chunk. The container check is the one expected to
  // report it.
  setLength(b, material, static_cast<std::uint32_t>(good.size()));
  cases.push_back({"material past the end of the file", b, "is longer than its container"});
  // A chain of triangle-mesh chunks nested deeper than any file needs.
  Writer deep;
  deep.beginFile();
  deep.begin(0x4000);
  deep.string("deep");
  for (int i = 0; i < 100; ++i) deep.begin(0x4100);
  // Closing every chunk gives each a correct length, so depth is the sole reason for the refusal.
  for (int i = 0; i < 100; ++i) deep.end();
  deep.end();
  deep.endFile();
  cases.push_back({"nested too deeply", deep.bytes(), "chunk 0x4100 is nested too deeply"});
  // Coordinates that are not finite: no mesh holds them.
  auto fileOf = [](Writer::Object const& o) {
    Writer w;
    w.beginFile();
    w.object(o);
    w.endFile();
    return w.bytes();
  };
  Writer::Object o = triangle("tri", "");
  // This is the y of the second vertex, and index 8 below is the last coordinate of the last one,
  // so a check of x alone or one that stops early would fail. The triangle is rebuilt each time to
  // keep one bad value per file.
  o.vertices[4] = std::numeric_limits<float>::quiet_NaN();
  cases.push_back(
      {"vertex not a number", fileOf(o), "chunk 0x4110 holds a vertex coordinate that is not finite"});
  o = triangle("tri", "");
  o.vertices[8] = -std::numeric_limits<float>::infinity();
  cases.push_back(
      {"vertex infinite", fileOf(o), "chunk 0x4110 holds a vertex coordinate that is not finite"});
  o = triangle("tri", "");
  o.textureCoordinates[1] = std::numeric_limits<float>::infinity();
  cases.push_back({"texture coordinate infinite", fileOf(o),
                   "chunk 0x4140 holds a texture coordinate that is not finite"});

  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Writer::writeFile("bad.3ds", c.bytes));
    OxSystem3dsLoader loader;
    Ox::PrintCapture capture;
    EXPECT_FALSE(loader.loadFrom3DS("bad.3ds"));
    EXPECT_NE(capture.text().find("OxSystem3dsLoader::loadFrom3DS(): corrupt file bad.3ds: "),
              std::string::npos)
        << capture.text();
    EXPECT_NE(capture.text().find(c.expected), std::string::npos) << capture.text();
    EXPECT_TRUE(loader.objects().empty());
    EXPECT_TRUE(loader.materials().empty());
  }
}

TEST_F(ChunkReader, AFileCutAtEveryOffsetIsRefused) {
  std::string const good = redFixture();
  OxSystem3dsLoader loader;
  Ox::PrintCapture quiet;
  for (std::size_t size = 0; size < good.size(); ++size) {
    std::string cut = good.substr(0, size);
    ASSERT_TRUE(Writer::writeFile("cut.3ds", cut));
    // The loader is reused without clear(), and the patched load of the previous size may have
    // filled it, so this also shows that a refusal drops what an earlier load left.
    EXPECT_FALSE(loader.loadFrom3DS("cut.3ds")) << size;
    EXPECT_TRUE(loader.objects().empty() && loader.materials().empty()) << size;
    // With the main chunk's length made to fit, the inner chunks meet the cut.
    if (size < 6) continue;
    // setLength() writes bytes 2 to 5, hence the size check before it. A cut between chunks can
    // now form a shorter but valid file, so success is allowed and just a refusal is checked for
    // leftovers.
    setLength(cut, 0, static_cast<std::uint32_t>(size));
    ASSERT_TRUE(Writer::writeFile("cut.3ds", cut));
    if (!loader.loadFrom3DS("cut.3ds")) {
      EXPECT_TRUE(loader.objects().empty() && loader.materials().empty()) << size;
    }
  }
}

}  // namespace
