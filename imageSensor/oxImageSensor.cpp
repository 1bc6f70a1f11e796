#include "imageSensor/oxImageSensor.h"

OxImageSensor::~OxImageSensor() = default;
