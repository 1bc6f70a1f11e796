// The template matching: the comparison measure, the scan, the texture
// search and the geometric template search with its overlay files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/camera/oxImageCalibration.h"
#include "sensCore/image/oxImage.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Writes r, g and b to bytes 0, 1 and 2 of the pixels in a rectangle that ends before column x0 +
// w and row y0 + h. Nothing is clipped here, so the caller keeps the rectangle inside an image of
// at least three bytes a pixel.
void fill(OxImage& image, unsigned int x0, unsigned int y0, unsigned int w, unsigned int h, unsigned char r,
          unsigned char g, unsigned char b) {
  for (unsigned int y = y0; y < y0 + h; ++y)
    for (unsigned int x = x0; x < x0 + w; ++x) {
      image.setMultibyteValue(x, y, 0, r);
      image.setMultibyteValue(x, y, 1, g);
      image.setMultibyteValue(x, y, 2, b);
    }
}

OxImage black(unsigned int width, unsigned int height) {
  // Three bytes a pixel, which the writes to byte 2 in fill need.
  OxImage image(3, 0, width, height);
  image.setTo(0);
  return image;
}

/// A support image of the given size with `type` in the green byte of
/// pixel (10, 10), and the type-20 template drawn as a bright block.
OxImage support(unsigned int width, unsigned int height, unsigned char type) {
  OxImage image = black(width, height);
  image.setMultibyteValue(10, 10, 1, type);
  // The block ends before column 274 + 188 = 462 and row 432 + 56 = 488, so it is drawn only when
  // the image holds it whole. Smaller supports, such as the 384 x 288 ones, carry just the type
  // byte.
  if (width >= 462 && height >= 488) fill(image, 274, 432, 188, 56, 200, 0, 0);
  return image;
}

/// A 1532 wide scene holding the type-20 pattern at (274, 100).
OxImage scene() {
  OxImage image = black(1532, 600);
  // Same column and size as the block in support(), but at row 100 instead of 432. A search
  // therefore has to report where the pattern lies in the scene, not where the template lies in
  // the support.
  fill(image, 274, 100, 188, 56, 200, 200, 200);
  return image;
}

std::vector<std::string> overlayFiles(std::filesystem::path const& folder) {
  std::vector<std::string> names;
  for (auto const& entry : std::filesystem::directory_iterator(folder)) {
    std::string const name = entry.path().filename().string();
    // With position 0, rfind can match only at the start of the name, so this is a prefix test.
    // Files such as blockMarkedImg.jpg are passed over.
    if (name.rfind("overlayImg_tmpl1p1_", 0) == 0) names.push_back(name);
  }
  // A directory iterator promises no order, so the names are sorted to give the same list for the
  // same files.
  std::sort(names.begin(), names.end());
  return names;
}

/// The call numbers in the names "overlayImg_tmpl1p1_<n>_rgn0.jpg".
std::set<int> callNumbers(std::vector<std::string> const& names) {
  // The set folds several overlays of one call into one number. Names that carry the prefix but do
  // not match the whole pattern are skipped.
  std::set<int> numbers;
  std::regex const pattern("overlayImg_tmpl1p1_([0-9]+)_rgn0\\.jpg");
  std::smatch match;
  for (std::string const& name : names)
    if (std::regex_match(name, match, pattern)) numbers.insert(std::stoi(match[1]));
  return numbers;
}

}  // namespace

