/*
 * Checks reading and writing of image files through OxImageReaderWriter: how a name selects the
 * format, how a target file is replaced, and the bytes of BMP, PGM and IMG files. Tests either
 * write an image and inspect the bytes with slurp, or assemble bytes, store them with spit and
 * read them as an image. Refusals are checked by the return value, often by the text PrintCapture
 * collects, and by the caller's image or file, which must keep its contents. File names are
 * relative and some tests count directory entries, so those rely on starting in an empty working
 * directory.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxBmpFormat.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreLimits.h"
#include "tests/sensCore/oxImageFileTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"

using namespace OxImageFileTest;

namespace {

// Goes from the highest byte down, shifting as it goes: the bytes 36 04 (hex) give 0x0436 = 1078.
// The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended where char is
// signed.
std::uint32_t little(std::string const& bytes, std::size_t at, unsigned int size) {
  std::uint32_t value = 0;
  for (unsigned int k = size; k-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

// Overwrites in place and never grows the string, so bytes must already reach at + size.
void putLittle(std::string& bytes, std::size_t at, std::uint32_t value, unsigned int size) {
  for (unsigned int k = 0; k < size; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xff);
}

// An 8-bit BMP header with the given palette entries and index rows.
std::string paletteBmp(std::vector<std::uint32_t> const& palette, unsigned int width, int height,
                       std::vector<unsigned char> const& indices) {
  // 14 bytes of file header and 40 of info header. Fields not set below stay 0, among them the
  // file size at offset 2 and the colour count at offset 46.
  std::string bytes(54, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  // Start of the rows, right after the palette: 62 for two entries. As the colour count is 0, this
  // offset alone tells how many entries there are.
  putLittle(bytes, 10, static_cast<std::uint32_t>(54 + 4 * palette.size()), 4);
  putLittle(bytes, 14, 40, 4);
  putLittle(bytes, 18, width, 4);
  // A negative height wraps to its two's complement, as the signed header field stores it: -2
  // becomes 0xfffffffe.
  putLittle(bytes, 22, static_cast<std::uint32_t>(height), 4);
  putLittle(bytes, 26, 1, 2);
  putLittle(bytes, 28, 8, 2);
  for (std::uint32_t entry : palette) {
    std::string e(4, '\0');
    putLittle(e, 0, entry, 4);
    bytes += e;
  }
  // Rows are padded to a multiple of four bytes: a width of 3 takes 4, and a width of 5 would take
  // 8.
  unsigned int const row = (width + 3) / 4 * 4;
  unsigned int const rows = static_cast<unsigned int>(height < 0 ? -height : height);
  for (unsigned int r = 0; r < rows; ++r) {
    std::string stored(row, '\0');
    // The indices are in stored order, so with a positive height the first ones given belong to
    // the bottom row of the picture.
    for (unsigned int x = 0; x < width; ++x) stored[x] = static_cast<char>(indices[r * width + x]);
    bytes += stored;
  }
  return bytes;
}

class OxImageFiles : public OxSelfTestScratch {};

}  // namespace

// The match is not tied to the end of the name: shots.bmp/frame.jpg gets 2, as a.BMP does, because
// of its folder. Letter case must be uniform: a.jpeg and a.JPEG give 4, but picture.Jpg gives 0,
// like a name without any ending.
TEST(OxImageReaderWriter, FileTypeComesFromTheFirstNamePartFoundAnywhere) {
  struct Case {
    char const* name;
    unsigned int type;
  } const cases[] = {{"shots.bmp/frame.jpg", 2},
                     {"picture.tiff", 7},
                     {"picture.Jpg", 0},
                     {"a.JPEG", 4},
                     {"a.jpeg", 4},
                     {"grid.MAP", 5},
                     {"x.pgm", 6},
                     {"raw.img", 3},
                     {"y.TIF.bmp", 7},
                     {"noextension", 0},
                     {"a.BMP", 2}};
  for (Case const& c : cases) EXPECT_EQ(OxImageReaderWriter::getFileType(c.name), c.type) << c.name;
}

TEST_F(OxImageFiles, RefusedWritesLeaveAnExistingFileAsItWas) {
  struct Case {
    char const* name;
    char const* message;
  } const cases[] = {{"x.img", "OxImageReaderWriter::write - Img format not implemented\n"},
                     {"x.map", "OxImageReaderWriter::write - Map format not implemented\n"},
                     {"x.txt", "OxImageReaderWriter::write - Unknown file format (x.txt)\n"},
                     // A 3-byte image has no PGM form: the failed write keeps the old file.
                     {"x.pgm", ""}};
  OxImage const image(3, 0, 4, 4);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The old file must exist before the write, as the point is that a refusal neither empties nor
    // removes it.
    spit(c.name, "old contents");
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxImageReaderWriter::write(image, c.name));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(slurp(c.name), "old contents");
  }
  // One entry for each of the four cases; a leftover temporary file would make a fifth.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 4)
      << "no temporary file is left behind";
}

TEST_F(OxImageFiles, WriteReplacesTheTargetAndKeepsItsPermissions) {
  spit("kept.bmp", "old");
  // A mode that a new file would not get under the common umask of 022, so permissions lost in the
  // replacement would show.
  chmod("kept.bmp", 0640);
  OxImage const image = rampImage(3, 5, 3);
  ASSERT_TRUE(OxImageReaderWriter::write(image, "kept.bmp"));
  struct stat info;
  ASSERT_EQ(stat("kept.bmp", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  OxImage back;
  ASSERT_TRUE(OxImageReaderWriter::read(back, "kept.bmp"));
  EXPECT_EQ(back, image);
  EXPECT_FALSE(OxImageReaderWriter::write(image, "no/such/folder/x.bmp"));
  // A new file gets the permissions the umask leaves, as any new file does.
  mode_t const mask = umask(027);
  EXPECT_TRUE(OxImageReaderWriter::write(image, "new.bmp"));
  // The umask belongs to the whole process. The write above is checked with EXPECT, not ASSERT, so
  // that this line runs even when it fails and later tests see the old mask.
  umask(mask);
  ASSERT_EQ(stat("new.bmp", &info), 0);
  // The usual creation mode 0666 without the bits of 027 leaves 0640.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(OxImageFiles, WritesThroughALinkAndIntoADeviceInPlace) {
  OxImage const image = rampImage(3, 5, 3);
  spit("kept.bmp", "old");
  ASSERT_EQ(symlink("kept.bmp", "link.bmp"), 0);
  ASSERT_TRUE(OxImageReaderWriter::write(image, "link.bmp"));
  struct stat info;
  // lstat looks at the link itself, where stat would follow it and report the target.
  ASSERT_EQ(lstat("link.bmp", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is kept";
  OxImage back;
  ASSERT_TRUE(OxImageReaderWriter::read(back, "kept.bmp"));
  EXPECT_EQ(back, image);
  // A link whose file is missing makes that file.
  ASSERT_EQ(symlink("made.bmp", "dangling.bmp"), 0);
  ASSERT_TRUE(OxImageReaderWriter::write(image, "dangling.bmp"));
  ASSERT_EQ(lstat("dangling.bmp", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_TRUE(OxImageReaderWriter::read(back, "made.bmp"));
  EXPECT_EQ(back, image);
  // A full disk fails every format, and neither the link nor the device is replaced.
  OxImage const grey = rampImage(1, 5, 3);
  for (char const* name : {"full.bmp", "full.jpg", "full.pgm", "full.tif"}) {
    SCOPED_TRACE(name);
    // On Linux every write to /dev/full fails with "no space left". Output this small can sit in a
    // buffer, in which case the error comes only at the flush or close.
    ASSERT_EQ(symlink("/dev/full", name), 0);
    EXPECT_FALSE(OxImageReaderWriter::write(grey, name));
    ASSERT_EQ(lstat(name, &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
  }
  ASSERT_EQ(stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // Eight names: kept.bmp, link.bmp, made.bmp, dangling.bmp and the four links to the device.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 8)
      << "no temporary file is left behind";
}

TEST_F(OxImageFiles, ReadReportsMissingAndUnknownFiles) {
  Ox::PrintCapture capture;
  OxImage image;
  EXPECT_FALSE(OxImageReaderWriter::read(image, "absent.bmp"));
  EXPECT_EQ(capture.text(), "OxImageReaderWriter::read - Unable to locate file (absent.bmp)\n");
  spit("notes.txt", "text");
  // Without this the exact comparison below would also see the message about absent.bmp.
  capture.clear();
  // This form returns a pointer and signals failure with null, where the one above returns false.
  EXPECT_EQ(OxImageReaderWriter::read("notes.txt"), nullptr);
  EXPECT_EQ(capture.text(), "OxImageReaderWriter::read - Unknown file format (notes.txt)\n");
}

TEST_F(OxImageFiles, BmpRowsArePaddedAndChannelsStoredBlueGreenRed) {
  OxImage const grey = blockImage(1, 121, 120);
  ASSERT_TRUE(OxImageReaderWriter::write(grey, "grey.bmp"));
  std::string const bytes = slurp("grey.bmp");
  // 54 header bytes and 256 palette entries of 4 bytes make 1078. Each row of 121 pixels is padded
  // to 124 bytes.
  EXPECT_EQ(little(bytes, 10, 4), 1078u);
  EXPECT_EQ(little(bytes, 2, 4), 1078u + 124u * 120u);
  EXPECT_EQ(bytes.size(), 1078u + 124u * 120u);
  EXPECT_EQ(little(bytes, 54 + 4 * 77, 4), 0x004d4d4du) << "grey palette entry 77";

  OxImage const colour = rampImage(3, 5, 2);
  ASSERT_TRUE(OxImageReaderWriter::write(colour, "colour.bmp"));
  std::string const rgb = slurp("colour.bmp");
  // Five pixels of three bytes are 15, padded to 16.
  EXPECT_EQ(rgb.size(), 54u + 16u * 2u);
  // The first stored row is image row 1; its first pixel's bytes reversed.
  for (unsigned int k = 0; k < 3; ++k)
    EXPECT_EQ(static_cast<unsigned char>(rgb[54 + k]), colour.multibyteValue(0, 1, 2 - k));

  // At width 121 the rows have 121, 242, 363 and 484 bytes and need 3, 2, 1 and 0 bytes of
  // padding, so every possible amount occurs.
  for (unsigned int n : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(n);
    OxImage const image = rampImage(n, 121, 7);
    ASSERT_TRUE(OxImageReaderWriter::write(image, "round.bmp"));
    OxImage back;
    ASSERT_TRUE(OxImageReaderWriter::read(back, "round.bmp"));
    EXPECT_EQ(back, image);
  }
}

TEST_F(OxImageFiles, LargeBmpFilesReadAsTheirBytesDo) {
  // Rows of many blocks of the file reader, padded ones among them, stored
  // either way up: the file gives the image the in-memory reader gives.
  for (unsigned int n : {2u, 3u, 4u}) {
    SCOPED_TRACE(std::to_string(n) + " bytes a pixel");
    OxImage const image = rampImage(n, 701, 301);
    ASSERT_TRUE(OxImageReaderWriter::write(image, "large.bmp"));
    std::string bytes = slurp("large.bmp");
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(topDown ? "top row first" : "bottom row first");
      // Only the sign of the height changes, the rows stay where they are. The file now shows the
      // picture upside down, which is why the comparison with the written image below is skipped
      // for it. The change stays in bytes, so the bottom-up pass has to come first.
      if (topDown) putLittle(bytes, 22, static_cast<std::uint32_t>(-301), 4);
      spit("large.bmp", bytes);
      OxImage fromFile, fromBytes;
      ASSERT_TRUE(OxImageReaderWriter::readBmp(fromFile, "large.bmp"));
      ASSERT_TRUE(OxBmpFormat::read(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(),
                                    fromBytes, 0, OxBmpFormat::ImageFile));
      EXPECT_EQ(fromFile, fromBytes);
      if (!topDown) {
        EXPECT_EQ(fromFile, image);
      }
    }
  }
}

TEST_F(OxImageFiles, BmpPaletteGivesGreyOrRedGreenBlueAndFourthByte) {
  // The entry 0x11223344 is stored as 44 33 22 11, which is blue, green, red and a fourth byte.
  // The image holds it as red, green, blue, fourth. One entry that is not plain grey is enough to
  // give every pixel four bytes.
  spit("colour.bmp", paletteBmp({0x11223344u, 0x00808080u}, 2, 1, {0, 1}));
  OxImage image;
  ASSERT_TRUE(OxImageReaderWriter::readBmp(image, "colour.bmp"));
  ASSERT_EQ(image.multibytesPerValue(), 4u);
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 0x22);
  EXPECT_EQ(image.multibyteValue(0, 0, 1), 0x33);
  EXPECT_EQ(image.multibyteValue(0, 0, 2), 0x44);
  EXPECT_EQ(image.multibyteValue(0, 0, 3), 0x11);
  EXPECT_EQ(image.multibyteValue(1, 0, 0), 0x80);

  // Every entry has equal colours and a zero fourth byte, so one byte a pixel suffices. The pixels
  // take the palette's values, not the indices: index 2 becomes 9.
  spit("grey.bmp", paletteBmp({0x00000000u, 0x00050505u, 0x00090909u}, 3, 2, {0, 1, 2, 2, 1, 0}));
  ASSERT_TRUE(OxImageReaderWriter::readBmp(image, "grey.bmp"));
  ASSERT_EQ(image.multibytesPerValue(), 1u);
  EXPECT_EQ(image.multibyteValue(0, 1, 0), 0) << "stored row 0 is the bottom row";
  EXPECT_EQ(image.multibyteValue(2, 1, 0), 9);
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 9);

  // A negative height stores the top row first.
  spit("topdown.bmp", paletteBmp({0x00000000u, 0x00050505u, 0x00090909u}, 3, -2, {0, 1, 2, 2, 1, 0}));
  ASSERT_TRUE(OxImageReaderWriter::readBmp(image, "topdown.bmp"));
  EXPECT_EQ(image.imageHeight(), 2u);
  // Read the other way up, this pixel and the next one checked would both be 0, so the pair tells
  // the two orders apart.
  EXPECT_EQ(image.multibyteValue(2, 0, 0), 9);
  EXPECT_EQ(image.multibyteValue(0, 1, 0), 9);
}

TEST_F(OxImageFiles, BmpRefusesBadHeadersShortFilesAndHostileSizes) {
  OxImageReaderWriter::write(rampImage(3, 6, 4), "good.bmp");
  std::string const good = slurp("good.bmp");
  // Copies the good file and patches one header field, so each case differs from a readable file
  // in a single number. Offsets: 6 reserved, 10 start of rows, 14 info header size, 18 width, 22
  // height, 26 planes, 30 compression.
  auto with = [&](std::size_t at, std::uint32_t value, unsigned int size) {
    std::string bytes = good;
    putLittle(bytes, at, value, size);
    return bytes;
  };
  // The good file has 54 + 4 * 20 = 134 bytes. Cutting the last one loses only padding, since a
  // row has 18 bytes of pixels and 2 of filling, and still counts as short. The table size case
  // puts the rows at offset 20, inside the headers.
  struct Case {
    char const* name;
    std::string bytes;
    char const* message;
  } const cases[] = {
      {"empty", "", "OxImageReaderWriter::read() - file does not not have a BMP signature.\n"},
      {"signature", "BA" + good.substr(2),
       "OxImageReaderWriter::read() - file does not not have a BMP signature.\n"},
      {"header cut", good.substr(0, 40), "shorter than the BMP header"},
      {"rows cut", good.substr(0, good.size() - 1), "shorter than the header and rows announce"},
      {"info size", with(14, 12, 4), "OxImage::readBmp(): incorrect info header size.\n"},
      {"compressed", with(30, 1, 4), "OxImage::readBmp(): cannot load compressed BMP file.\n"},
      {"table size", with(10, 20, 4), "OxImage::readBmp(): bad table size in BMP file.\n"},
      {"huge", with(18, 0x7fffffffu, 4), "beyond the image caps"},
      {"claims 400 MB", with(22, 20000, 4), "shorter than the header and rows announce"},
      {"palette index", paletteBmp({0}, 2, 1, {0, 1}), "palette index 1 beyond the 1 palette entries"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    spit("bad.bmp", c.bytes);
    OxImage image = rampImage(1, 2, 2);
    OxImage const before = image;
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxImageReaderWriter::readBmp(image, "bad.bmp"));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // The palette index case fails on a pixel and not on the header, so the caller's image must
    // not show rows decoded up to that point.
    EXPECT_EQ(image, before);
  }
  // Warnings only: the picture is still read.
  spit("odd.bmp", with(26, 2, 2));
  Ox::PrintCapture capture;
  OxImage image;
  EXPECT_TRUE(OxImageReaderWriter::readBmp(image, "odd.bmp"));
  // Equality, not a search: exactly one warning is expected, and its wording differs from that of
  // the reserved field below.
  EXPECT_EQ(capture.text(), "OxImage::readBmp(): file is not consistent with BMP.\n");
  capture.clear();
  spit("odd.bmp", with(6, 1, 4));
  EXPECT_TRUE(OxImageReaderWriter::readBmp(image, "odd.bmp"));
  EXPECT_EQ(capture.text(), "OxImageReaderWriter::read - file is not consistent with BMP.\n");
}

TEST_F(OxImageFiles, PgmWriterBytesAndBigEndianSamples) {
  OxImage grey(1, 0, 3, 2);
  for (unsigned int k = 0; k < 6; ++k) grey.setMultibyteValue(k, 0, static_cast<unsigned char>(10 + k));
  ASSERT_TRUE(OxImageReaderWriter::write(grey, "grey.pgm"));
  // A form feed is the single whitespace byte that separates the header from the samples.
  EXPECT_EQ(slurp("grey.pgm"), std::string("P5\n3\n2\n255\f") + "\x0a\x0b\x0c\x0d\x0e\x0f");

  OxImage wide(2, 0, 2, 1);
  wide.setMultibyteValue(0, 0, 0, 0x34);
  wide.setMultibyteValue(0, 0, 1, 0x12);
  ASSERT_TRUE(OxImageReaderWriter::write(wide, "wide.pgm"));
  // The samples contain zero bytes, so the length is given: 13 header bytes and 4 of samples. Byte
  // 0 of a value is the least significant, yet 0x12 comes first in the file.
  EXPECT_EQ(slurp("wide.pgm"), std::string("P5\n2\n1\n65535\f\x12\x34\0\0", 17));
  OxImage back;
  ASSERT_TRUE(OxImageReaderWriter::read(back, "wide.pgm"));
  OxXmlVectorType<OxXmlBasicType<unsigned int> > groups;
  groups.pushBack(OxXmlBasicType<unsigned int>(2));
  // The reader marks two-byte samples with a value group of 2, which the image written lacks; it
  // is added here so that the two can be compared as a whole.
  wide.setValueGroups(groups);
  ASSERT_EQ(back.valueGroups().size(), 1u);
  EXPECT_EQ(back.valueGroups()[0].value(), 2u);
  EXPECT_EQ(back, wide) << "value groups (2) and samples";

  // Text after P5 on its line is skipped. A maximum of 300 does not fit one byte, so the four
  // bytes are two samples, 0x0102 and 0x0304.
  spit("commented.pgm", "P5 from a scanner\n# made by hand\n2\n# second\n1\n300\n\x01\x02\x03\x04");
  ASSERT_TRUE(OxImageReaderWriter::read(back, "commented.pgm"));
  EXPECT_EQ(back.comments(), "# made by hand\n# second\n");
  EXPECT_EQ(back.multibyteValue(0, 0, 1), 1);
  EXPECT_EQ(back.multibyteValue(0, 0, 0), 2);
  EXPECT_EQ(back.multibyteValue(1, 0, 0), 4);

  spit("small.pgm", "P5\n2\n1\n255\n\x07\x08");
  ASSERT_TRUE(OxImageReaderWriter::read(back, "small.pgm"));
  EXPECT_EQ(back.multibytesPerValue(), 1u);
  // The image was last used for two-byte samples; reading one-byte ones must not leave a group
  // behind.
  EXPECT_EQ(back.valueGroups().size(), 0u);
  EXPECT_EQ(back.multibyteValue(1, 0, 0), 8);
}

TEST_F(OxImageFiles, PgmHeaderNumbersSharingALineAreEachRead) {
  // Other tools put width and height on one line, some the maximum too,
  // and may end a line with a comment: every number counts.
  struct Case {
    char const* name;
    std::string bytes;
    unsigned int bytesPerValue;
    char const* comments;
  } const cases[] = {
      {"width and height", "P5\n3 2\n255\n\x01\x02\x03\x04\x05\x06", 1, ""},
      {"after a comment", "P5\n# Created by hand\n3 2\n255\n\x01\x02\x03\x04\x05\x06", 1, "# Created by hand\n"},
      {"all three", "P5\n3\t 2 255\n\x01\x02\x03\x04\x05\x06", 1, ""},
      {"comment ending a line", "P5\n3 # wide\n2\n255\n\x01\x02\x03\x04\x05\x06", 1, "# wide\n"},
      {"big-endian samples", std::string("P5\n3 2\n65535\n") + std::string("\0\x01\0\x02\0\x03\0\x04\0\x05\x01\x06", 12),
       2, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    spit("shared.pgm", c.bytes);
    OxImage image;
    Ox::PrintCapture capture;
    ASSERT_TRUE(OxImageReaderWriter::readPgm(image, "shared.pgm")) << capture.text();
    EXPECT_EQ(image.imageWidth(), 3u);
    EXPECT_EQ(image.imageHeight(), 2u);
    ASSERT_EQ(image.multibytesPerValue(), c.bytesPerValue);
    // The last sample is the sensitive one: if the header were taken to end one byte early or
    // late, the samples would shift and this would not be 6.
    EXPECT_EQ(image.multibyteValue(2, 1, 0), 6);
    EXPECT_EQ(image.multibyteValue(0, 0, 0), 1);
    // The last sample is 0x0106, so its high byte is 1.
    if (c.bytesPerValue == 2) {
      EXPECT_EQ(image.multibyteValue(2, 1, 1), 1);
    }
    EXPECT_EQ(image.comments(), c.comments);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST_F(OxImageFiles, PgmRefusesBadHeadersAndShortFiles) {
  // An empty message means that only the refusal and the unchanged pixels are checked. The huge
  // case asks for 10,000,000,000 samples, a product that does not fit 32 bits.
  struct Case {
    char const* name;
    std::string bytes;
    char const* message;
  } const cases[] = {{"empty", "", ""},
                     {"P2", "P2\n1\n1\n255\n\x01", ""},
                     {"incomplete", "P5\n4\n4\n", ""},
                     {"no number", "P5\nwide\n4\n255\n", "header item without a number (wide)"},
                     {"negative", "P5\n-3\n4\n255\n", "header item without a number"},
                     {"short", "P5\n4\n4\n255\n\x01\x02", "fewer than 16 samples"},
                     {"huge", "P5\n100000\n100000\n255\n", "beyond the image caps"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    spit("bad.pgm", c.bytes);
    OxImage image = rampImage(1, 2, 2);
    OxImage const pixels = image;
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxImageReaderWriter::readPgm(image, "bad.pgm"));
    if (*c.message) {
      EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    }
    // The qualified call compares just the OxSensorData part of the image; what OxImage adds to it
    // is left open here, unlike in the BMP refusals, which compare whole images.
    EXPECT_TRUE(image.OxSensorData::operator==(pixels));
  }
}

namespace {

// An IMG file is bare samples without a header, so the caller must know its size. The bits of each
// float are copied out with memcpy, since reading them through a cast pointer would be undefined,
// and stored low byte first on any host.
std::string imgFile(std::vector<float> const& samples) {
  std::string bytes(4 * samples.size(), '\0');
  for (std::size_t k = 0; k < samples.size(); ++k) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &samples[k], 4);
    putLittle(bytes, 4 * k, bits, 4);
  }
  return bytes;
}

}  // namespace

TEST_F(OxImageFiles, ImgSamplesAreLimitedAndStretchedOverThirtyTwoBits) {
  // Stored row 0 is the bottom row; through read the limits are 0 ... 20.
  std::vector<float> samples(256 * 256, 10.0f);
  samples[0] = -5.0f;             // counts as 0: the smallest
  samples[1] = 40.0f;             // counts as 20: the largest
  samples[256 * 255 + 3] = 5.0f;  // top row
  spit("raw.img", imgFile(samples));
  OxImage image;
  ASSERT_TRUE(OxImageReaderWriter::read(image, "raw.img"));
  ASSERT_EQ(image.imageWidth(), 256u);
  ASSERT_EQ(image.multibytesPerValue(), 1u);
  EXPECT_EQ(image.multibyteValue(0, 255, 0), 0);
  EXPECT_EQ(image.multibyteValue(1, 255, 0), 255);
  // 10 / 20 of 0xffffffff is 0x7fffffff, and a one-byte image keeps the top byte, 0x7f = 127.
  EXPECT_EQ(image.multibyteValue(5, 100, 0), 127) << "10 of 20: 0x7fffffff";
  // Sample 256 * 255 + 3 lies in the last stored row, which is image row 0, column 3.
  EXPECT_EQ(image.multibyteValue(3, 0, 0), 63) << "5 of 20: 0x3fffffff";

  // Takes just the first two samples, -5 and 40, from the larger file. They are the smallest and
  // the largest, so they become 0 and 0xffffffff, and each of the four bytes of the second is 255.
  ASSERT_TRUE(OxImageReaderWriter::readImg(image, "raw.img", 1, 2, 4, true, 0, 0));
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 0);
  for (unsigned int c = 0; c < 4; ++c)
    EXPECT_EQ(image.multibyteValue(1, 0, c), 255) << "most significant first";

  // Equal samples leave no range to stretch over; the result must equal a newly made image and not
  // depend on a division by zero.
  spit("flat.img", imgFile(std::vector<float>(256 * 256, 3.0f)));
  ASSERT_TRUE(OxImageReaderWriter::read(image, "flat.img"));
  EXPECT_EQ(image, OxImage(1, 0, 256, 256));
}

TEST_F(OxImageFiles, ImgRefusesShortFilesAndWideValues) {
  // One row of 256 samples too few.
  spit("short.img", imgFile(std::vector<float>(256 * 255, 1.0f)));
  OxImage image = rampImage(1, 2, 2);
  OxImage const before = image;
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxImageReaderWriter::read(image, "short.img"));
  EXPECT_NE(capture.text().find("fewer than 256 x 256 samples"), std::string::npos) << capture.text();
  // The stretched value has 32 bits, so a fifth byte would have nothing to hold and the size is
  // refused. The capture is not cleared in between, hence the search in its text.
  EXPECT_FALSE(OxImageReaderWriter::readImg(image, "short.img", 2, 2, 5, false, 1, 0));
  EXPECT_NE(capture.text().find("5 bytes a value"), std::string::npos);
  EXPECT_FALSE(OxImageReaderWriter::readImg(image, "short.img", 100000, 100000, 1, false, 1, 0));
  EXPECT_EQ(image, before);
}

TEST_F(OxImageFiles, SizesBeyondTheFileAllocateNothingForThem) {
  // A few bytes announcing hundreds of megabytes are refused by the bytes
  // the file holds, before room is made for the samples.
  spit("claims.pgm", "P5\n30000\n16000\n255\n\x01\x02");
  spit("claims.img", imgFile(std::vector<float>(4, 1.0f)));
  // ru_maxrss is the highest resident size so far and never falls, so the difference shows growth
  // beyond what the process had already reached. Linux counts it in kilobytes, which makes the
  // limit 64 MB.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  OxImage image = rampImage(1, 2, 2);
  OxImage const pixels = image;
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxImageReaderWriter::readPgm(image, "claims.pgm"));
  // 30000 * 16000 = 480000000 samples announced, two bytes present.
  EXPECT_NE(capture.text().find("claims.pgm holds fewer than 480000000 samples"), std::string::npos)
      << capture.text();
  EXPECT_FALSE(OxImageReaderWriter::readImg(image, "claims.img", 16000, 16000, 1, false, 1, 0));
  EXPECT_NE(capture.text().find("claims.img holds fewer than 16000 x 16000 samples"), std::string::npos)
      << capture.text();
  EXPECT_TRUE(image.OxSensorData::operator==(pixels));
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64L * 1024) << "peak kilobytes grew";
}

TEST(OxImageReaderWriter, BinaryWriteTakesLowBytesLeastSignificantFirst) {
  std::ostringstream out;
  OxImageReaderWriter::binaryWrite(out, 0x11223344u, 4);
  OxImageReaderWriter::binaryWrite(out, 0x11223344u, 2);
  OxImageReaderWriter::binaryWrite(out, 0x11223344u, 1);
  OxImageReaderWriter::binaryWrite(out, 0x11223344u, 3);
  // The calls contribute 4, 2, 1 and 0 bytes: a size of 3 writes nothing, so the text ends with
  // the single 0x44 of the third call.
  EXPECT_EQ(out.str(), "\x44\x33\x22\x11\x44\x33\x44");
}
