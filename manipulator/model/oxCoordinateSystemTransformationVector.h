#ifndef OX_MANIPULATOR_OXCOORDINATESYSTEMTRANSFORMATIONVECTOR_H
#define OX_MANIPULATOR_OXCOORDINATESYSTEMTRANSFORMATIONVECTOR_H

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlVectorType.h"

/// Growable XML list of rigid transformations: sensed or desired frames, one
/// per tracked body, in the order the producer lists them.
typedef OxXmlVectorType<OxCoordinateSystemTransformation> OxCoordinateSystemTransformationVector;

#endif
