#include "rectangle.h"

#include "rounded_sum.h"

#include <cfloat>

// Each operation below must be one binary64 operation with its own rounding:
// cmake/exact_arithmetic.cmake sets the flags that make it so (and says why), and
// a build that would still compute doubles in a wider format stops here.
static_assert(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1,
              "double arithmetic must be rounded to double after each operation");

void compute_area_and_perimeter(double width, double length, double &area, double &perimeter) {
  area = width * length;
  const double twice_width = width * 2.0;
  const double twice_length = length * 2.0;
  // Without a floating-point unit the compiler's runtime routine would add,
  // and libgcc's rounds some sums of opposite signs the wrong way.
#if defined(__SOFTFP__)
  perimeter = rounded_sum(twice_width, twice_length);
#else
  perimeter = twice_width + twice_length;
#endif
}
