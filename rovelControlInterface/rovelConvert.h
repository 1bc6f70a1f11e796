#ifndef OX_ROVELCONTROLINTERFACE_ROVELCONVERT_H
#define OX_ROVELCONTROLINTERFACE_ROVELCONVERT_H

// The one header of the arm's control interface that joins its public types
// to the toolkit's own.

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "rovelControlInterface/oxCoordSysXForm.h"
#include "rovelControlInterface/oxOrientation.h"
#include "rovelControlInterface/oxVector.h"

/// Component by component (x, y, z).
OxVector rovelConvert(Ox::Vector const& v);
Ox::Vector rovelConvert(OxVector const& v);
/// q0 to q3 through the target's four-value constructor, which applies its
/// own normalisation; no sign is changed.
OxOrientation rovelConvert(Ox::Orientation const& q);
Ox::Orientation rovelConvert(OxOrientation const& q);
/// The target keeps the source's mode: only the parts the mode marks as
/// non-trivial are carried over (an identity, or a mode above 3, gives the
/// identity), never derived from the values.
OxCoordinateSystemTransformation rovelConvert(Ox::coordinateSystemTransformation const& x);
Ox::coordinateSystemTransformation rovelConvert(OxCoordinateSystemTransformation const& x);

#endif
