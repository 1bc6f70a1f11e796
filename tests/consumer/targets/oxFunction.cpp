/*
 * Exits with 0 when the sample OxLinearScalarFunction survives an XML round trip.
 */
#include "function/oxLinearScalarFunction.h"
#include "oxRoundTrip.h"

int main() { return roundTrip(OxLinearScalarFunction::testObject()); }
