/*
 * Builds and runs the self test that each listed converter class carries, and turns its bool
 * result into a GoogleTest verdict. The checks themselves live in the classes; a failure here
 * names only the class.
 */
#include <gtest/gtest.h>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "convertSystem/formats/oxSystemAseLoader.h"
#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "convertSystem/formats/oxSystemPntpLoader.h"
#include "convertSystem/formats/oxSystemS3dsLoader.h"
#include "convertSystem/formats/oxSystemSaseLoader.h"
#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/formats/oxSystemVecLoader.h"
#include "convertSystem/formats/oxSystemVrml97Loader.h"
#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "convertSystem/loaders/oxPhysicalSystemExpander.h"
#include "convertSystem/loaders/oxSystemAllLoader.h"
#include "tests/support/oxSelfTestScratch.h"

// The self tests of the converter classes, one test per class, each in a
// fresh working folder.
namespace {

using OxConvertSelfTest = OxSelfTestScratch;

// The argument serves as both test name and type, so a class needs a default constructor and a
// selfTest() whose result converts to bool. Listing a class twice would define the same test twice
// and not compile.
#define OX_CONVERT_SELF_TEST(Class) \
  TEST_F(OxConvertSelfTest, Class) { EXPECT_TRUE(Class().selfTest()); }

// The classes share one fixture name, so a gtest filter of OxConvertSelfTest.OxSystemCfgLoader
// runs that single class.
OX_CONVERT_SELF_TEST(OxPhysicalSystemExpander)
OX_CONVERT_SELF_TEST(OxSystem3dsLoader)
OX_CONVERT_SELF_TEST(OxSystemAseLoader)
OX_CONVERT_SELF_TEST(OxSystemCfgLoader)
OX_CONVERT_SELF_TEST(OxSystemTecplotLoader)
OX_CONVERT_SELF_TEST(OxSystemVecLoader)
OX_CONVERT_SELF_TEST(OxSystemVrml97Loader)
OX_CONVERT_SELF_TEST(OxVecPhysicalExtentConverter)
OX_CONVERT_SELF_TEST(OxSystemAllLoader)
OX_CONVERT_SELF_TEST(OxSystemPntpLoader)
OX_CONVERT_SELF_TEST(OxSystemS3dsLoader)
OX_CONVERT_SELF_TEST(OxSystemSaseLoader)
OX_CONVERT_SELF_TEST(OxConversionTool)

}  // namespace
