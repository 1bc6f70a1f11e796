/*
 * Writes a sample OxXmlBasicType of double to XML and expects an equal copy back.
 */
#include "oxRoundTrip.h"
#include "xml/oxXmlBasicType.h"

int main() { return roundTrip(OxXmlBasicType<double>::testObject()); }
