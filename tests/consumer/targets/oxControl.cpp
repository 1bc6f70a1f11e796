/*
 * Exits with 0 when the sample OxPointMotionFilter survives an XML round trip.
 */
#include "control/endEffectors/oxPointMotionFilter.h"
#include "oxRoundTrip.h"

int main() { return roundTrip(OxPointMotionFilter::testObject()); }