// Byte 0 of the work buffer tells multiplySubImage which measure to use, and the same buffer then
// takes its results. With a flat scene of 100 and a template of 50, mode 20 gives (100 x 50 / 256)
// / 50 = 0.390625 and mode 10 gives -0.35 x 100 / 50 = -0.7.
TEST(OxTemplateMatching, MultiplySubImageFollowsTheModeOfTheWorkBuffer) {
  OxImage image = black(40, 20);
  fill(image, 0, 0, 40, 20, 100, 0, 0);
  std::vector<unsigned char> templ(40 * 20 * 3, 0), work(40 * 20 * 3, 0);
  // The step of 3 sets byte 0 of the template pixels and leaves the other two at 0, just as the
  // scene is filled.
  for (std::size_t k = 0; k < templ.size(); k += 3) templ[k] = 50;
  struct Case {
    char const* name;
    unsigned char mode;
    double expected;
  } const cases[] = {
      {"mode 20: l m / 256 over m", 20, 100.0 / 256},
      {"mode 10: bright scene on a dark template", 10, -0.35 * 100 / 50},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode has to be in place before the call, because the buffer is input as well as output.
    work[0] = c.mode;
    EXPECT_NEAR(OxImageCalibration::multiplySubImage(image, 2, 2, 4, 4, 10, 6, templ.data(), work.data()),
                c.expected, 1e-6);
  }
  work[0] = 20;
  OxImageCalibration::multiplySubImage(image, 2, 2, 4, 4, 10, 6, templ.data(), work.data());
  // Results land at the scene position in a buffer 40 pixels wide. The region starts at (2, 2), so
  // its first sample is at byte 3 x (2 x 40 + 2) = 246, and 19.53 is cut to 19.
  EXPECT_EQ(work[3 * (2 * 40 + 2)], 19) << "trunc(100 x 50 / 256), half as wide";
  EXPECT_EQ(work[3 * (4 * 40 + 6)], 19);
  EXPECT_EQ(work[3 * (3 * 40 + 2)], 0) << "every second row";
  // A mode without a measure gives NaN instead of a score. A caller has to ask isnan, since
  // comparing NaN with a threshold is false both ways.
  work[0] = 7;
  EXPECT_TRUE(
      std::isnan(OxImageCalibration::multiplySubImage(image, 2, 2, 4, 4, 10, 6, templ.data(), work.data())));
  // The mode is put back so that the height of 0, and not the mode, is what gives NaN here.
  work[0] = 20;
  EXPECT_TRUE(
      std::isnan(OxImageCalibration::multiplySubImage(image, 2, 2, 4, 4, 10, 0, templ.data(), work.data())));
  // Regions reaching past the image compare what lies inside.
  EXPECT_NEAR(
      OxImageCalibration::multiplySubImage(image, 30, 15, 30, 15, 100, 100, templ.data(), work.data()),
      100.0 / 256, 1e-6);
}

// Blocks of 8 x 10 divide the 24 x 20 image into 3 x 2, counted row by row. The 3 x 2 patch of
// value 25 gives 6 in block 0. The pixel of value 24 at (12, 10) falls in block 4 and adds
// nothing, which pins the limit between the two values.
TEST(OxTemplateMatching, PrescanCountsBrightPixelsPerBlock) {
  OxImage image = black(24, 20);
  fill(image, 0, 0, 3, 2, 0, 25, 0);
  fill(image, 12, 10, 1, 1, 0, 0, 24);
  // Prefilled with 99 so that a block the prescan left unwritten would show: blocks without bright
  // pixels must be set to 0.
  std::vector<unsigned int> counts(6, 99);
  ASSERT_TRUE(OxImageCalibration::prescanForEdges(image, 8, 10, 24, counts.data()));
  EXPECT_EQ(counts, (std::vector<unsigned int>{6, 0, 0, 0, 0, 0}));
}

