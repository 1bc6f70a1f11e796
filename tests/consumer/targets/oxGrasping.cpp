/*
 * Exits with 0 when the sample OxHandGraspingModule survives an XML round trip.
 */
#include "grasping/oxHandGraspingModule.h"
#include "oxRoundTrip.h"

int main() { return roundTrip(OxHandGraspingModule::testObject()); }
