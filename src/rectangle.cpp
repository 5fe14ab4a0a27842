#include "rectangle.h"

#include "rounded_sum.h"

#include <cfloat>

// The build compiles this file with floating-point contraction and fast-math
// switched off, so that no multiply-add is fused and no operation is
// reassociated whatever optimisation flags are added on top. On 32-bit x86 it
// also moves the arithmetic from x87 to SSE2; a build that computes doubles
// in a wider format would round twice, and does not compile.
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
