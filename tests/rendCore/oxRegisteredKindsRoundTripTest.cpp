// The render window's parameters keep all of their values through their
// document.

#include <gtest/gtest.h>

#include "rendCore/window/oxRenderCoreTokens.h"
#include "rendCore/window/oxRenderWindowParameters.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

namespace {

OxToken const theRoot = OxRenderCore::OxRenderCoreNamespace + "sample";

}  // namespace

TEST(RegisteredKindsRoundTrip, RenderWindowParametersKeepTheirValues) {
  OxRegisteredKinds::checkDocumentOf<OxRenderWindowParameters, theRoot>();
}
