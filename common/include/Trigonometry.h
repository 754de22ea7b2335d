#pragma once
// Cosine, sine and arctangent of Extended numbers, in extended precision and
// with the argument in radians.
//
// Cos and Sin give 0 for an argument whose magnitude is 2^63 or more: there the
// spacing of Extended numbers is 1 or more, so the argument says little about
// where in its period the angle lies. Just below the cut-off they are computed as
// usual:
//
//     Cos(0x1p63L)                  0
//     Cos(nextafterl(0x1p63L, 0))   about 0.4897, the cosine of 2^63 - 0.5
//
// All three round to nearest, whatever the caller's rounding mode, and raise no
// error: every finite argument has a result. Their last bit may differ from the
// correctly rounded value.

#include "Extended.h"

Extended Cos(Extended x);
Extended Sin(Extended x);
Extended ArcTan(Extended x);
