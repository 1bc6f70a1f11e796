/*
 * Exits with 0 when the sample OxLinearTrajectoryGenerator survives an XML round trip.
 */
#include "oxRoundTrip.h"
#include "walking/oxLinearTrajGenerator.h"

int main() { return roundTrip(OxLinearTrajectoryGenerator::testObject()); }
