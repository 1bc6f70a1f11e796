/*
 * Writes the sample OxIntegerColor to XML and expects an equal copy back.
 */
#include "oxRoundTrip.h"
#include "visualization/oxIntegerColor.h"

int main() { return roundTrip(OxIntegerColor::testObject()); }
