// The cameras: camera data, the camera that plays back image files, and the
// container that holds one camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "sensCore/camera/oxCameraData.h"
#include "sensCore/camera/oxCameraDataFromFile.h"
#include "sensCore/camera/oxCameraInterfaceContainer.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreTokens.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// One-row images told apart by their width.
void writeImage(std::string const& path, unsigned int width) {
  // The last two arguments are the width and the height, so the image has one row of the given
  // width.
  OxImage image(3, 0, width, 1);
  ASSERT_TRUE(OxImageReaderWriter::write(image, path)) << path;
}

OxCameraDataFromFile::FileNames namesOf(std::initializer_list<char const*> names) {
  OxCameraDataFromFile::FileNames list;
  for (char const* name : names) list.pushBack(OxXmlBasicType<std::string>(name));
  return list;
}

// Each image adds its width and a blank, so images of widths 1 and 2 give "1 2 " and no images
// give an empty text. The order of the images can be read from it.
std::string widthsOf(OxCameraData const& data) {
  std::string widths;
  for (unsigned int i = 0; i < data.size(); ++i) widths += std::to_string(data[i].imageWidth()) + " ";
  return widths;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
int occurrences(std::string const& text, std::string const& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Provides three images whose widths 1, 2 and 3 follow the order of their names, so that a list of
// widths tells which files were read and when.
class OxCameraFiles : public OxSelfTestScratch {
protected:
  void SetUp() override {
    // The base class goes first because the paths below are relative to the current folder.
    OxSelfTestScratch::SetUp();
    std::filesystem::create_directory("img");
    writeImage("img/a.bmp", 1);
    writeImage("img/b.bmp", 2);
    writeImage("img/c.bmp", 3);
  }

  // Returned by value, so each caller starts with a camera that has not delivered an image yet.
  OxCameraDataFromFile namedCamera(bool increment) const {
    OxCameraDataFromFile camera;
    camera.setInputDirectory("img");
    camera.setImageFilenames(namesOf({"a.bmp", "b.bmp", "c.bmp"}));
    camera.setIncrementImageFlag(increment);
    return camera;
  }
};

}  // namespace

TEST_F(OxCameraFiles, NamedFilesAreAnnouncedReadInOrderAndAppendedWithoutTheClearFlag) {
  OxCameraDataFromFile camera;
  camera.setInputDirectory("img");
  camera.setImageFilenames(namesOf({"a.bmp", "b.bmp"}));
  Ox::PrintCapture capture;
  EXPECT_EQ(widthsOf(camera.getCameraData(false)), "1 2 ");
  // The names are announced together before the first file is read, so the two kinds of message do
  // not alternate.
  EXPECT_EQ(capture.text(),
            "Next file name is img/a.bmp\nNext file name is img/b.bmp\n"
            "OxCameraDataFromFile: reading image img/a.bmp\nOxCameraDataFromFile: reading image img/b.bmp\n");
  EXPECT_EQ(capture.lastType(), 0);
  // Each call reads the named files again. With false they are added to the images already held,
  // giving four, and with true the list is emptied first, giving two.
  EXPECT_EQ(widthsOf(camera.getCameraData(false)), "1 2 1 2 ");
  EXPECT_EQ(widthsOf(camera.getCameraData(true)), "1 2 ");
  EXPECT_EQ(camera.imageFilenames().size(), 2u) << "the names themselves stay as given";
}

TEST_F(OxCameraFiles, AMissingFileIsReportedAndLeftOut) {
  OxCameraDataFromFile camera;
  camera.setInputDirectory("img");
  camera.setImageFilenames(namesOf({"missing.bmp", "c.bmp"}));
  Ox::PrintCapture capture;
  // A file that cannot be read does not end the reading: the next name is still tried.
  EXPECT_EQ(widthsOf(camera.getCameraData(true)), "3 ");
  EXPECT_NE(capture.text().find("OxCameraDataFromFile: skipping file img/missing.bmp\n"), std::string::npos)
      << capture.text();
}

TEST_F(OxCameraFiles, ListedFoldersAreFilteredByTheExtension) {
  std::filesystem::create_directory("mixed");
  writeImage("mixed/x.bmp", 4);
  writeImage("mixed/y.jpg", 5);
  { std::ofstream("mixed/notes.txt") << "not an image"; }
  // No file names are given here, so the camera lists the folder instead.
  OxCameraDataFromFile camera;
  camera.setInputDirectory("mixed");
  camera.setImageFilenameExtension("bmp");
  {
    Ox::PrintCapture capture;
    EXPECT_EQ(widthsOf(camera.getCameraData(true)), "4 ");
    // Listed files are not announced beforehand, and the two with other extensions are passed over
    // without a message.
    EXPECT_EQ(capture.text(), "OxCameraDataFromFile: reading image mixed/x.bmp\n");
  }
  camera.setImageFilenameExtension("");
  Ox::PrintCapture capture;
  OxCameraData const& data = camera.getCameraData(true);
  EXPECT_EQ(data.size(), 2u);
  // The order in which a folder is listed is not fixed, so the messages are counted and not
  // compared as one text.
  EXPECT_EQ(occurrences(capture.text(), "OxCameraDataFromFile: reading image mixed/"), 2);
  // Five entries are tried this time: the two images are read, while notes.txt and the entries "."
  // and ".." are skipped, which makes three.
  EXPECT_EQ(occurrences(capture.text(), "OxCameraDataFromFile: skipping file mixed/"), 3) << capture.text();
  EXPECT_EQ(occurrences(capture.text(), "skipping file mixed/notes.txt\n"), 1);
  EXPECT_EQ(occurrences(capture.text(), "skipping file mixed/..\n"), 1);
}

TEST_F(OxCameraFiles, AnEmptyInputFolderListsTheCurrentFolder) {
  std::filesystem::current_path("img");
  // One image is left, so the expected text does not depend on the order of the listing.
  for (char const* name : {"b.bmp", "c.bmp"}) std::filesystem::remove(name);
  OxCameraDataFromFile camera;
  camera.setImageFilenameExtension("bmp");
  Ox::PrintCapture capture;
  // No input folder was set, and the path in the message shows that "." is used.
  EXPECT_EQ(widthsOf(camera.getCameraData(true)), "1 ");
  EXPECT_EQ(capture.text(), "OxCameraDataFromFile: reading image ./a.bmp\n");
}

TEST_F(OxCameraFiles, AFolderThatCannotBeOpenedGivesNothingAndSaysNothing) {
  OxCameraDataFromFile camera;
  camera.setInputDirectory("no such folder");
  Ox::PrintCapture capture;
  EXPECT_EQ(camera.getCameraData(true).size(), 0u);
  // Unlike a missing file, a missing folder leaves no message, so the caller sees just an empty
  // list.
  EXPECT_EQ(capture.count(), 0);
}

TEST_F(OxCameraFiles, IncrementingDeliversOneImagePerCall) {
  // Keeps the reading messages out of the test's output.
  Ox::PrintCapture quiet;
  OxCameraDataFromFile cleared = namedCamera(true);
  EXPECT_EQ(widthsOf(cleared.getCameraData(true)), "1 ");
  EXPECT_EQ(widthsOf(cleared.getCameraData(true)), "2 ");
  EXPECT_EQ(widthsOf(cleared.getCameraData(true)), "3 ");
  // After the last name the camera delivers nothing and does not start over at the first.
  EXPECT_EQ(widthsOf(cleared.getCameraData(true)), "");
  EXPECT_EQ(widthsOf(cleared.getCameraData(true)), "");

  // Without the clear flag the image kept from the call before comes first.
  OxCameraDataFromFile kept = namedCamera(true);
  std::string delivered;
  for (int call = 0; call < 5; ++call) delivered += widthsOf(kept.getCameraData(false)) + "| ";
  // The first image comes twice, so the others arrive one call later than with clearing: 1, 1, 2,
  // 3, then nothing. The list still does not grow beyond one image.
  EXPECT_EQ(delivered, "1 | 1 | 2 | 3 | | ");

  OxCameraDataFromFile const copy(cleared);
  EXPECT_EQ(copy, cleared) << "the image index is copied";
  // Both cameras have the same names and settings, but one has run through its files. The index
  // alone tells them apart.
  EXPECT_NE(copy, namedCamera(true)) << "and compared";
}

TEST(OxCameraData, HoldsCopiesAndComparesImagesAndIdentifier) {
  OxCameraData data;
  OxImage image(1, 0, 2, 2);
  data.pushBack(image);
  image.setMultibyteValue(0, 0, 0, 9);
  // The image was changed after it had been added, and the stored pixel still reads 0, so the list
  // holds a copy.
  EXPECT_EQ(data[0].multibyteValue(0, 0, 0), 0);
  OxCameraData other(data);
  EXPECT_EQ(other, data);
  other.setCameraId(3);
  EXPECT_NE(other, data);
  // Makes the two equal again, so that the next difference can come from the image alone.
  other = data;
  other[0] = image;
  EXPECT_NE(other, data);
  // A null pointer is a permitted argument and compares as unequal.
  EXPECT_FALSE(data.equality(nullptr));
  data.clear();
  EXPECT_EQ(data.size(), 0u);
}

TEST(OxCameraData, ReadingADocumentLeavesImagesAndIdentifierAlone) {
  OxCameraData data;
  data.pushBack(OxImage(1, 0, 2, 2));
  data.setCameraId(7);
  std::string text;
  ASSERT_TRUE(data.writeToBuffer(text, OxSensorCore::OxCameraDataToken));
  EXPECT_EQ(text.find("image"), std::string::npos) << text;
  OxCameraData back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // The document carries neither the image nor the identifier 7, so the object read from it equals
  // a new one.
  EXPECT_EQ(back, OxCameraData());
  // Reading into an object that has content does not reset it: what the document leaves out stays
  // as it was.
  ASSERT_TRUE(data.readFromBuffer(text));
  EXPECT_EQ(data.size(), 1u);
  EXPECT_EQ(data.cameraId(), 7);
}

TEST(OxCameraInterface, StatusIdentifierAndParametersTakePartInEquality) {
  OxCameraDataFromFile camera;
  // Both calls succeed and the status is true without any preparation, even for a camera that has
  // no files.
  EXPECT_TRUE(camera.turnOnCamera());
  EXPECT_TRUE(camera.turnOffCamera());
  EXPECT_TRUE(camera.status());
  OxCameraDataFromFile other(camera);
  other.setImageParameters(1, 2, 3, 4);
  EXPECT_NE(other, camera);
  camera.setImageParameters(1, 2, 3, 4);
  EXPECT_EQ(other, camera);
  other.setImageParameters(4, 3, 2, 1);
  EXPECT_NE(other, camera) << "the order given is kept";
  // The assignment removes the difference in the parameters, leaving the identifier as the only
  // one below.
  other = camera;
  other.setCameraId(65535);
  // The largest value of an unsigned 16-bit number must come back unchanged.
  EXPECT_EQ(other.cameraId(), 65535);
  EXPECT_NE(other, camera);
}

TEST(OxCameraDocuments, EveryCameraClassRoundTrips) {
  // The sample gets values for its identifier, names, extension and flag, so that a field lost in
  // writing or reading shows up as a difference.
  OxCameraDataFromFile camera = OxCameraDataFromFile::testObjectCalibration();
  camera.setCameraId(12);
  camera.setImageFilenames(namesOf({"a.bmp", "b c.jpg"}));
  camera.setImageFilenameExtension("tif");
  camera.setIncrementImageFlag(true);
  OxCameraInterfaceContainer held;
  held.setElement(camera);
  // Each sample is held by its base class together with the token it is written under, so one loop
  // serves the different classes.
  struct Case {
    char const* name;
    OxToken root;
    std::unique_ptr<OxXmlObject> sample;
  } cases[] = {
      {"camera data", OxSensorCore::OxCameraDataToken, std::make_unique<OxCameraData>()},
      {"file camera", OxSensorCore::OxCameraDataFromFileToken,
       std::make_unique<OxCameraDataFromFile>(camera)},
      {"container", OxSensorCore::OxCameraInterfaceContainerToken,
       std::make_unique<OxCameraInterfaceContainer>(held)},
      {"empty container", OxSensorCore::OxCameraInterfaceContainerToken,
       std::make_unique<OxCameraInterfaceContainer>()},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    ASSERT_TRUE(c.sample->writeToBuffer(text, c.root));
    // newObject() makes an empty object of the sample's own class, and clone() below a filled one.
    // The caller owns both.
    std::unique_ptr<OxXmlObject> const back(c.sample->newObject());
    ASSERT_TRUE(back->readFromBuffer(text)) << text;
    EXPECT_TRUE(back->equality(c.sample.get())) << text;
    std::unique_ptr<OxXmlObject> const copy(c.sample->clone());
    EXPECT_TRUE(copy->equality(c.sample.get()));
  }
  std::string text;
  ASSERT_TRUE(held.writeToBuffer(text, OxSensorCore::OxCameraInterfaceContainerToken));
  // The container writes its camera under that camera's own element name, with the identifier
  // inside it.
  EXPECT_NE(text.find("cameraDataFromFile"), std::string::npos) << text;
  EXPECT_NE(text.find("<cameraId>12</cameraId>"), std::string::npos) << text;
}

TEST(OxCameraDocuments, SelfTestsHold) {
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxCameraData()));
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxCameraDataFromFile()));
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxCameraInterfaceContainer()));
  EXPECT_EQ(OxCameraDataFromFile::testObjectLighting().inputDirectory(), "../../../data/lighting");
  // The token tells which camera class the container holds, without a cast.
  EXPECT_EQ(OxCameraInterfaceContainer::testObjectBridgeCalibration().element()->token(),
            OxSensorCore::OxCameraDataFromFileToken);
}

