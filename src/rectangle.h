#ifndef RECTANGLE_RECTANGLE_H
#define RECTANGLE_RECTANGLE_H

// Area and perimeter of a rectangle with sides `width` and `length`.
//
// Results go to `area` and `perimeter`; their previous contents are never
// read. The area is one rounded product. The perimeter is each side doubled,
// then the two doublings added, every step rounded to double on its own: so
// sides of 1e308 and -1e308 give an infinite area and a NaN perimeter, not 0.
// Nothing is checked: zero, negative, infinite and NaN sides go through the
// arithmetic as they are.
void compute_area_and_perimeter(double width, double length, double &area, double &perimeter);

#endif