// The window starts at (80, 40) and spans 40 x 40 in steps of 2, so ten steps each way meet the
// patch at (100, 60) exactly. The template is the 40 x 20 block at (10, 200), and the score at the
// match is (150 x 100 / 256) / 100 = 0.586.
TEST(OxTemplateMatching, ScanFindsTheBestPositionAndDropsWeakScores) {
  OxImage image = black(384, 288);
  fill(image, 100, 60, 40, 20, 150, 150, 150);
  std::vector<unsigned char> templ(384 * 288 * 3, 0), work(384 * 288 * 3, 0);
  for (unsigned int y = 200; y < 220; ++y)
    for (unsigned int x = 10; x < 50; ++x) templ[3 * (y * 384 + x)] = 100;
  // The scan takes its measure from this byte too, and the later scans here rely on it still being
  // 20.
  work[0] = 20;
  int bx = 0, by = 0;
  float const score = OxImageCalibration::scanMultiplyROI(image, 80, 40, 10, 200, 40, 20, 40, 40, 2, 2, bx,
                                                          by, templ.data(), work.data(), "", false);
  EXPECT_NEAR(score, 150.0 / 256, 1e-6);
  EXPECT_EQ(bx, 100);
  EXPECT_EQ(by, 60);

  // Bright only under the quick test's corner: the quick test samples rows
  // 75, 77 and 79 and passes, the full comparison meets 8 of its 200 samples
  // in rows 76 and 78 and scores 8 x 128 / 256 / 200 = 0.02.
  OxImage weak = black(384, 288);
  fill(weak, 100, 75, 8, 5, 128, 128, 128);
  float const low = OxImageCalibration::scanMultiplyROI(weak, 100, 60, 10, 200, 40, 20, 1, 1, 2, 2, bx, by,
                                                        templ.data(), work.data(), "", false);
  // Sampling every second column of the 8 bright ones gives 4, and 2 rows make the 8 samples. The
  // score is returned as it is while the position becomes -1, so a score above 0 alone does not
  // mean that a position was found.
  EXPECT_FLOAT_EQ(low, 0.02f);
  EXPECT_EQ(bx, -1);
  EXPECT_EQ(by, -1);
  // Both hold -1 from the weak scan. Setting them to 5 shows that the next scan writes -1 itself,
  // although its range of 0 rows leaves no position to try.
  bx = by = 5;
  EXPECT_EQ(OxImageCalibration::scanMultiplyROI(image, 80, 40, 10, 200, 40, 20, 40, 0, 2, 2, bx, by,
                                                templ.data(), work.data(), "", false),
            0.0f);
  EXPECT_EQ(bx, -1);
}

TEST(OxTemplateMatching, TheBlockMapIsWrittenOnRequest) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  OxImage image = black(384, 288);
  // Filling the whole work buffer with 20 also sets its first byte, which selects mode 20. Scene
  // and template are black, so the map is written even when there is nothing to match.
  std::vector<unsigned char> templ(384 * 288 * 3, 0), work(384 * 288 * 3, 20);
  int bx = 0, by = 0;
  OxImageCalibration::scanMultiplyROI(image, 10, 10, 0, 0, 20, 20, 4, 4, 2, 2, bx, by, templ.data(),
                                      work.data(), scratch.path().string(), true);
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / "blockMarkedImg.jpg"));
}

// Two equal dark windows lie in a scene of green 80. The one at column 100 is over stripes of 100
// and 120, the one at column 250 over a constant 100. Components may come from the striped side
// only, which the check on the left edge being below 200 enforces.
TEST(OxTemplateMatching, TextureSearchReportsVariedDarkPatches) {
  OxImage sceneImage = black(384, 288);
  fill(sceneImage, 0, 0, 384, 288, 0, 80, 0);
  // One window's worth of dark pixels over a striped texture, one over a flat one.
  fill(sceneImage, 100, 100, 16, 16, 0, 10, 0);
  fill(sceneImage, 250, 100, 16, 16, 0, 10, 0);
  OxImage texture = black(384, 288);
  for (unsigned int y = 0; y < 288; ++y)
    for (unsigned int x = 0; x < 384; ++x)
      texture.setMultibyteValue(x, y, 1, x < 200 ? (x % 2 ? 100 : 120) : 100);
  // At this size support() draws no block, so the type byte 30 is all that it contributes.
  OxImage supportImage = support(384, 288, 30);
  OxDetectedComponents components;
  std::vector<unsigned char> work(384 * 288 * 3, 0);
  // A return of 1 means that the search ran, not that it found something: the black texture
  // further down returns 1 as well and leaves the list empty.
  EXPECT_EQ(OxImageCalibration::projectTemplateAndCompare(texture, sceneImage, components, supportImage,
                                                          work.data(), 0, 0, 0, "", false),
            1.0f);
  ASSERT_FALSE(components.empty());
  for (OxDetectedComponent const& c : components) {
    EXPECT_EQ(c.type, 30);
    EXPECT_GT(c.confidence, 0.027f);
    EXPECT_LE(c.confidence, 0.999f);
    EXPECT_EQ(c.angle, 0.0f);
    ASSERT_EQ(c.outlines.size(), 1u);
    // Corners 0 and 2 are at opposite sides, so the outline is 32 columns wide, twice the width of
    // the dark patch.
    EXPECT_EQ(c.outlines[0][2].x - c.outlines[0][0].x, 32);
    EXPECT_LT(c.outlines[0][0].x, 200) << "the flat texture shows nothing";
  }
  // Dark windows without a texture value in range contribute nothing.
  OxImage flat = black(384, 288);
  OxDetectedComponents none;
  EXPECT_EQ(
      OxImageCalibration::textureMatch(flat, sceneImage, none, supportImage, nullptr, 0, 0, 0, "", false),
      1.0f);
  EXPECT_TRUE(none.empty());
  Ox::PrintCapture capture;
  // A 100 x 100 texture does not fit the 384 x 288 scene, and the search refuses it with -1 and a
  // message of type 4. That keeps a refusal apart from a search without finds.
  OxImage small = black(100, 100);
  EXPECT_EQ(
      OxImageCalibration::textureMatch(small, sceneImage, none, supportImage, nullptr, 0, 0, 0, "", false),
      -1.0f);
  EXPECT_EQ(capture.lastType(), 4);
}

