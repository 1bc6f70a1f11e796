/*
 * Exits with 0 when the sample OxIndividualDynamicSimulator survives an XML round trip.
 */
#include "oxRoundTrip.h"
#include "simulation/dynamics/oxIndDynSimulator.h"

int main() { return roundTrip(OxIndividualDynamicSimulator::testObject()); }
