/*
 * Exits with 0 when the sample OxRenderWindowParameters survives an XML round trip.
 */
#include "oxRoundTrip.h"
#include "rendCore/window/oxRenderWindowParameters.h"

int main() { return roundTrip(OxRenderWindowParameters::testObject()); }