// The rows differ in what ends the call. The 2048 x 200 scene is halved to 1024 x 100, the size of
// its support, so it gets past the size comparison and fails on the template. The last row has
// type 20, which this width accepts, and 601 rows against 600, so just the size is wrong.
TEST(OxTemplateMatching, UnsupportedWidthsTypesAndSupportsEndWithAMessage) {
  struct Case {
    char const* name;
    OxImage scene;
    OxImage support;
    char const* message;
  } const cases[] = {
      {"2048 wide, halved first", black(2048, 200), support(1024, 100, 20),
       "No template available to match target type. \n"},
      {"384 wide with type 0", black(384, 288), support(384, 288, 0),
       "Template support image is outdated. \n"},
      {"384 wide with type 20", black(384, 288), support(384, 288, 20),
       "No template available to match target type. \n"},
      {"an unknown type", black(1532, 600), support(1532, 600, 40),
       "No template available to match target type. \n"},
      {"a support of another size", black(1532, 600), support(1532, 601, 20),
       "Prescaled fgndImg size does not match bgndImg size. \n"},
  };
  // One buffer serves the whole table: 1532 x 600 is 919200 pixels, more than the 409600 of the
  // 2048 x 200 scene.
  std::vector<unsigned char> work(1532 * 600 * 3, 0);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is const, so the call works on copies. The component list is new for each row, so
    // the check that it is empty speaks for that row alone.
    OxImage texture = c.scene, sceneImage = c.scene, supportImage = c.support;
    OxDetectedComponents components;
    Ox::PrintCapture capture;
    EXPECT_EQ(OxImageCalibration::projectTemplateAndCompare(texture, sceneImage, components, supportImage,
                                                            work.data(), 0, 0, 0, "", false),
              -1.0f);
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_TRUE(components.empty());
  }
  // The overload with two ints in place of the component list returns -1 for an empty image and a
  // null work buffer.
  OxImage image;
  int a = 0, b = 0;
  EXPECT_EQ(OxImageCalibration::projectTemplateAndCompare(image, a, b, image, nullptr, 0, 0, 0, 0, "", false),
            -1.0f);
}

// Type 10 searches from pairs of components that are already in the list. An empty list has no
// pair, so the call returns -1 and adds nothing even though the scene holds a bright pattern.
TEST(OxTemplateMatching, TypeTenWithoutComponentsSearchesNothing) {
  OxImage sceneImage = scene(), texture = sceneImage, supportImage = support(1532, 600, 10);
  std::vector<unsigned char> work(1532 * 600 * 3, 0);
  OxDetectedComponents components;
  Ox::PrintCapture quiet;
  EXPECT_EQ(OxImageCalibration::projectTemplateAndCompare(texture, sceneImage, components, supportImage,
                                                          work.data(), 0, 0, 0, "", false),
            -1.0f);
  EXPECT_TRUE(components.empty());
}

