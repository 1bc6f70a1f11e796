// Every kind the camera container registers, and every document class of
// the image core library, keeps all of its values through its document.

#include <gtest/gtest.h>

#include "sensCore/camera/oxCameraData.h"
#include "sensCore/camera/oxCameraDataFromFile.h"
#include "sensCore/camera/oxCameraInterfaceContainer.h"
#include "sensCore/files/oxRealImageConversionParameters.h"
#include "sensCore/files/oxSpatialGrid.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxImageRegion.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"
#include "sensCore/text/oxTextDescriptor.h"
#include "sensCore/text/oxTextRenderingTool.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

TEST(RegisteredKindsRoundTrip, EveryCameraKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"camera interfaces", &OxRegisteredKinds::checkEveryKindOf<OxCameraInterfaceContainer>},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

namespace {

OxToken const theRoot = OxSensorCore::OxSensorCoreNamespace + "sample";

}  // namespace

// Images, sensor data and encoded images are left to their own tests: their
// payloads are sized from, or decoded under, their other members.
TEST(RegisteredKindsRoundTrip, EveryImageCoreDocumentKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"OxTextDescriptor", &OxRegisteredKinds::checkDocumentOf<OxTextDescriptor, theRoot>},
      {"OxTextRenderingTool", &OxRegisteredKinds::checkDocumentOf<OxTextRenderingTool, theRoot>},
      {"OxImagePoint", &OxRegisteredKinds::checkDocumentOf<OxImagePoint, theRoot>},
      {"OxImageRegion", &OxRegisteredKinds::checkDocumentOf<OxImageRegion, theRoot>},
      {"OxImageRectangle", &OxRegisteredKinds::checkDocumentOf<OxImageRectangle, theRoot>},
      {"OxPixel", &OxRegisteredKinds::checkDocumentOf<OxPixel, theRoot>},
      {"OxImageBlock", &OxRegisteredKinds::checkDocumentOf<OxImageBlock, theRoot>},
      {"OxSpatialGrid", &OxRegisteredKinds::checkDocumentOf<OxSpatialGrid, theRoot>},
      {"OxRealImageConversionParameters",
       &OxRegisteredKinds::checkDocumentOf<OxRealImageConversionParameters, theRoot>},
      {"OxCameraData", &OxRegisteredKinds::checkDocumentOf<OxCameraData, theRoot>},
      {"OxCameraDataFromFile", &OxRegisteredKinds::checkDocumentOf<OxCameraDataFromFile, theRoot>},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}
