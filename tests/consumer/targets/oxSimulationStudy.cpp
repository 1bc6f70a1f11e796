/*
 * Exits with 0 when the sample OxBasicStudy survives an XML round trip.
 */
#include "oxRoundTrip.h"
#include "simulationStudy/studies/oxBasicStudy.h"

int main() { return roundTrip(OxBasicStudy::testObject()); }