// One call appends 14 components, whether a pass finds the pattern or not. The first seven have a
// first outline 59 wide and a second one starting 138 to its right; for the other seven both
// figures are 9 smaller. The overlays left in the scratch folder then show how calls are numbered.
TEST(OxTemplateMatching, TypeTwentyAppendsFourteenComponentsAndNumbersItsOverlays) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  OxImage sceneImage = scene(), texture = sceneImage, supportImage = support(1532, 600, 20);
  std::vector<unsigned char> work(1532 * 600 * 3, 0);
  OxDetectedComponents components;
  Ox::PrintCapture quiet;
  float const score = OxImageCalibration::projectTemplateAndCompare(
      texture, sceneImage, components, supportImage, work.data(), 0, 0, 0, scratch.path().string(), true);
  EXPECT_EQ(score, -1.0f) << "the last pass searches where the pattern is not";
  ASSERT_EQ(components.size(), 14u);
  for (std::size_t k = 0; k < components.size(); ++k) {
    SCOPED_TRACE(k);
    OxDetectedComponent const& c = components[k];
    EXPECT_EQ(c.type, 20);
    ASSERT_EQ(c.outlines.size(), 2u);
    EXPECT_EQ(c.outlines[0][1].x - c.outlines[0][0].x, k < 7 ? 59 : 50);
    EXPECT_EQ(c.outlines[1][0].x - c.outlines[0][0].x, k < 7 ? 138 : 129);
  }
  EXPECT_EQ(components[0].outlines[0][0].x, 274);
  // The scan starts at the margin row 15 and steps by 2, so it meets the
  // pattern's top row 100 at 101.
  EXPECT_EQ(components[0].outlines[0][0].y, 101);
  // 2.5 x 200 / 256 is 1.95, so the cap of 0.95 is what is seen here.
  EXPECT_NEAR(components[0].confidence, std::min(2.5 * 200.0 / 256, 0.95), 1e-6);
  EXPECT_EQ(components[0].angle, 0.0f);
  // A pass without a find still appends its component, so positions in the list stay fixed. Its
  // negative confidence is what tells it from a find.
  EXPECT_EQ(components[1].confidence, -2.5f) << "found nothing";

  std::vector<std::string> const first = overlayFiles(scratch.path());
  ASSERT_FALSE(first.empty());
  std::set<int> const numbers = callNumbers(first);
  // The overlays of one call share one number. The check further down is relative to that number,
  // so it holds whatever the counter stood at before.
  ASSERT_EQ(numbers.size(), 1u);
  // A call that ends at once still counts.
  OxDetectedComponents ignored;
  // With 601 rows against 600 this call is refused and leaves no file, yet it uses up a number. If
  // the first call had n, this one takes n + 1 and the next writes n + 2, so the folder shows n
  // and n + 2.
  OxImage wrong = support(1532, 601, 20);
  OxImageCalibration::projectTemplateAndCompare(texture, sceneImage, ignored, wrong, work.data(), 0, 0, 0,
                                                scratch.path().string(), true);
  OxImageCalibration::projectTemplateAndCompare(texture, sceneImage, ignored, supportImage, work.data(), 0, 0,
                                                0, scratch.path().string(), true);
  std::set<int> const after = callNumbers(overlayFiles(scratch.path()));
  EXPECT_EQ(after, (std::set<int>{*numbers.begin(), *numbers.begin() + 2}));
}

// The counter is shared by searches on several threads; each call gets a
// number of its own.
TEST(OxTemplateMatchingThreads, OverlayNumbersStayDistinctAcrossThreads) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  std::string const folder = scratch.path().string();
  int const threads = 4;
  std::vector<std::thread> workers;
  Ox::PrintCapture quiet;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&folder] {
      // Images, work buffer and component list belong to one worker. What the workers share is the
      // folder, held by reference until they are joined, and the counter.
      OxImage sceneImage = scene(), texture = sceneImage, supportImage = support(1532, 600, 20);
      std::vector<unsigned char> work(1532 * 600 * 3, 0);
      OxDetectedComponents components;
      OxImageCalibration::projectTemplateAndCompare(texture, sceneImage, components, supportImage,
                                                    work.data(), 0, 0, 0, folder, true);
    });
  // Joining first makes sure the overlays are written before the folder is read. Destroying a
  // thread that is still joinable would also end the program.
  for (std::thread& worker : workers) worker.join();
  std::set<int> const numbers = callNumbers(overlayFiles(scratch.path()));
  ASSERT_EQ(numbers.size(), std::size_t(threads));
  // Four distinct numbers whose largest and smallest differ by 3 must be consecutive, so none was
  // skipped or given out twice.
  EXPECT_EQ(*numbers.rbegin() - *numbers.begin(), threads - 1);
}

