/*
 * Exits with 0 when the sample OxSimulationExpander survives an XML round trip.
 */
#include "convertSimulation/loaders/oxSimulationExpander.h"
#include "oxRoundTrip.h"

int main() { return roundTrip(OxSimulationExpander::testObject()); }
