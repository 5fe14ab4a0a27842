#ifndef RECTANGLE_ROUNDED_SUM_H
#define RECTANGLE_ROUNDED_SUM_H

// x + y as IEEE 754 binary64 addition gives it, rounded to nearest with ties
// to even, computed with integer arithmetic alone.
//
// Targets without a floating-point unit (GCC's __SOFTFP__, Debian armel) add
// doubles in a runtime routine of the compiler's, and libgcc's rounds some
// sums of opposite signs one unit in the last place too far from zero. The
// computation uses this instead there; every other target adds in hardware.
//
// Signed zeros, subnormals, overflow to infinity, infinities and NaNs are as
// IEEE 754 says: a NaN operand comes back quieted (the first one when both
// are), and infinity minus infinity is the default NaN, with its sign clear.
double rounded_sum(double x, double y);

#endif