TEST(OxTemplateMatching, AGreySceneFindsNothingAndStaysInsideItsBuffers) {
  // The scene and texture have one byte a pixel, while the support and the work buffer keep three.
  OxImage sceneImage(1, 0, 1532, 600), texture = sceneImage, supportImage = support(1532, 600, 20);
  std::vector<unsigned char> work(1532 * 600 * 3, 0);
  OxDetectedComponents components;
  Ox::PrintCapture quiet;
  EXPECT_EQ(OxImageCalibration::projectTemplateAndCompare(texture, sceneImage, components, supportImage,
                                                          work.data(), 0, 0, 0, "", false),
            -1.0f);
  EXPECT_TRUE(components.empty()) << "the support's type byte is stepped by the scene's 1 byte: type 0";
}

// The two given components sit at the same height, so the line between them is level and the angle
// found is 0. The scene's bar starts at (87, 300) and the support's at (80, 326), so the expected
// corner shows that the result is placed in the scene.
TEST(OxTemplateMatching, TypeTenSearchesAlongTheLineOfEachPair) {
  OxImage sceneImage = black(1532, 600), supportImage = support(1532, 600, 10);
  fill(sceneImage, 87, 300, 1340, 60, 200, 200, 200);
  fill(supportImage, 80, 326, 1340, 60, 200, 0, 0);
  OxImage texture = sceneImage;
  OxDetectedComponent a, b;
  a.confidence = b.confidence = 0.5f;
  // Corners run from top left over top right and bottom right to bottom left, the order in which
  // the checks below read them.
  a.outlines = {{{{100, 300}, {150, 300}, {150, 340}, {100, 340}}}};
  b.outlines = {{{{600, 300}, {650, 300}, {650, 340}, {600, 340}}}};
  OxDetectedComponents components = {a, b};
  std::vector<unsigned char> work(1532 * 600 * 3, 0);
  Ox::PrintCapture quiet;
  float const score = OxImageCalibration::projectTemplateAndCompare(
      texture, sceneImage, components, supportImage, work.data(), 0, 0, 0, "", false);
  EXPECT_EQ(score, -1.0f) << "the later passes have no pair";
  ASSERT_EQ(components.size(), 3u) << "one component for the one pair";
  // The given pair stays at places 0 and 1, and the find is appended behind it.
  OxDetectedComponent const& found = components[2];
  EXPECT_EQ(found.type, 10);
  EXPECT_FLOAT_EQ(found.confidence, 0.625f) << "2.5 x 50 / 200";
  EXPECT_EQ(found.angle, 0.0f);
  ASSERT_EQ(found.outlines.size(), 3u);
  EXPECT_EQ(found.outlines[0][0].x, 87);
  EXPECT_EQ(found.outlines[0][0].y, 300);
  EXPECT_EQ(found.outlines[0][1].x, 87 + 256);
  EXPECT_EQ(found.outlines[0][2].y, 355);
  // The three outlines start 0, 332 and 1134 columns from the left edge of the find and are 256,
  // 722 and 210 wide, so there are gaps between them: the first ends at 256, the second at 1054.
  EXPECT_EQ(found.outlines[1][0].x, 87 + 332);
  EXPECT_EQ(found.outlines[1][1].x, 87 + 332 + 722);
  EXPECT_EQ(found.outlines[2][0].x, 87 + 1134);
  EXPECT_EQ(found.outlines[2][1].x, 87 + 1134 + 210);
}
