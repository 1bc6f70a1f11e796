/*
 * Writes the sample OxColorImageSensor to XML and expects an equal copy back.
 */
#include "imageSensor/oxColorImageSensor.h"
#include "oxRoundTrip.h"

int main() { return roundTrip(OxColorImageSensor::testObject()); }
