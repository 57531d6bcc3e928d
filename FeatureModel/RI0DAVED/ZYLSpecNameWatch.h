// Indexes of features by name (a product's children by name) read each
// feature's name once. ZYLSpecWatchName marks a feature as read by one:
// from then on each change of its name (SetName, and RestoreName by undo)
// is counted in ZYLSpecWatchedNameChanges, so that an index knows when its
// names may be stale and reads them again. A feature stops being watched
// when it goes.
#ifndef ZYLSpecNameWatch_h
#define ZYLSpecNameWatch_h

#include <cstdint>

class ZYLSpecObject;

void ZYLSpecWatchName(const ZYLSpecObject* iFeature);
uint64_t ZYLSpecWatchedNameChanges();

#endif
