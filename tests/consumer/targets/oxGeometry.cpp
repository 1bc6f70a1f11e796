/*
 * Writes the sample OxPlane to XML and expects an equal copy back.
 */
#include "geometry/elements/oxPlane.h"
#include "oxRoundTrip.h"

int main() { return roundTrip(OxPlane::testObject()); }
