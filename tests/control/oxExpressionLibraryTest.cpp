#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionNegative.h"
#include "foundCore/oxDllLoader.h"
#include "foundCore/oxPrint.h"
#include "tests/control/oxExpressionTestKinds.h"
#include "xml/oxXmlBaseVariableCompoundType.h"

namespace {

char const* const Library = "oxControlTestExpressionLib";

// The library lies beside the test, outside the loader's search path. Loading
// it by path first lets documents name it by bare name, as the dynamic loader
// matches a bare name against the libraries already loaded.
class OxExpressionLibraryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    OxDllLoader loader;
    ASSERT_TRUE(
        loader.loadDll(std::string(OX_TEST_BINARY_DIR) + "/lib" + Library, OxDllLoader::librarySuffix()));
  }

  static std::string document(std::string const& library) {
    return "<expressionContainer xmlns=\"http://www.oxtoolkit.org/namespace/ct\">"
           "<addLibraries size=\"1\"><element>" +
           library +
           "</element></addLibraries>"
           "<testDoubler><scalarConstant>1.25</scalarConstant></testDoubler></expressionContainer>";
  }

  static std::string localFile(std::string const& text) {
    std::string const path = std::string(OX_TEST_BINARY_DIR) + "/expressionLibrary_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
    std::ofstream(path) << text;
    return path;
  }
};

}  // namespace

TEST_F(OxExpressionLibraryTest, AnExtraKindFromALibraryIsReadEvaluatedAndWrittenBack) {
  OxExpressionContainer container;
  ASSERT_TRUE(container.readFromFile(localFile(document(Library))));
  ASSERT_NE(container.topElement(), nullptr);
  EXPECT_EQ(container.topElement()->token().localName(), "testDoubler");
  EXPECT_EQ(container.value()[0][0], 2.5);
  EXPECT_EQ(container.addLibraries().size(), 1u);

  // The list is written back in the container's namespace and read again.
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxExpressionContainer::classToken()));
  EXPECT_LT(text.find("addLibraries"), text.find("testDoubler")) << text;
  OxExpressionContainer back;
  ASSERT_TRUE(back.readFromFile(localFile(text)));
  EXPECT_EQ(back, container);
  EXPECT_EQ(back.value()[0][0], 2.5);

  // Operands of kinds from the library are created by the container too.
  OxExpressionContainer nested;
  ASSERT_TRUE(nested.readFromFile(localFile(
      "<expressionContainer xmlns=\"http://www.oxtoolkit.org/namespace/ct\"><addLibraries "
      "size=\"1\"><element>" +
      std::string(Library) +
      "</element></addLibraries><negative><testDoubler><scalarConstant>2</scalarConstant></testDoubler>"
      "</negative></expressionContainer>")));
  EXPECT_EQ(nested.value()[0][0], -4.0);
}

TEST_F(OxExpressionLibraryTest, LibrariesLoadOnlyByBareNameFromLocalDocuments) {
  Ox::PrintCapture capture;
  // A buffer loads no code: the kind stays unknown.
  OxExpressionContainer fromBuffer;
  fromBuffer.readFromBuffer(document(Library));
  EXPECT_EQ(fromBuffer.topElement(), nullptr);
  EXPECT_NE(capture.text().find("only documents read from local files load code"), std::string::npos)
      << capture.text();

  // A path is refused even in a local document.
  capture.clear();
  OxExpressionContainer withPath;
  withPath.readFromFile(localFile(document(std::string(OX_TEST_BINARY_DIR) + "/lib" + Library + ".so")));
  EXPECT_EQ(withPath.topElement(), nullptr);
  EXPECT_NE(capture.text().find("\"testDoubler\" tag not registered"), std::string::npos) << capture.text();
}