TEST(OxCameraInterfaceContainer, ForwardsToItsCameraAndIsOffWhenEmpty) {
  OxCameraInterfaceContainer empty;
  EXPECT_FALSE(empty.turnOnCamera());
  EXPECT_FALSE(empty.turnOffCamera());
  EXPECT_FALSE(empty.status());
  EXPECT_EQ(empty.cameraId(), 0);
  // With no camera to pass them to, the parameters are simply dropped.
  empty.setImageParameters(1, 2, 3, 4);
  OxCameraData& first = empty.getCameraData(true);
  // An empty container still has to return a reference, and both calls give the same empty object.
  EXPECT_EQ(&first, &empty.getCameraData(false));
  EXPECT_EQ(first.size(), 0u);

  OxCameraDataFromFile camera;
  camera.setCameraId(5);
  // With a folder that does not exist, the calls below read no images into the held camera, which
  // is later compared with this one.
  camera.setInputDirectory("no such folder");
  OxCameraInterfaceContainer held;
  held.setElement(camera);
  EXPECT_TRUE(held.status());
  EXPECT_EQ(held.cameraId(), 5);
  // The addresses are equal, so the container hands out its camera's own data and not a copy.
  EXPECT_EQ(&held.getCameraData(true), &held.element()->getCameraData(false));
  held.setImageParameters(1, 2, 3, 4);
  // setElement() took a copy, so the parameters given to the container do not reach this camera.
  // It needs the same call before the two can be equal.
  camera.setImageParameters(1, 2, 3, 4);
  EXPECT_TRUE(held.element()->equality(&camera));
  OxCameraInterfaceContainer const copy(held);
  EXPECT_EQ(copy, held);
  EXPECT_NE(copy, empty);
}
