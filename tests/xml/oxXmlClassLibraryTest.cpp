/*
 * Reads XML shape containers that name shared libraries and checks which kinds of child element
 * the container accepts afterwards. Each test builds a document text, passes it in through a local
 * file, a memory buffer or a stream, and compares the registered kinds, the elements made and the
 * printed messages. With no library loaded the container knows testBox and testSphere, so a
 * further name in the kinds string shows that a library's creators were registered. A static
 * switch decides whether documents from other sources may load code, and it is reset after each
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundCore/oxDllLoader.h"
#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestKinds.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlReader.h"

namespace {
const char* const Libraries[] = {"oxXmlTestClassLibBoth", "oxXmlTestClassLibNoCreator",
                                 "oxXmlTestClassLibShortList"};

// The test libraries lie beside the test, outside the loader's search path.
// Loading them by path first lets the documents name them by bare name, as
// the dynamic loader matches a bare name against the libraries already loaded.
class OxXmlClassLibraryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    for (const char* name : Libraries) {
      // The loader is destroyed at the end of each pass, so the bare-name lookup relies on the
      // library staying loaded after its loader is gone.
      OxDllLoader loader;
      ASSERT_TRUE(
          loader.loadDll(std::string(OX_TEST_BINARY_DIR) + "/lib" + name, OxDllLoader::librarySuffix()))
          << name << " must be built beside the test";
    }
  }

  // The switch is static and outlives the fixture; left on by one test, it would let buffer and
  // stream documents load code in the next test of the same process.
  void TearDown() override { OxXmlBaseVariableCompoundType::setLibrariesFromAnyDocument(false); }

  /// A container document naming the libraries, then one child per kind.
  static std::string document(std::initializer_list<const char*> libraries,
                              std::initializer_list<const char*> kinds) {
    std::string text = "<shapes>\n<addLibraries size=\"" + std::to_string(libraries.size()) + "\">";
    for (const char* library : libraries) text += std::string("<element>") + library + "</element>";
    text += "</addLibraries>\n";
    for (const char* kind : kinds) text += std::string("<") + kind + "/>\n";
    return text + "</shapes>\n";
  }

  /// Reads the document from a local file of the test's own (tests run in
  /// parallel).
  static bool readFromLocalFile(OxTestShapeVector& shapes, const std::string& text) {
    const std::string path = std::string(OX_TEST_BINARY_DIR) + "/classLibraries_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(path) << text;
    return shapes.readFromFile(path);
  }

  // Names come in the map's order, so expected strings are sorted by name, whichever library added
  // a kind. elementsOf instead follows the order of the elements in the container.
  static std::string kindsOf(const OxTestShapeVector& shapes) {
    std::string kinds;
    for (const auto& entry : shapes.creatorMap()) kinds += entry.first.localName() + ";";
    return kinds;
  }

  static std::string elementsOf(const OxTestShapeVector& shapes) {
    std::string kinds;
    for (const OxTestShape* shape : shapes.vectorContainer()) kinds += shape->token().localName() + ";";
    return kinds;
  }
};
}  // namespace

TEST_F(OxXmlClassLibraryTest, TheFirstLibraryThatLoadsAddsItsKinds) {
  OxTestShapeVector shapes;
  EXPECT_TRUE(readFromLocalFile(
      shapes, document({"oxNoSuchLibrary", "oxXmlTestClassLibBoth", "oxXmlTestClassLibShortList"},
                       {"testCone", "testPrism", "testBox"})));
  EXPECT_EQ(kindsOf(shapes), "testBox;testCone;testCylinder;testPrism;testSphere;");
  EXPECT_EQ(elementsOf(shapes), "testCone;testPrism;testBox;");
  // The list keeps the names as read, including the one that could not be loaded.
  EXPECT_EQ(shapes.addLibraries().size(), 3u);
}

TEST_F(OxXmlClassLibraryTest, ACreatorListEndsAtItsFirstNull) {
  Ox::PrintCapture capture;
  OxTestShapeVector shapes;
  // The kind the list did not register is refused.
  EXPECT_FALSE(
      readFromLocalFile(shapes, document({"oxXmlTestClassLibShortList"}, {"testCylinder", "testPrism"})));
  EXPECT_EQ(kindsOf(shapes), "testBox;testCone;testCylinder;testSphere;");
  // The element read before the refused one stays in the container, although the read as a whole
  // returns false.
  EXPECT_EQ(elementsOf(shapes), "testCylinder;");
  EXPECT_NE(capture.text().find("Bad token: #testPrism on line 4\n"), std::string::npos);
}

TEST_F(OxXmlClassLibraryTest, ALibraryWithoutBothFunctionsRegistersNothingAndEndsTheList) {
  Ox::PrintCapture capture;
  OxTestShapeVector shapes;
  EXPECT_TRUE(
      readFromLocalFile(shapes, document({"oxXmlTestClassLibNoCreator", "oxXmlTestClassLibBoth"}, {})));
  EXPECT_EQ(kindsOf(shapes), "testBox;testSphere;");
  // Comparing the whole text, not a part of it, also shows that nothing else was printed. The
  // second library would have added kinds, so the unchanged kinds string shows that its creators
  // were not registered.
  EXPECT_EQ(capture.text(), "OxBaseExpressionTreeContainer Error -- getCreator not found in DLL");
  EXPECT_EQ(capture.lastType(), 5);
}

TEST_F(OxXmlClassLibraryTest, OnlyBareNamesLoad) {
  Ox::PrintCapture capture;
  OxTestShapeVector shapes;
  // This is a library the suite has already loaded, so the refusal comes from the form of the name
  // and not from an absent file.
  const std::string path = std::string(OX_TEST_BINARY_DIR) + "/liboxXmlTestClassLibBoth";
  EXPECT_TRUE(readFromLocalFile(shapes, document({path.c_str()}, {})));
  EXPECT_EQ(kindsOf(shapes), "testBox;testSphere;");
  EXPECT_NE(capture.text(), "");
}

TEST_F(OxXmlClassLibraryTest, ViewerNetworkMessagesLoadNoCode) {
  std::istringstream stream(document({"oxXmlTestClassLibBoth"}, {"testCone"}));
  OxXmlReader reader("TRANSPORT", stream);
  // Steps to the root element, which read() expects to be current. The capture starts after this,
  // so it holds only what read() prints.
  reader.readXml();
  Ox::PrintCapture capture;
  OxTestShapeVector shapes;
  shapes.read(reader);
  EXPECT_EQ(kindsOf(shapes), "testBox;testSphere;");
  EXPECT_NE(capture.text().find("class libraries not loaded from document TRANSPORT"), std::string::npos);
}

TEST_F(OxXmlClassLibraryTest, DocumentsNotReadFromLocalFilesLoadNoCodeUnlessAllowed) {
  const std::string text = document({"oxXmlTestClassLibBoth"}, {"testCone"});
  {
    Ox::PrintCapture capture;
    OxTestShapeVector shapes;
    // The kind the library would have added is refused.
    EXPECT_FALSE(shapes.readFromBuffer(text));
    EXPECT_EQ(kindsOf(shapes), "testBox;testSphere;");
    EXPECT_EQ(shapes.size(), 0u);
    EXPECT_NE(
        capture.text().find("OxXmlBaseVariableCompoundType: class libraries not loaded from document buffer: "
                            "only documents read from local files load code.\n"),
        std::string::npos);
  }
  // The same text is now accepted from a buffer. A fresh container is used, so its contents come
  // from this read alone.
  OxXmlBaseVariableCompoundType::setLibrariesFromAnyDocument(true);
  OxTestShapeVector shapes;
  EXPECT_TRUE(shapes.readFromBuffer(text));
  EXPECT_EQ(elementsOf(shapes), "testCone;");
}
