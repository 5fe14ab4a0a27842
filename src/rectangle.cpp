#include "rectangle.h"

// The build compiles this file with floating-point contraction and fast-math
// switched off, so that no multiply-add is fused and no operation is
// reassociated whatever optimisation flags are added on top.
void compute_area_and_perimeter(double width, double length, double &area, double &perimeter) {
  area = width * length;
  const double twice_width = width * 2.0;
  const double twice_length = length * 2.0;
  perimeter = twice_width + twice_length;
}
