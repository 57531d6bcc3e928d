// The information numbers an extrusion gives its end faces in its journal
// (its side faces carry 1): the bottom of a prism or the start of a
// revolution, and the top or the end. The procedural reports read them as
// those keys whatever the keys they were made with.
#ifndef ZYLTopExtrudeNumbers_h
#define ZYLTopExtrudeNumbers_h

#include <cstdint>

constexpr int32_t ZYLTopExtrudeStartNumber = 0x40000001;
constexpr int32_t ZYLTopExtrudeEndNumber = 0x40000002;

#endif
