/*
 * Writes the sample OxSystemVecLoader to XML and expects an equal copy back.
 */
#include "convertSystem/formats/oxSystemVecLoader.h"
#include "oxRoundTrip.h"

int main() { return roundTrip(OxSystemVecLoader::testObject()); }
