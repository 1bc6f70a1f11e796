/*
 * Writes the sample OxTextOutputWriter to XML and expects an equal copy back.
 */
#include "oxRoundTrip.h"
#include "simulationAnalysis/writers/oxTextOutputWriter.h"

int main() { return roundTrip(OxTextOutputWriter::testObject()); }
