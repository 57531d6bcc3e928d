// The count of changes of the geometric objects of the process: it grows
// whenever a geometric or topological object passes the check of one of its
// mutators (a point's coordinates, a curve's or surface's definition or
// limits, ...). Something kept from the geometry is valid while this count
// has not moved.
//
// Process-wide, never decreasing; nothing fails.
#ifndef ZYLGeometryChanges_h
#define ZYLGeometryChanges_h

#include <cstdint>

uint64_t ZYLGeometryChangeCount();

#endif
