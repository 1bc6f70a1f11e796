/*
 * Writes the sample OxSystemDtedLoader to XML and expects an equal copy back.
 */
#include "convert/dted/oxSystemDtedLoader.h"
#include "oxRoundTrip.h"

int main() { return roundTrip(OxSystemDtedLoader::testObject()); }
