// The clock of the features' update and time stamps as it reads now,
// without a tick: any change of a feature (an undo or an abort included)
// moves it past this value.
#ifndef ZYLSpecClock_h
#define ZYLSpecClock_h

#include <cstdint>

int32_t ZYLSpecClockNow();

#endif
